// Reading a record into single characters under "(400A1)" copies the record
// straight in. Formats that read the same way but are written differently
// take the plain steps ("(A1,399A1)") or the general walk ("(T1,400A1)", as
// a tab never makes a format plain); all of them must give the same items,
// the same following record and the same failures.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "records/statements/formatted_io.hpp"
#include "records/io/record_units.hpp"
#include "support/in_process_run.hpp"
#include "support/shown_bytes.hpp"

namespace wlm {
namespace {

constexpr char kUntouched = '~';
constexpr std::int32_t kFollowing = 20;  // characters read from the following record

struct PathOutcome {
  int status = -1;
  std::string err;
  std::string items;
  std::int64_t returned = 0;     // what the statement returned
  std::int64_t next_record = 0;  // where the following statement starts
  std::string following;         // its first characters
};

bool operator==(const PathOutcome& a, const PathOutcome& b) {
  return a.status == b.status && a.err == b.err && a.items == b.items && a.returned == b.returned &&
         a.next_record == b.next_record && a.following == b.following;
}

using testing::shown;

void PrintTo(const PathOutcome& o, std::ostream* os) {
  *os << "{status " << o.status << ", err \"" << shown(o.err) << "\", items \"" << shown(o.items)
      << "\", returned " << o.returned << ", next " << o.next_record << ", following \""
      << shown(o.following) << "\"}";
}

// One statement under `format` into `count` single characters (one item
// array, as the line buffer is read), then one more statement that reads the
// start of the following record under a format that always takes the general walk.
PathOutcome read_under(const std::string& format, const std::string& input, std::int32_t count) {
  PathOutcome o;
  o.items.assign(static_cast<std::size_t>(count), kUntouched);
  o.following.assign(kFollowing, kUntouched);
  const RecordFormat parsed = prepare_format(format);
  const RecordFormat reference = prepare_format("(T1,400(A1))");
  testing::RunResult r = testing::run_in_process(input, [&](RecordUnits& u) {
    const InputItem items[] = {character_items(reinterpret_cast<unsigned char*>(o.items.data()), 1, count)};
    o.returned = read_formatted(u.input, parsed, items);
    o.next_record = u.input.input_record_number();
    const InputItem next[] = {
        character_items(reinterpret_cast<unsigned char*>(o.following.data()), 1, kFollowing)};
    read_formatted(u.input, reference, next);
  });
  o.status = r.status;
  o.err = r.err;
  return o;
}

std::string padded(std::string_view data, std::int32_t count) {
  std::string s(data.substr(0, static_cast<std::size_t>(count)));
  s.resize(static_cast<std::size_t>(count), ' ');
  return s;
}

// n printable characters that differ from column to column.
std::string columns(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('!' + static_cast<int>(i % 90));
  return s;
}

std::string with_byte_at(std::string s, std::size_t at, char byte) {
  s[at] = byte;
  return s;
}

struct FastCase {
  std::string name;
  std::string input;
  std::int32_t count;
  std::string items;        // expected; '~' where nothing was stored
  std::string code;         // "" or the failure code of the run (kind READ)
  std::int64_t next_record; // 0 when the first statement fails
  std::string following;    // expected start of the following record
  std::int64_t returned = 1; // the record of the last item (0 when the first statement fails)
};

const std::string kNext = padded("next", kFollowing);
const std::string kNone(kFollowing, kUntouched);

std::vector<FastCase> cases() {
  std::vector<FastCase> v;
  const std::string line400 = columns(400);
  const std::string line450 = columns(450);
  for (std::int32_t count : {1, 72, 400}) {
    const std::string n = " into " + std::to_string(count);
    v.push_back({"empty record" + n, "\nnext\n", count, padded("", count), "", 2, kNext});
    v.push_back({"short record" + n, "0123456789\nnext\n", count, padded("0123456789", count), "", 2, kNext});
    v.push_back({"400 columns" + n, line400 + "\nnext\n", count, padded(line400, count), "", 2, kNext});
    v.push_back({"450 columns" + n, line450 + "\nnext\n", count, padded(line450, count), "", 2, kNext});
    v.push_back({"CR inside" + n, "abc\rdef\nnext\n", count, padded("abc", count), "", 2, kNext});
    v.push_back({"CR LF" + n, "abc\r\nnext\r\n", count, padded("abc", count), "", 2, kNext});
    v.push_back({"NUL bytes" + n, std::string("\0a\0b\0", 5) + "\nnext\n", count,
                 padded(std::string_view("\0a\0b\0", 5), count), "", 2, kNext});
    v.push_back({"bytes above 127" + n, "\xff\x80\xe9z\nnext\n", count, padded("\xff\x80\xe9z", count), "", 2, kNext});
    v.push_back({"TABs" + n, "\ta\t b\t\nnext\n", count, padded("\ta\t b\t", count), "", 2, kNext});
    v.push_back({"Ctrl-Z in a record" + n, "\x1a" "ab\x1a" "cdefgh\nnext\n", count,
                 padded("\x1a" "ab\x1a" "cdefgh", count), "", 2, kNext});
    // The third-last byte of the first 132-byte block: the input ends at once.
    v.push_back({"Ctrl-Z closing the first block" + n, with_byte_at(columns(180), 129, '\x1a') + "\nnext\n", count,
                 std::string(static_cast<std::size_t>(count), kUntouched), "F6501", 0, kNone});
    // The same in a short last block.
    v.push_back({"Ctrl-Z closing a short input" + n, "ab\x1a" "c\n", count,
                 std::string(static_cast<std::size_t>(count), kUntouched), "F6501", 0, kNone});
    // The following record is read but its block ends the input when the
    // rest of that record is skipped.
    v.push_back({"Ctrl-Z in the following record's second block" + n,
                 "0123456789\n" + with_byte_at(columns(300), 261 - 11, '\x1a') + "\n", count,
                 padded("0123456789", count), "F6501", 2, padded(columns(300), kFollowing)});
    // A last line without LF is a complete record.
    v.push_back({"no LF at the end" + n, "abc", count, padded("abc", count), "F6501", 2, kNone});
    // Lines ended by CR alone are one record.
    v.push_back({"CR line ends" + n, "abc\rdef\rghi\n", count, padded("abc", count), "F6501", 2, kNone});

    // With a long input behind it, a record that ends within its first 64
    // bytes is copied as one piece: lengths on both sides of that window,
    // with LF or CR LF ends, a CR inside, and a CR only in the next record.
    const std::string tail = "next\n" + std::string(150, 'z') + "\n";
    for (std::size_t length : {0, 1, 62, 63, 64, 65, 130}) {
      const std::string record = columns(length);
      const std::string l = std::to_string(length);
      v.push_back({l + " columns, long input behind" + n, record + "\n" + tail, count, padded(record, count), "",
                   2, kNext});
      v.push_back({l + " columns and CR LF, long input behind" + n, record + "\r\n" + tail, count,
                   padded(record, count), "", 2, kNext});
      if (length >= 2) {
        v.push_back({l + " columns with a CR inside, long input behind" + n,
                     with_byte_at(record, length / 2, '\r') + "\n" + tail, count,
                     padded(record.substr(0, length / 2), count), "", 2, kNext});
      }
    }
    v.push_back({"CR only in the following record, long input behind" + n, "abc\nne\rxt\n" + tail, count,
                 padded("abc", count), "", 2, padded("ne", kFollowing)});
  }
  // A record of 300 columns whose second block ends the input: the first 132
  // columns arrive before the failure.
  const std::string long_record = with_byte_at(columns(300), 261, '\x1a') + "\nnext\n";
  v.push_back({"Ctrl-Z in the second block, 72 items", long_record, 72, columns(72), "F6501", 0, kNone});
  v.push_back({"Ctrl-Z in the second block, 400 items", long_record, 400, columns(132) + std::string(268, kUntouched),
               "F6501", 0, kNone});
  // One more item than the format has descriptors: a reversion reads the next record.
  v.push_back({"401 items", "0123456789\nnext\nthird\n", 401, padded("0123456789", 400) + "n", "", 3,
               padded("third", kFollowing), 2});
  return v;
}

TEST(CharacterColumns, FastPathReadsLikeTheGeneralPath) {
  // "(400A1)" and "(400A)" qualify for the copy; the next three are plain,
  // the last two take the general walk.
  const std::vector<std::string> formats = {"(400A1)", "(400A)",     "(400(A1))",  "(A1,399A1)",
                                            "(200A1,200A1)", "(T1,400A1)", "(T1,A1,399A1)"};
  for (const FastCase& c : cases()) {
    SCOPED_TRACE(c.name);
    PathOutcome expected;
    expected.status = c.code.empty() ? -1 : 1;
    expected.items = c.items;
    expected.returned = c.next_record == 0 ? 0 : c.returned;
    expected.next_record = c.next_record;
    expected.following = c.following;
    std::vector<PathOutcome> outcomes;
    for (const std::string& format : formats) {
      SCOPED_TRACE(format);
      PathOutcome o = read_under(format, c.input, c.count);
      const std::string head = "\r\nrun-time error " + c.code + ": READ(CON)\r\n- ";
      EXPECT_EQ(o.err.substr(0, c.code.empty() ? 0 : head.size()), c.code.empty() ? "" : head);
      PathOutcome without_err = o;
      without_err.err.clear();
      EXPECT_EQ(without_err, expected);
      outcomes.push_back(o);
    }
    // Diagnostics included, every format gives the same outcome.
    for (std::size_t i = 1; i < outcomes.size(); ++i) EXPECT_EQ(outcomes[i], outcomes[0]) << formats[i];
  }
}

// Several item arrays in one statement, as a caller may split the columns.
TEST(CharacterColumns, SeveralItemArraysInOneStatement) {
  for (const std::string format : {"(400A1)", "(400(A1))"}) {
    SCOPED_TRACE(format);
    std::string first(3, kUntouched);
    std::string second(5, kUntouched);
    testing::RunResult r = testing::run_in_process("abcdef\nnext\n", [&](RecordUnits& u) {
      const InputItem items[] = {character_items(reinterpret_cast<unsigned char*>(first.data()), 1, 3),
                                 character_items(reinterpret_cast<unsigned char*>(second.data()), 1, 5)};
      EXPECT_EQ(read_formatted(u.input, prepare_format(format), items), 1);
      EXPECT_EQ(u.input.input_record_number(), 2);
    });
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(first, "abc");
    EXPECT_EQ(second, "def  ");
  }
}

}  // namespace
}  // namespace wlm
