// Plain formats are read and written straight through a list of steps;
// every result must be what the general walk gives for the same statement:
// the same items or bytes, the same status and the same diagnostic.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "records/notation/format.hpp"
#include "records/statements/formatted_io.hpp"
#include "records/io/record_units.hpp"
#include "support/in_process_run.hpp"
#include "support/shown_bytes.hpp"

namespace wlm {
namespace {

using testing::shown;

constexpr std::string_view kLanguageLine = "(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))";

// Which formats have a plan.
TEST(PlainFormats, WhichFormatsArePlain) {
  const struct {
    std::string_view format;
    bool plain;
  } cases[] = {
      {kLanguageLine, true},
      {"(I2,16X,F12.0,9X,A3)", true},
      {"(400A1)", true},
      {"(A)", true},
      {"('text',I3,5X)", true},
      {"(TR3,I3)", true},
      {"(2(I3,1X),A2)", true},
      {"(I3,0A1)", false},       // an edit descriptor that takes nothing
      {"(0(I3))", false},        // a group performed once without repeating
      {"(2(3X))", false},        // a group that only moves
      {"(2(I3,2(I2)))", false},  // nested groups
      {"(I3,T5,I3)", false},
      {"(I3,TL2,I3)", false},
      {"(SP,I3)", false},
      {"(BZ,I3)", false},
      {"(2P,F7.3)", false},
      {"(I3/I3)", false},
      {"(I3:I3)", false},
      {"(I3,$)", false},
      {"(G8.2)", false},
      {"(E12.4)", false},
      {"(Z8)", false},
      {"(I0)", false},
      {"(A0)", false},
      {"(I3,Q)", false},
      {"(I3", false},
      {"I3", false},
      {"(I3,K)", false},
      {"(5X)", false},           // takes no item
  };
  for (const auto& c : cases) {
    const RecordFormat parsed = prepare_format(c.format);
    EXPECT_EQ(!parsed.plain.empty(), c.plain) << c.format;
  }
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "{status " << o.status << ", out \"" << shown(o.out) << "\", err \"" << shown(o.err) << "\"}";
}

// One statement after a record, so that the new record's line end shows,
// then one more record after it.
Outcome write_with(bool general, std::string_view format, const std::vector<OutputValue>& values) {
  const RecordFormat parsed = prepare_format(format);
  testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
    write_output_record(u.output, " P");
    if (general) {
      detail::write_under_format_control(u.output, parsed.parsed, values);
    } else {
      write_formatted(u.output, parsed, values);
    }
    write_output_record(u.output, " Q");
  });
  return Outcome{r.status, r.out, r.err};
}

std::vector<OutputValue> language_line(std::string_view iso, std::string_view name, float mwl, std::int32_t sr,
                                       std::int32_t nw) {
  std::vector<OutputValue> values{character_value(iso)};
  for (std::size_t i = 0; i < 42; ++i) values.push_back(character_value(name.substr(i, 1)));
  values.push_back(real_value(mwl));
  values.push_back(integer_value(sr));
  values.push_back(integer_value(nw));
  return values;
}

