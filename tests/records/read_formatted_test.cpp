// Input statements: format control, positions and fields over real records.
// Each case runs one statement in-process on a memory file as standard input
// and shows what the items received, how the statement ended, and at which
// record the next statement starts (or in which record the failure came).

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

struct ItemSpec {
  ItemType type;
  std::int32_t length;
  std::int32_t count;
};

constexpr ItemSpec Int{ItemType::Integer, 4, 1};
constexpr ItemSpec Real{ItemType::Real, 4, 1};
constexpr ItemSpec Chars(std::int32_t length, std::int32_t count = 1) {
  return {ItemType::Character, length, count};
}

// What an item holds when the statement never assigned it; shown as "?"
// (character items keep '~' in every position).
constexpr std::int32_t kUntouchedInteger = -123456789;
constexpr float kUntouchedReal = -1.25e30f;
constexpr char kUntouchedChar = '~';

std::string real_text(float v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

struct Outcome {
  std::string code;   // "" when the statement ended normally
  std::string kind;   // "READ" or "WRITE" after a failure
  std::vector<std::string> values;
  std::int64_t last_record = 0;  // what read_formatted returned
  std::int64_t record = 0;       // the record the next statement starts at, or where it failed
  std::string err;
};

// Code and statement kind of the diagnostic frame on standard error.
void parse_failure(const std::string& err, Outcome& o) {
  const std::string head = "\r\nrun-time error ";
  if (err.compare(0, head.size(), head) != 0 || err.size() < head.size() + 5) {
    o.code = err.empty() ? "" : "unparsed";
    return;
  }
  o.code = err.substr(head.size(), 5);
  const std::string rest = err.substr(head.size() + 5);
  if (rest.rfind(": READ(CON)\r\n- ", 0) == 0) {
    o.kind = "READ";
  } else if (rest.rfind(": WRITE(CON)\r\n- ", 0) == 0) {
    o.kind = "WRITE";
  } else {
    o.kind = "unparsed";
  }
}

struct Storage {
  std::int32_t integer = kUntouchedInteger;
  float real = kUntouchedReal;
  std::string chars;
};

// Runs one input statement under a format text (parsed at the start of the
// statement, as for a run-time format).
Outcome run_read(const std::string& format, const std::string& input,
                 const std::vector<ItemSpec>& specs) {
  std::vector<Storage> store(specs.size());
  std::vector<InputItem> items;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const ItemSpec& s = specs[i];
    switch (s.type) {
      case ItemType::Integer: items.push_back(integer_item(store[i].integer)); break;
      case ItemType::Real: items.push_back(real_item(store[i].real)); break;
      case ItemType::Character:
        store[i].chars.assign(static_cast<std::size_t>(s.length * s.count), kUntouchedChar);
        items.push_back(character_items(reinterpret_cast<unsigned char*>(store[i].chars.data()),
                                        s.length, s.count));
        break;
    }
  }
  Outcome o;
  testing::RunResult r = testing::run_in_process(input, [&](RecordUnits& u) {
    try {
      o.last_record = read_formatted(u.input, std::string_view(format), items);
      o.record = u.input.input_record_number();
    } catch (const RunFailure&) {
      o.record = u.input.input_record_number();
      throw;
    }
  });
  EXPECT_EQ(r.out, "") << "an input statement wrote to standard output";
  EXPECT_EQ(r.status, r.err.empty() ? -1 : 1);
  o.err = r.err;
  parse_failure(r.err, o);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    switch (specs[i].type) {
      case ItemType::Integer:
        o.values.push_back(store[i].integer == kUntouchedInteger ? "?" : std::to_string(store[i].integer));
        break;
      case ItemType::Real:
        o.values.push_back(store[i].real == kUntouchedReal ? "?" : real_text(store[i].real));
        break;
      case ItemType::Character: o.values.push_back(store[i].chars); break;
    }
  }
  return o;
}

struct ReadCase {
  std::string format;
  std::string input;
  std::vector<ItemSpec> items;
  std::vector<std::string> values;  // reals as decimal text; "?" for an item never assigned
  std::string code;                 // "" for a normal end, else the failure code (kind READ)
  std::int64_t last_record;         // what the statement returns (0 when it fails)
  std::int64_t record;              // where the next statement starts, or the failing record
};

