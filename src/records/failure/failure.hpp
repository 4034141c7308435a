// Failure codes, the statements they end, their wording, and how a run fails:
// a failure unwinds to run_to_end (records/io/record_units.hpp), the one
// place that catches it. A run that ends normally returns.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace wlm {

enum class FailureCode : unsigned char {
  None,
  F6100, F6101, F6102, F6103, F6104,
  F6205, F6206, F6207,
  F6302, F6303,
  F6407, F6421, F6422,
  F6500, F6501, F6509, F6510,
  F6700,
  F6801, F6802,
  F6971, F6972,
  F6980, F6981, F6982, F6983, F6984, F6986, F6987, F6988, F6989, F6990, F6991,
  M6101, M6103, M6104,
};

enum class StatementKind : unsigned char { Read, Write, Math, Memory };

// The statements a code may end, as bits.
enum FailureUse : unsigned char {
  kEndsNothing = 0,
  kEndsReads = 1,
  kEndsWrites = 2,
  kEndsReadsAndWrites = kEndsReads | kEndsWrites,
  kEndsMath = 4,
  kEndsAnything = 8,  // may end the run wherever it happens
};

struct FailureRow {
  FailureCode code;
  std::string_view name;   // "F6101"
  unsigned char uses;      // FailureUse bits
  std::string_view text;   // the words a diagnostic uses for it ("invalid integer")
};

// Every code once, in the order of the enum. The end of input (F6501) has
// messages of its own; its text is the wording for a field.
inline constexpr std::array kFailureTable = {
    FailureRow{FailureCode::None, "", kEndsNothing, "failure"},
    FailureRow{FailureCode::F6100, "F6100", kEndsReads, "integer out of range"},
    FailureRow{FailureCode::F6101, "F6101", kEndsReads, "invalid integer"},
    FailureRow{FailureCode::F6102, "F6102", kEndsReads, "real number out of range"},
    FailureRow{FailureCode::F6103, "F6103", kEndsReads, "invalid real number"},
    FailureRow{FailureCode::F6104, "F6104", kEndsReads, "real number too large"},
    FailureRow{FailureCode::F6205, "F6205", kEndsReadsAndWrites, "a character item meets an unsuitable edit descriptor"},
    FailureRow{FailureCode::F6206, "F6206", kEndsReadsAndWrites, "a real item meets an unsuitable edit descriptor"},
    FailureRow{FailureCode::F6207, "F6207", kEndsReadsAndWrites, "an integer item meets an unsuitable edit descriptor"},
    FailureRow{FailureCode::F6302, "F6302", kEndsReads, "second # in an integer"},
    FailureRow{FailureCode::F6303, "F6303", kEndsReads, "radix base outside 2 to 36"},
    FailureRow{FailureCode::F6407, "F6407", kEndsReads, "console line too long"},
    FailureRow{FailureCode::F6421, "F6421", kEndsWrites, "writing to standard output is refused"},
    FailureRow{FailureCode::F6422, "F6422", kEndsWrites, "standard output is full"},
    FailureRow{FailureCode::F6500, "F6500", kEndsReads, "cannot read standard input"},
    FailureRow{FailureCode::F6501, "F6501", kEndsReads, "Ctrl-Z in a numeric field"},
    FailureRow{FailureCode::F6509, "F6509", kEndsReads, "a literal in an input format"},
    FailureRow{FailureCode::F6510, "F6510", kEndsReads, "invalid hexadecimal digit"},
    FailureRow{FailureCode::F6700, "F6700", kEndsAnything, "out of memory"},
    FailureRow{FailureCode::F6801, "F6801", kEndsReads, "invalid binary digit"},
    FailureRow{FailureCode::F6802, "F6802", kEndsReads, "invalid octal digit"},
    FailureRow{FailureCode::F6971, "F6971", kEndsReadsAndWrites, "format error: d greater than w in ES or EN"},
    FailureRow{FailureCode::F6972, "F6972", kEndsReadsAndWrites, "format error: exponent width 0 in ES or EN"},
    FailureRow{FailureCode::F6980, "F6980", kEndsReadsAndWrites, "format error: a number is missing"},
    FailureRow{FailureCode::F6981, "F6981", kEndsReadsAndWrites, "format error: the format does not begin with a left parenthesis"},
    FailureRow{FailureCode::F6982, "F6982", kEndsReadsAndWrites, "format error: 0 after T, TL or TR, or a signed number not followed by P"},
    FailureRow{FailureCode::F6983, "F6983", kEndsReadsAndWrites, "format error: a repeat count before an item that takes none"},
    FailureRow{FailureCode::F6984, "F6984", kEndsReadsAndWrites, "format error: P or H without a number before it"},
    FailureRow{FailureCode::F6986, "F6986", kEndsReadsAndWrites, "format error: groups nested more than 16 deep"},
    FailureRow{FailureCode::F6987, "F6987", kEndsReadsAndWrites, "format error: the point after the width is missing"},
    FailureRow{FailureCode::F6988, "F6988", kEndsReadsAndWrites, "format error: the format ends before its closing parenthesis"},
    FailureRow{FailureCode::F6989, "F6989", kEndsReadsAndWrites, "format error: a character that cannot begin an item"},
    FailureRow{FailureCode::F6990, "F6990", kEndsReadsAndWrites, "format error: m greater than w"},
    FailureRow{FailureCode::F6991, "F6991", kEndsReadsAndWrites, "format error: a number above 2147483647"},
    FailureRow{FailureCode::M6101, "M6101", kEndsMath, "floating-point error: invalid"},
    FailureRow{FailureCode::M6103, "M6103", kEndsMath, "floating-point error: divide by zero"},
    FailureRow{FailureCode::M6104, "M6104", kEndsMath, "floating-point error: overflow"},
};

consteval bool failure_table_in_enum_order() {
  for (std::size_t i = 0; i < kFailureTable.size(); ++i) {
    if (static_cast<std::size_t>(kFailureTable[i].code) != i) return false;
  }
  return true;
}
static_assert(failure_table_in_enum_order());

constexpr const FailureRow& failure_row(FailureCode code) {
  return kFailureTable[static_cast<std::size_t>(code)];
}

// "F6501", "M6101", ...; "" for None.
constexpr std::string_view failure_code_text(FailureCode code) { return failure_row(code).name; }

// What a failure code means, in a few words.
constexpr std::string_view failure_text(FailureCode code) { return failure_row(code).text; }

// A failing run, on its way to run_to_end.
struct RunFailure {
  FailureCode code;
  StatementKind kind;
  std::string message;
};

// Ends the run with a failure: the diagnostic names the code, the kind of
// statement and the message; the exit status is 1.
[[noreturn]] void fail_run(FailureCode code, StatementKind kind, std::string_view message);

// Ends the run with F6700, kind MEMORY: "out of memory" and what was being done.
[[noreturn]] void fail_out_of_memory(std::string_view doing);

}  // namespace wlm