TEST(PlainFormats, WritesAsTheGeneralWalk) {
  const std::string name(42, 'n');
  const std::string nuls(42, '\0');
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  const std::int32_t small = std::numeric_limits<std::int32_t>::min();
  const struct {
    std::string_view format;
    std::vector<OutputValue> values;
  } cases[] = {
      {kLanguageLine, language_line("abc", name, 3.5f, 12, 40)},
      {kLanguageLine, language_line(std::string_view("\0\0\0", 3), nuls, 0.0f, 0, 1)},
      {kLanguageLine, language_line("xyz", name, 12345.678f, big, big)},
      {kLanguageLine, language_line("xyz", name, -1.0f / 3.0f, small, -1)},
      {kLanguageLine, language_line("xyz", name, inf, 1, 1)},
      {kLanguageLine, language_line("xyz", name, -inf, 1, 1)},
      {kLanguageLine, language_line("xyz", name, nan, 1, 1)},
      {kLanguageLine, language_line("xyz", name, 1e-30f, 1, 1)},
      {"(A)", {character_value("any length at all")}},
      {"(A)", {character_value("")}},
      {"(A5)", {character_value("ab")}},
      {"(A2)", {character_value("abcdef")}},
      {"(3X,A2,4X)", {character_value("ab")}},
      {"('lit',2X,'eral',I4)", {integer_value(-12)}},
      {"(I5.3,F8.0,F3.1)", {integer_value(7), real_value(-0.4f), real_value(100.0f)}},
      {"(TR2,I3,TR1,'x')", {integer_value(5)}},
      {"(2(I3,1X),A2)", {integer_value(1), integer_value(2), character_value("zz")}},
      {"(3('<',I1,'>'))", {integer_value(1), integer_value(2), integer_value(3)}},
      // Fewer or more values than one pass takes: the general walk.
      {"(I3,I3)", {integer_value(1)}},
      {"(I3,'end')", {integer_value(1), integer_value(2), integer_value(3)}},
      // A value that meets an editor of another type fails as it always does.
      {"(I3)", {real_value(1.0f)}},
      {"(F7.3)", {integer_value(1)}},
      {"(A3)", {integer_value(1)}},
      {kLanguageLine, [&name] {
         std::vector<OutputValue> v = language_line("abc", name, 1.0f, 1, 1);
         v[44] = real_value(2.0f);
         return v;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << ", " << c.values.size() << " values");
    const Outcome general = write_with(true, c.format, c.values);
    const Outcome plain = write_with(false, c.format, c.values);
    EXPECT_EQ(plain, general);
  }
}

struct ReadOutcome {
  int status = -1;
  std::string err;
  std::int32_t integer = -7;
  float real = -7.0f;
  std::string characters = "~~~";
  std::int64_t returned = 0;
  std::string following = std::string(8, '~');  // the start of the record after it
  bool operator==(const ReadOutcome& o) const {
    // Reals compare by their bits, so that two NaNs are the same.
    return status == o.status && err == o.err && integer == o.integer &&
           std::memcmp(&real, &o.real, sizeof real) == 0 && characters == o.characters && returned == o.returned &&
           following == o.following;
  }
};

void PrintTo(const ReadOutcome& o, std::ostream* os) {
  *os << "{status " << o.status << ", err \"" << shown(o.err) << "\", " << o.integer << ", " << o.real << ", \""
      << shown(o.characters) << "\", returned " << o.returned << ", following \"" << shown(o.following) << "\"}";
}

// Reads the first record into 200 characters, the second under the data
// line's layout, and the start of the third.
ReadOutcome read_with(bool general, const std::string& input) {
  ReadOutcome o;
  const RecordFormat data_line = prepare_format("(I2,16X,F12.0,9X,A3)");
  const RecordFormat general_columns = prepare_format("(T1,200A1)");
  testing::RunResult r = testing::run_in_process(input, [&](RecordUnits& u) {
    std::string first(200, ' ');
    const InputItem line[] = {character_items(reinterpret_cast<unsigned char*>(first.data()), 1, 200)};
    read_formatted(u.input, general_columns, line);
    const InputItem fields[] = {integer_item(o.integer), real_item(o.real),
                                character_item(reinterpret_cast<unsigned char*>(o.characters.data()), 3)};
    o.returned = general ? detail::read_under_format_control(u.input, data_line.parsed, fields) : read_formatted(u.input, data_line, fields);
    const InputItem next[] = {character_items(reinterpret_cast<unsigned char*>(o.following.data()), 1, 8)};
    read_formatted(u.input, general_columns, next);
  });
  o.status = r.status;
  o.err = r.err;
  return o;
}

std::string data_line(std::string_view class_field, std::string_view population, std::string_view iso) {
  std::string line(class_field);
  line.resize(18, ' ');
  line += population;
  line.resize(39, ' ');
  line += iso;
  return line;
}

// The byte at a position of a string (1-based), replaced.
std::string with_byte(std::string s, std::size_t position, char byte) {
  s[position - 1] = byte;
  return s;
}

TEST(PlainFormats, ReadsAsTheGeneralWalk) {
  const std::string first = "name line\n";
  const std::string good = data_line(" 8", "     2548000", "dfn");
  // A first record of 129 columns: the data line starts in the last two
  // bytes of the first 132-byte block.
  const std::string long_first = std::string(129, 'n') + "\n";
  const std::string block_two_ctrl_z = with_byte(std::string(140, 'x'), 262 - 132, '\x1a');
  const struct {
    std::string_view name;
    std::string input;
  } cases[] = {
      {"a data line", first + good + "   more\nend\n"},
      {"longer than its fields", first + good + "   dgm   extra\nnext\n"},
      {"CR LF", first + good + "\r\nnext\r\n"},
      {"negative population", first + data_line(" 3", "     -17", "yba") + "\nnext\n"},
      {"blank fields", first + data_line("", "", "") + "\nnext\n"},
      {"exponent and point", first + data_line("-1", " 1.5E3", "abc") + "\nnext\n"},
      {"short record", first + " 8                  25\nnext\n"},
      {"empty record", first + "\nnext\n"},
      {"ends inside the code", first + good.substr(0, 40) + "\nnext\n"},
      {"CR inside the fields", first + with_byte(good, 25, '\r') + "\nnext\n"},
      {"comma in the class", first + data_line("1,", "   25", "abc") + "\nnext\n"},
      {"comma in the population", first + data_line(" 1", "  2,5", "abc") + "\nnext\n"},
      {"comma in the code", first + data_line(" 1", "   25", "a,c") + "\nnext\n"},
      {"Ctrl-Z in the class", first + data_line("\x1a" "1", "   25", "abc") + "\nnext\n"},
      {"Ctrl-Z in the code", first + data_line(" 1", "   25", "a\x1a" "c") + "\nnext\n"},
      {"invalid class", first + data_line("x1", "   25", "abc") + "\nnext\n"},
      {"invalid population", first + data_line(" 1", "  2.5.5", "abc") + "\nnext\n"},
      {"population too large", first + data_line(" 1", "1E99", "abc") + "\nnext\n"},
      {"TAB in the fields", first + data_line("\t1", "\t25", "\tbc") + "\nnext\n"},
      {"NUL in the population", first + data_line(" 1", std::string("2\0" "5", 3), "abc") + "\nnext\n"},
      {"no LF at the end", first + good},
      {"no line at all", first},
      // The class is read from the first block; the rest of the line lies in
      // a block whose Ctrl-Z ends the input: the invalid class is reported
      // first, a valid one meets the end of input.
      {"invalid class before a Ctrl-Z block", long_first + "x1" + block_two_ctrl_z + "\n"},
      {"valid class before a Ctrl-Z block", long_first + " 1" + block_two_ctrl_z + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadOutcome general = read_with(true, c.input);
    const ReadOutcome plain = read_with(false, c.input);
    EXPECT_EQ(plain, general);
  }
}

}  // namespace
}  // namespace wlm