using testing::shown;

void check(const ReadCase& c) {
  SCOPED_TRACE("format \"" + shown(c.format) + "\" over \"" + shown(c.input) + "\"");
  Outcome o = run_read(c.format, c.input, c.items);
  std::vector<std::string> expected = c.values;
  ASSERT_EQ(expected.size(), c.items.size()) << "malformed case";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (c.items[i].type == ItemType::Real && expected[i] != "?") {
      expected[i] = real_text(std::stof(expected[i]));
    }
  }
  EXPECT_EQ(o.values, expected);
  EXPECT_EQ(o.code, c.code) << o.err;
  if (!c.code.empty()) {
    EXPECT_EQ(o.kind, "READ");
  }
  EXPECT_EQ(o.last_record, c.last_record);
  EXPECT_EQ(o.record, c.record);
}

void check_all(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) check(c);
}

// A meaning-list format: 72 characters of a deck line.
std::string meaning_list(std::string text) {
  text.resize(72, ' ');
  return text;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(ReadFormatted, ParameterAndNumericFields) {
  check_all({
      // Fields beyond the end of the record read as zero.
      {"(12I6)", "     3    10\n", {Int, Int, Int, Int}, {"3", "10", "0", "0"}, "", 1, 2},
      // A statement without items consumes one record.
      {"(12I6)", "     3    10\nnext\n", {}, {}, "", 1, 2},
      {"(I6)", "  1 2 \n", {Int}, {"12"}, "", 1, 2},
      {"(BZ,I6)", "  1 2 \n", {Int}, {"1020"}, "", 1, 2},
      {"(I6)", "  12\n", {Int}, {"12"}, "", 1, 2},
      {"(BZ,I6)", "  12\n", {Int}, {"12"}, "", 1, 2},
      {"(I6)", "\t7\n", {Int}, {"7"}, "", 1, 2},
      {"(I6)", "  - 12\n", {Int}, {"-12"}, "", 1, 2},
      {"(I6)", "12-   \n", {Int}, {"?"}, "F6101", 0, 1},
      {"(I6)", "     -\n", {Int}, {"0"}, "", 1, 2},
      {"(I11)", "-2147483648\n", {Int}, {"-2147483648"}, "", 1, 2},
      {"(I11)", "2147483648\n", {Int}, {"?"}, "F6100", 0, 1},
      {"(I6)", "16#FF\n", {Int}, {"255"}, "", 1, 2},
      {"(I6)", "#ff\n", {Int}, {"255"}, "", 1, 2},
      {"(I6)", "-2#101\n", {Int}, {"-5"}, "", 1, 2},
      {"(I6)", "37#1\n", {Int}, {"?"}, "F6303", 0, 1},
      {"(F12.0)", "      -400.5\n", {Real}, {"-400.5"}, "", 1, 2},
      {"(F12.0)", "         123\n", {Real}, {"123"}, "", 1, 2},
      {"(F12.0)", "1.5E2\n", {Real}, {"150"}, "", 1, 2},
      {"(F12.0)", "1.5D2\n", {Real}, {"150"}, "", 1, 2},
      {"(F12.0)", "1.5+2\n", {Real}, {"150"}, "", 1, 2},
      {"(F12.0)", blanks(12) + "\n", {Real}, {"0"}, "", 1, 2},
      {"(F12.0)", "\n", {Real}, {"0"}, "", 1, 2},
      {"(F12.0)", "12A\n", {Real}, {"?"}, "F6103", 0, 1},
      // A Ctrl-Z inside a numeric field ends the input.
      {"(I3)", "1\x1a" "3zzzz\nend\n", {Int}, {"?"}, "F6501", 0, 1},
      // Outside a numeric field it is an ordinary character.
      {"(A3)", "1\x1a" "3zzzz\nend\n", {Chars(3)}, {"1\x1a" "3"}, "", 1, 2},
  });
}

TEST(ReadFormatted, DataLineFieldsAndCommas) {
  const std::string format = "(I2,16X,F12.0,9X,A3)";
  const std::vector<ItemSpec> items = {Int, Real, Chars(3)};
  const std::string skip16(16, 's');
  const std::string skip9(9, 'k');
  check_all({
      {format, "12" + skip16 + "      -400.5" + skip9 + "abc\n", items, {"12", "-400.5", "abc"}, "", 1, 2},
      // "1," ends the class field at its second column: nothing moves.
      {format, "1," + skip16 + "         123" + skip9 + "abc\n", items, {"1", "123", "abc"}, "", 1, 2},
      // ",1": the class field is the comma alone (0) and everything after it
      // moves one column to the left.
      {format, ",1" + std::string(15, 's') + "         123" + skip9 + "abcd\n", items, {"0", "123", "abc"}, "", 1, 2},
      // A comma in the population field ends it; the fields after it shift.
      {format, "12" + skip16 + "1,234kkkkkk" + "abc" + "zzzzzzzzzz\n", items, {"12", "1", "abc"}, "", 1, 2},
      // A data line of 41 columns: the ISO code is columns 40, 41 and a blank.
      {format, "12" + skip16 + "      -400.5" + skip9 + "ab\n", items, {"12", "-400.5", "ab "}, "", 1, 2},
      // "(A1,I4)" with one item never edits the I4 field.
      {"(A1,I4)", "xabcd\nnext\n", {Chars(1)}, {"x"}, "", 1, 2},
      // 72 items over a line of 10 characters: blanks after the end, whole line consumed.
      {"(400A1)", "0123456789\nnext\n", {Chars(1, 72)}, {"0123456789" + blanks(62)}, "", 1, 2},
      {"(400(A1))", "0123456789\nnext\n", {Chars(1, 72)}, {"0123456789" + blanks(62)}, "", 1, 2},
  });
}

TEST(ReadFormatted, CharacterFieldWidthsAgainstItemLengths) {
  check_all({
      {"(A3)", "xyz\n", {Chars(1)}, {"z"}, "", 1, 2},
      {"(A1)", "xyz\n", {Chars(3)}, {"x  "}, "", 1, 2},
      {"(A)", "xyz\n", {Chars(3)}, {"xyz"}, "", 1, 2},
      // Characters are taken as they are: commas, TABs, blanks.
      {"(A3,A1)", ",\t z\n", {Chars(3), Chars(1)}, {",\t ", "z"}, "", 1, 2},
      // The end of the record is not passed: later fields meet it too.
      {"(A2,A2)", "x\n", {Chars(2), Chars(2)}, {"x ", "  "}, "", 1, 2},
      // Data end at a CR.
      {"(A5)", "ab\rcd\n", {Chars(5)}, {"ab   "}, "", 1, 2},
  });
}

TEST(ReadFormatted, MeaningListFormats) {
  check_all({
      // Leading blanks, anything after the final parenthesis never examined.
      {meaning_list("  (I3) then & ^ \xff ( 'open"), "12345\n", {Int}, {"123"}, "", 1, 2},
      {meaning_list("(i3)"), "1 23\n", {Int}, {"12"}, "", 1, 2},
      {meaning_list("(1X,I2)"), "1 23\n", {Int}, {"2"}, "", 1, 2},
      {meaning_list("(T2,I2)"), "1 23\n", {Int}, {"2"}, "", 1, 2},
      {meaning_list("(BZ,I3)"), "1 23\n", {Int}, {"102"}, "", 1, 2},
      // No closing parenthesis: the field is read, then the text ends.
      {meaning_list("(I3"), "123\n", {Int}, {"123"}, "F6988", 0, 1},
      {meaning_list("I3"), "123\n", {Int}, {"?"}, "F6981", 0, 1},
      {meaning_list("(F5.0)"), "123\n", {Int}, {"?"}, "F6207", 0, 1},
      {meaning_list("('N',I3)"), "123\n", {Int}, {"?"}, "F6509", 0, 1},
      // The walk stops at I4, before the fault.
      {meaning_list("(I3,I4,&)"), "123\n", {Int}, {"123"}, "", 1, 2},
      {meaning_list("(I5/)"), "12345\nabc\nnext\n", {Int}, {"12345"}, "", 1, 3},
      {meaning_list("(I1,T1,I2)"), "12\n", {Int, Int}, {"1", "12"}, "", 1, 2},
      // The further descriptors.
      {meaning_list("(G3.0)"), "1234\n", {Int}, {"123"}, "", 1, 2},
      {meaning_list("(G3)"), "1234\n", {Int}, {"?"}, "F6987", 0, 1},
      {meaning_list("(Z4)"), "00ff\n", {Int}, {"255"}, "", 1, 2},
      {meaning_list("(Z4)"), "00fg\n", {Int}, {"?"}, "F6510", 0, 1},
      {meaning_list("(E5.0)"), "1\x1a" "345678\nend\n", {Int}, {"?"}, "F6207", 0, 1},
      {meaning_list("(3HABC,I3)"), "123\n", {Int}, {"?"}, "F6509", 0, 1},
      {meaning_list("(I3,$)"), "123\n", {Int}, {"123"}, "", 1, 2},
  });
}

TEST(ReadFormatted, MovesAndPendingMoves) {
  check_all({
      // A record end drops the pending move.
      {"(5X/I3)", "aaaaaaaa\n123456\n", {Int}, {"123"}, "", 2, 3},
      // So does a reversion.
      {"(I1,5X)", "1xxxxx9\n2\n", {Int, Int}, {"1", "2"}, "", 2, 3},
      // T forward replaces the pending move.
      {"(3X,T2,I2)", "12345\n", {Int}, {"23"}, "", 1, 2},
      // TL aims at position + pending move - n ...
      {"(3X,TL1,I2)", "12345\n", {Int}, {"34"}, "", 1, 2},
      {"(I1,4X,TL2,I1)", "123456\n", {Int, Int}, {"1", "4"}, "", 1, 2},
      {"(5X,TL2,I2)", "1234567\n", {Int}, {"45"}, "", 1, 2},
      // ... not before column 1 ...
      {"(I2,TL5,I3)", "12345\n", {Int, Int}, {"12", "123"}, "", 1, 2},
      // ... and passing characters to a target on the right stops at the end
      // of the record, so TL1 afterwards lands on the last character.
      {"(8X,TL2,I2,TL1,I1)", "12345\n", {Int, Int}, {"0", "5"}, "", 1, 2},
      // A pending move stops at the end of the record without failure.
      {"(10X,I3,A2)", "123\n", {Int, Chars(2)}, {"0", "  "}, "", 1, 2},
      // Moving back reads the record's characters again.
      {"(I1,T1,I2)", "12\n", {Int, Int}, {"1", "12"}, "", 1, 2},
      {"(A5,T2,A2,TL3,A1)", "abcde\n", {Chars(5), Chars(2), Chars(1)}, {"abcde", "bc", "a"}, "", 1, 2},
      {"(I5,T1,I2)", "12\n", {Int, Int}, {"12", "12"}, "", 1, 2},
      // The largest moves the notation allows.
      {"(2147483647X,I1,A1)", "12\n", {Int, Chars(1)}, {"0", " "}, "", 1, 2},
      {"(T2147483647,I1)", "12\n", {Int}, {"0"}, "", 1, 2},
      {"(I1,2147483647X,TL2147483647,I1)", "12\n", {Int, Int}, {"1", "2"}, "", 1, 2},
      {"(I1,TL2147483647,I1)", "12\n", {Int, Int}, {"1", "1"}, "", 1, 2},
  });
}

TEST(ReadFormatted, CommaAfterABackwardMove) {
  check_all({
      // Without a backward move a comma ends the field and the next one starts after it.
      {"(1X,I3,I1)", "a1,95\n", {Int, Int}, {"1", "9"}, "", 1, 2},
      {"(T2,I3,I1)", "a1,95\n", {Int, Int}, {"1", "9"}, "", 1, 2},
      // T to the current column is no backward move.
      {"(I1,T2,I3,I1)", "71,95\n", {Int, Int, Int}, {"7", "1", "9"}, "", 1, 2},
      // After one the field spans its width and the comma only ends the value.
      {"(I2,T2,I3,I1)", "71,95\n", {Int, Int, Int}, {"71", "1", "5"}, "", 1, 2},
      {"(2X,TL1,I3,I1)", "a1,95\n", {Int, Int}, {"1", "5"}, "", 1, 2},
      // The flag holds for the rest of the statement, across record ends.
      {"(I1,TL1,I1,/,I3,I1)", "5\n1,95\n", {Int, Int, Int, Int}, {"5", "5", "1", "5"}, "", 2, 3},
      // A Ctrl-Z after the comma is inside the field only after a backward move.
      {"(I1,T1,I3)", "1,\x1a" "5678\nend\n", {Int, Int}, {"1", "?"}, "F6501", 0, 1},
      {"(I3)", "1,\x1a" "5678\nend\n", {Int}, {"1"}, "", 1, 2},
      {"(I3,A1)", "1,\x1a" "5678\nend\n", {Int, Chars(1)}, {"1", "\x1a"}, "", 1, 2},
  });
}

TEST(ReadFormatted, NoDescriptorAfterTheFinalParenthesis) {
  check_all({
      {"(2X)", "12345\n", {Int}, {"?"}, "F6207", 0, 1},
      {"(2X)", "12345\n", {Real}, {"?"}, "F6206", 0, 1},
      {"(2X)", "12345\n", {Chars(1)}, {"~"}, "F6205", 0, 1},
      {"(T3,BZ,S,:,$)", "12345\n", {Int}, {"?"}, "F6207", 0, 1},
      // The items before the final parenthesis are performed once.
      {"(I3,(1X))", "123456\n", {Int, Int}, {"123", "?"}, "F6207", 0, 1},
      {"(I3,(/))", "123\n456\n", {Int, Int}, {"123", "?"}, "F6207", 0, 2},
      {"(I3,(0I2))", "123456\n", {Int, Int}, {"123", "?"}, "F6207", 0, 1},
      // A literal is met before the final parenthesis.
      {"(I3,'x')", "123456\n", {Int}, {"123"}, "F6509", 0, 1},
      {"(I3,'x')", "123456\n", {Int, Int}, {"123", "?"}, "F6509", 0, 1},
      // A descriptor after the reversion point is enough.
      {"(I2,(1X),I1)", "12 3\n 4\n", {Int, Int, Int}, {"12", "3", "4"}, "", 2, 3},
  });
}

TEST(ReadFormatted, RepeatCountZero) {
  check_all({
      {"(0I3,I2)", "12345\n", {Int}, {"12"}, "", 1, 2},
      {"(0X,I2)", "12345\n", {Int}, {"12"}, "", 1, 2},
      {"(0/,I2)", "12\n34\n", {Int}, {"12"}, "", 1, 2},
      {"(0(I1,1X),I1)", "1 2\n", {Int, Int}, {"1", "2"}, "", 1, 2},
      // 0I3 does not stop the walk at the end of the statement.
      {"(I2,0I3,/)", "12\n34\nnext\n", {Int}, {"12"}, "", 1, 3},
      {"(I1,0(/))", "1\n2\nnext\n", {Int}, {"1"}, "", 1, 3},
  });
}

TEST(ReadFormatted, GroupsReversionAndColon) {
  check_all({
      {"(2(I1,1X),I2)", "1 2 34\n", {Int, Int, Int}, {"1", "2", "34"}, "", 1, 2},
      {"(I2)", "12\n34\n", {Int, Int}, {"12", "34"}, "", 2, 3},
      // Reversion to the last top-level group, with its repeat count.
      {"(I1,2(I2),I3)", "1223344455\n5566777\n", {Int, Int, Int, Int, Int, Int, Int},
       {"1", "22", "33", "444", "55", "66", "777"}, "", 2, 3},
      {"(I1,(I1,2(I1)))", "1234\n567\n", {Int, Int, Int, Int, Int, Int, Int},
       {"1", "2", "3", "4", "5", "6", "7"}, "", 2, 3},
      // Blank mode and scale factor carry on across a reversion.
      {"(BZ,I2,(I3))", "1  2 \n3 \n", {Int, Int, Int}, {"10", "20", "30"}, "", 2, 3},
      {"(1P,F3.0,/,(F3.0))", "  5\n  6\n  7\n", {Real, Real, Real}, {"0.5", "0.6", "0.7"}, "", 3, 4},
      // A colon ends the walk after the last item; it does nothing while items remain.
      {"(I1,:,/)", "1\n2\n", {Int}, {"1"}, "", 1, 2},
      {"(I1,/)", "1\n2\n", {Int}, {"1"}, "", 1, 3},
      {"(I1,:,'lit')", "1\n", {Int}, {"1"}, "", 1, 2},
      {"(I1,:,I1)", "12\n", {Int, Int}, {"1", "2"}, "", 1, 2},
      // A fault met after a record end at the end of the statement.
      {"(I1,/,&)", "1\n2\n", {Int}, {"1"}, "F6989", 0, 2},
      // A group that stops the walk only at its second pass.
      {"(2(I1,/))", "1\n2\n3\n", {Int}, {"1"}, "", 1, 3},
  });
}

TEST(ReadFormatted, ItemTypesAgainstDescriptors) {
  check_all({
      // A real item meeting I: the field is taken (a Ctrl-Z in it shows), then F6206.
      {"(I3)", "1\x1a" "3zzzz\nend\n", {Real}, {"?"}, "F6501", 0, 1},
      {"(I3)", "123\n", {Real}, {"?"}, "F6206", 0, 1},
      // An integer item meeting F fails before anything is read.
      {"(F3.0)", "1\x1a" "3zzzz\nend\n", {Int}, {"?"}, "F6207", 0, 1},
      {"(I3)", "1\x1a" "3zzzz\nend\n", {Chars(1)}, {"~"}, "F6205", 0, 1},
      {"(F3.0)", "1\x1a" "3zzzz\nend\n", {Chars(3)}, {"~~~"}, "F6205", 0, 1},
      {"(D5.1)", "1\x1a" "3zzzz\nend\n", {Int}, {"?"}, "F6207", 0, 1},
      {"(EN5.1)", "1\x1a" "3zzzz\nend\n", {Chars(1)}, {"~"}, "F6205", 0, 1},
      // L: integer and character items fail at once; a real item's field is taken first.
      {"(L3)", "1\x1a" "3zzzz\nend\n", {Int}, {"?"}, "F6207", 0, 1},
      {"(L3)", "1\x1a" "3zzzz\nend\n", {Chars(1)}, {"~"}, "F6205", 0, 1},
      {"(L3)", "1\x1a" "3zzzz\nend\n", {Real}, {"?"}, "F6501", 0, 1},
      {"(L3)", "T  \n", {Real}, {"?"}, "F6206", 0, 1},
      // Radix, Q and A with items they cannot take.
      {"(Z4)", "00ff\n", {Real}, {"?"}, "F6206", 0, 1},
      {"(Z4)", "00ff\n", {Chars(1)}, {"~"}, "F6205", 0, 1},
      {"(O4)", "0017\n", {Real}, {"?"}, "F6206", 0, 1},
      {"(B4)", "0101\n", {Chars(1)}, {"~"}, "F6205", 0, 1},
      {"(Q)", "abc\n", {Real}, {"?"}, "F6206", 0, 1},
      {"(Q)", "abc\n", {Chars(1)}, {"~"}, "F6205", 0, 1},
      {"(A4)", "abcd\n", {Real}, {"?"}, "F6206", 0, 1},
      // The earlier items keep their values.
      {"(I2,F3.0)", "12345\n", {Int, Int}, {"12", "?"}, "F6207", 0, 1},
  });
}

TEST(ReadFormatted, FurtherDescriptors) {
  check_all({
      {"(G3.0)", "xyz\n", {Chars(1)}, {"z"}, "", 1, 2},
      {"(G5.1)", "  123\n", {Real}, {"12.3"}, "", 1, 2},
      {"(D5.1)", "  123\n", {Real}, {"12.3"}, "", 1, 2},
      {"(E8.1E2)", "  1.5E2 \n", {Real}, {"150"}, "", 1, 2},
      {"(O3)", "017\n", {Int}, {"15"}, "", 1, 2},
      {"(O2)", "18\n", {Int}, {"?"}, "F6802", 0, 1},
      {"(B4)", "1010\n", {Int}, {"10"}, "", 1, 2},
      {"(B4)", "1012\n", {Int}, {"?"}, "F6801", 0, 1},
      // Z without a width reads eight characters.
      {"(Z,I1)", "0000000F7\n", {Int, Int}, {"15", "7"}, "", 1, 2},
      // A into an integer: the first character is the lowest-order byte.
      {"(A4)", "ABCD\n", {Int}, {"1145258561"}, "", 1, 2},
      {"(A)", "ABCD\n", {Int}, {"1145258561"}, "", 1, 2},
      {"(A6)", "xyABCD\n", {Int}, {"1145258561"}, "", 1, 2},
      {"(A2)", "ABCD\n", {Int}, {"538985025"}, "", 1, 2},
      // Q: data bytes from where the next field would start; nothing is taken.
      {"(Q)", "abcde\n", {Int}, {"5"}, "", 1, 2},
      {"(Q)", "\n", {Int}, {"0"}, "", 1, 2},
      {"(Q)", "ab\rcd\n", {Int}, {"2"}, "", 1, 2},
      {"(I2,Q)", "12345\n", {Int, Int}, {"12", "3"}, "", 1, 2},
      {"(2X,Q,I2)", "12345\n", {Int, Int}, {"3", "34"}, "", 1, 2},
      {"(8X,Q)", "12345\n", {Int}, {"0"}, "", 1, 2},
      {"(I4,TL2,Q)", "12345\n", {Int, Int}, {"1234", "3"}, "", 1, 2},
      {"(Q,A5)", "hello\n", {Int, Chars(5)}, {"5", "hello"}, "", 1, 2},
      {"(/,Q)", "abc\nde\n", {Int}, {"2"}, "", 2, 3},
      // A counted literal, even an empty one, is a literal.
      {"(I1,0H)", "1\n", {Int}, {"1"}, "F6509", 0, 1},
  });
}

TEST(ReadFormatted, RecordsConsumedAndReturned) {
  check_all({
      // The statement returns the record from which its last item was read.
      {"(I2/I2)", "11\n22\n33\n", {Int, Int}, {"11", "22"}, "", 2, 3},
      {"(I2,/)", "11\n22\n33\n", {Int}, {"11"}, "", 1, 3},
      {"(I2,2/,I2)", "11\nxx\n22\nnext\n", {Int, Int}, {"11", "22"}, "", 3, 4},
      {"(/)", "a\nb\nc\n", {}, {}, "", 1, 3},
      {"(I2,/,I2,/)", "11\n22\n33\n", {Int, Int}, {"11", "22"}, "", 2, 4},
      // A last line without LF is a complete record; after it the input has ended.
      {"(I2)", "42", {Int}, {"42"}, "", 1, 2},
      {"(I2,/,I2)", "11\n", {Int, Int}, {"11", "?"}, "F6501", 0, 2},
      {"(I2)", "", {Int}, {"?"}, "F6501", 0, 1},
      {"(I2)", "", {}, {}, "F6501", 0, 1},
  });
}

// Several statements in one run: each starts at a new record and with a
// fresh editing state.
TEST(ReadFormatted, ConsecutiveStatements) {
  std::vector<std::int64_t> records;
  std::vector<std::int32_t> values;
  float reals[2] = {0.0f, 0.0f};
  const std::string list_format = meaning_list("  (I3)  xyz(");
  testing::RunResult r = testing::run_in_process(
      "123\n456\n1 2\n1 2\n  5\n  5\n1\n2\n3\n4\n", [&](RecordUnits& u) {
        for (int k = 0; k < 2; ++k) {
          std::int32_t v = 0;
          const InputItem item[] = {integer_item(v)};
          records.push_back(read_formatted(u.input, std::string_view(list_format), item));
          values.push_back(v);
        }
        for (const char* f : {"(BZ,I3)", "(I3)"}) {
          std::int32_t v = 0;
          const InputItem item[] = {integer_item(v)};
          records.push_back(read_formatted(u.input, std::string_view(f), item));
          values.push_back(v);
        }
        const InputItem scaled[] = {real_item(reals[0])};
        records.push_back(read_formatted(u.input, std::string_view("(1P,F3.0)"), scaled));
        const InputItem plain[] = {real_item(reals[1])};
        records.push_back(read_formatted(u.input, std::string_view("(F3.0)"), plain));
        for (int k = 0; k < 3; ++k) {
          std::int32_t v = 0;
          const InputItem item[] = {integer_item(v)};
          records.push_back(read_formatted(u.input, std::string_view("(I5/)"), item));
          values.push_back(v);
        }
      });
  EXPECT_EQ(records, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 9}));
  EXPECT_EQ(values, (std::vector<std::int32_t>{123, 456, 102, 12, 1, 3}));
  EXPECT_EQ(reals[0], 0.5f);
  EXPECT_EQ(reals[1], 5.0f);
  // The third "(I5/)" statement finds the input ended.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.substr(0, 22), "\r\nrun-time error F6501");
}

}  // namespace
}  // namespace wlm
