// Output statements: the records that format control builds and the bytes
// that reach standard output for them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/failure/failure.hpp"
#include "records/notation/format.hpp"
#include "records/statements/formatted_io.hpp"
#include "records/io/record_units.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

using namespace std::string_literals;

// What reaches standard output for records written after another record
// (the pending line is on): the carriage-control character selects what
// goes in front, the rest of the record follows.
std::string bytes_after_a_record(const std::vector<std::string>& records) {
  std::string out;
  for (const std::string& record : records) {
    const char control = record.empty() ? ' ' : record[0];
    switch (control) {
      case '+': out += "\r"; break;
      case '0': out += "\r\n\r\n"; break;
      case '1': out += "\r\n\f\r \r"; break;
      default: out += "\r\n"; break;
    }
    if (!record.empty()) out += record.substr(1);
  }
  return out;
}

std::string failure_head(std::string_view code) {
  return "\r\nrun-time error " + std::string(code) + ": WRITE(CON)\r\n- ";
}

struct WriteCase {
  std::string format;
  std::vector<OutputValue> values;
  std::vector<std::string> records;  // records written (before the failure, if any)
  std::string code;                  // "" or the failure code (kind WRITE)
};

// One statement after a record " P", so that every record it writes shows
// its line end.
void check(const WriteCase& c) {
  SCOPED_TRACE("format " + c.format);
  std::int64_t written = -1;
  testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
    write_output_record(u.output, " P");
    write_formatted(u.output, prepare_format(c.format), c.values);
    written = u.output.records_written() - 1;
  });
  std::string expected = "P" + bytes_after_a_record(c.records);
  if (c.code.empty()) {
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(written, static_cast<std::int64_t>(c.records.size()));
  } else {
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.substr(0, failure_head(c.code).size()), failure_head(c.code));
    expected += "\r\n";  // the run's end closes the pending line
  }
  EXPECT_EQ(r.out, expected);
}

void check_all(const std::vector<WriteCase>& cases) {
  for (const WriteCase& c : cases) check(c);
}

constexpr std::string_view kName42 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop";
constexpr std::string_view kLanguageLine = "(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))";
constexpr std::string_view kHeaderTitles = "(' ISO\tLANGUAGE',32X,'\t    MWL\t     SR\t     NW')";
constexpr std::string_view kParameterLine = "(I2,' SYNONYMS,',I4,' WORDS, DATE >',I5)";

// The values of a language line: ISO code, 42 single characters, MWL, SR,
// NW and, when given, more integers.
std::vector<OutputValue> language_values(std::string_view iso, std::string_view name42, float mwl,
                                         const std::vector<std::int32_t>& integers) {
  std::vector<OutputValue> v = {character_value(iso)};
  for (std::size_t i = 0; i < 42; ++i) v.push_back(character_value(name42.substr(i, 1)));
  v.push_back(real_value(mwl));
  for (std::int32_t k : integers) v.push_back(integer_value(k));
  return v;
}

const std::string kTitles = " ISO\tLANGUAGE" + std::string(32, ' ') + "\t    MWL\t     SR\t     NW";
const std::string kLine = " abc\t" + std::string(kName42) + "\t  4.563\t     23\t     40";

TEST(WriteFormatted, ReportRecords) {
  const std::vector<std::string> records = {" 1 SYNONYMS,  10 WORDS, DATE >  500", " LOANWORDS EXCLUDED",
                                            "", kTitles, "", kLine};
  const std::vector<std::size_t> lengths = {35, 19, 0, 69, 0, 71};
  for (std::size_t i = 0; i < records.size(); ++i) ASSERT_EQ(records[i].size(), lengths[i]);

  check_all({
      {std::string(kParameterLine), {integer_value(1), integer_value(10), integer_value(500)}, {records[0]}, ""},
      {"(' LOANWORDS EXCLUDED')", {}, {records[1]}, ""},
      {"(400A1)", {}, {records[2]}, ""},
      {std::string(kHeaderTitles), {}, {records[3]}, ""},
      {std::string(kLanguageLine), language_values("abc", kName42, 4.5625f, {23, 40}), {records[5]}, ""},
  });

  // The whole report as a run writes it, then the stop.
  testing::RunResult r = testing::run_in_process("", [](RecordUnits& u) {
    write_formatted(u.output, prepare_format(kParameterLine), std::vector<OutputValue>{integer_value(1), integer_value(10),
                                                                           integer_value(500)});
    write_formatted(u.output, prepare_format("(' LOANWORDS EXCLUDED')"), {});
    write_formatted(u.output, prepare_format("(400A1)"), {});
    write_formatted(u.output, prepare_format(kHeaderTitles), {});
    write_formatted(u.output, prepare_format("(400A1)"), {});
    write_formatted(u.output, prepare_format(kLanguageLine), language_values("abc", kName42, 4.5625f, {23, 40}));
    return stop_run(u.output);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1 SYNONYMS,  10 WORDS, DATE >  500"
                   "\r\nLOANWORDS EXCLUDED"
                   "\r\n"
                   "\r\nISO\tLANGUAGE" + std::string(32, ' ') + "\t    MWL\t     SR\t     NW" +
                   "\r\n"
                   "\r\nabc\tABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop\t  4.563\t     23\t     40"
                   "\r\nStop - Program terminated.\r\n\r\n");
  EXPECT_EQ(r.err, "");
}

TEST(WriteFormatted, ParameterLineFields) {
  const std::string f(kParameterLine);
  check_all({
      // A synonym limit of 10 makes the digit 1 the carriage-control character.
      {f, {integer_value(10), integer_value(10), integer_value(-100)}, {"10 SYNONYMS,  10 WORDS, DATE > -100"}, ""},
      {f, {integer_value(1), integer_value(12345), integer_value(123456)}, {" 1 SYNONYMS,**** WORDS, DATE >*****"}, ""},
      {f, {integer_value(1), integer_value(-999), integer_value(-10000)}, {" 1 SYNONYMS,-999 WORDS, DATE >*****"}, ""},
  });
}

TEST(WriteFormatted, LanguageLineValueCounts) {
  const std::string f(kLanguageLine);
  std::vector<OutputValue> fewer = language_values("abc", kName42, 4.5625f, {23});
  const std::string short_name = "Tikapa" + std::string(36, ' ');
  const std::string with_nul = "a\0c"s;
  check_all({
      // One value fewer: the record ends with the TAB in front of the I7 without a value.
      {f, fewer, {" abc\t" + std::string(kName42) + "\t  4.563\t     23\t"}, ""},
      // A 47th value: the record ends after the second I7, a new one begins at
      // the group, and its second pass places its TAB before the I7 stops the walk.
      {f, language_values("abc", kName42, 4.5625f, {23, 40, 99}), {kLine, "\t     99\t"}, ""},
      // A short name: the blanks that fill it keep the second TAB in column 48.
      {f, language_values("xyz", short_name, 3.5f, {6, 2}),
       {" xyz\tTikapa" + std::string(36, ' ') + "\t  3.500\t      6\t      2"}, ""},
      // NUL bytes are placed as they are.
      {f, language_values(with_nul, std::string(42, '\0'), 0.5f, {0, 2147483647}),
       {" a\0c\t"s + std::string(42, '\0') + "\t   .500\t      0\t*******"}, ""},
  });
}

TEST(WriteFormatted, MovesLiteralsAndWhereOutputStops) {
  check_all({
      // A move is written as blanks only when something follows it.
      {"(' ISO',32X)", {}, {" ISO"}, ""},
      {"(' A',3X,'B')", {}, {" A   B"}, ""},
      {"(' A',5X,:,'B')", {}, {" A"}, ""},
      {"(5X)", {}, {""}, ""},
      {"(1X,I1,4X)", {integer_value(7)}, {" 7"}, ""},
      {"(' ABC',T10)", {}, {" ABC"}, ""},
      {"(1X,'it''s',\"x\"\"y\")", {}, {" it'sx\"y"}, ""},
      // T, TL and TR.
      {"(' AB',TR3,'x')", {}, {" AB   x"}, ""},
      {"(' AB',T8,'x')", {}, {" AB    x"}, ""},
      {"(' ABCDEF',TL3,'x')", {}, {" ABCxEF"}, ""},
      {"(' ABCDEF',T3,'xy')", {}, {" AxyDEF"}, ""},
      {"(' ABCDEF',T2,'x')", {}, {" xBCDEF"}, ""},
      // A pending move placed over earlier characters writes blanks over them.
      {"(' ABCDEF',TL5,T5,'x')", {}, {" A  xEF"}, ""},
      {"(' ABCDEF',T2,2X,'x')", {}, {"   xDEF"}, ""},
      // TL aims at position + pending move - n, not before column 1.
      {"(' AB',5X,TL2,'x')", {}, {" AB   x"}, ""},
      {"(' ABC',TL10,'+')", {}, {"+ABC"}, ""},
      // A TL whose target lies right of the position passes over the
      // characters there; the pending move it replaces writes nothing.
      {"(' ABCDEF',TL5,3X,TL1,'x')", {}, {" ABCxEF"}, ""},
      // An empty literal still places the pending move in front of it.
      {"(' A',3X,0H)", {}, {" A   "}, ""},
      // Record ends inside the statement.
      {"(' A'/' B')", {}, {" A", " B"}, ""},
      {"(' A',2/' B')", {}, {" A", "", " B"}, ""},
      {"(' A',0/,' B')", {}, {" A B"}, ""},
      {"(1X,I3/)", {integer_value(7)}, {"   7", ""}, ""},
      {"(1X,0I3,I2)", {integer_value(5)}, {"  5"}, ""},
      // The walk stops at a data edit descriptor whose repeat count is not used up.
      {"(1X,3I2,' end')", {integer_value(1), integer_value(2)}, {"  1 2"}, ""},
      {"(1X,3I2,' end')", {integer_value(1), integer_value(2), integer_value(3)}, {"  1 2 3 end"}, ""},
      // Reversion: to the first item, or to the last top-level group.
      {"(1X,I2)", {integer_value(1), integer_value(2)}, {"  1", "  2"}, ""},
      {"(1X,2(I2))", {integer_value(1), integer_value(2), integer_value(3)}, {"  1 2", " 3"}, ""},
      // Sign mode and scale factor carry on across a reversion.
      {"(SP,(1X,I2))", {integer_value(1), integer_value(2)}, {" +1", " +2"}, ""},
      {"(1P,(1X,F7.3))", {real_value(4.5625f), real_value(0.5f)}, {"  45.625", "   5.000"}, ""},
      {"(1X,SP,I3,SS,I3)", {integer_value(5), integer_value(5)}, {"  +5  5"}, ""},
      // A fault beyond the walk's stop is never reached.
      {"(1X,I3,I4,&)", {integer_value(5)}, {"   5"}, ""},
  });
}

TEST(WriteFormatted, GeneralDescriptorWithIntegersAndCharacters) {
  check_all({
      {"(1X,G7.3)", {integer_value(5)}, {"     005"}, ""},
      {"(1X,G5.0)", {integer_value(0)}, {"      "}, ""},
      {"(1X,G3.5)", {integer_value(7)}, {" ***"}, ""},
      {"(1X,SP,G5.2)", {integer_value(7)}, {"   +07"}, ""},
      {"(1X,G5.1)", {character_value("ab")}, {"    ab"}, ""},
      {"(1X,G1.0)", {character_value("ab")}, {" a"}, ""},
  });
}

TEST(WriteFormatted, ValuesWithoutASuitableDescriptor) {
  check_all({
      {"(1X,I5)", {real_value(1.0f)}, {}, "F6206"},
      {"(1X,I5)", {character_value("a")}, {}, "F6205"},
      {"(1X,F7.3)", {integer_value(1)}, {}, "F6207"},
      {"(1X,F7.3)", {character_value("a")}, {}, "F6205"},
      {"(1X,A3)", {integer_value(1)}, {}, "F6207"},
      {"(1X,A3)", {real_value(1.0f)}, {}, "F6206"},
      // The language line with a real where SR belongs.
      {std::string(kLanguageLine), [] {
         std::vector<OutputValue> v = language_values("abc", kName42, 4.5625f, {});
         v.push_back(real_value(23.0f));
         return v;
       }(), {}, "F6206"},
      // No data edit descriptor after the reversion point.
      {"(' X')", {integer_value(1)}, {}, "F6207"},
      {"(' X')", {real_value(1.0f)}, {}, "F6206"},
      {"(' X')", {character_value("a")}, {}, "F6205"},
      {"(1X,I3,(1X))", {integer_value(1), integer_value(2)}, {}, "F6207"},
      {"(1X,I3,(/))", {integer_value(1), integer_value(2)}, {"   1"}, "F6207"},
      // Descriptors that write nothing of any type here.
      {"(1X,G5.1)", {real_value(1.0f)}, {}, "F6206"},
      {"(1X,E10.3)", {real_value(1.0f)}, {}, "F6206"},
      {"(1X,E10.3)", {integer_value(1)}, {}, "F6207"},
      {"(1X,E10.3)", {character_value("a")}, {}, "F6205"},
      {"(1X,D10.3)", {real_value(1.0f)}, {}, "F6206"},
      {"(1X,ES10.3)", {real_value(1.0f)}, {}, "F6206"},
      {"(1X,EN10.3)", {integer_value(1)}, {}, "F6207"},
      {"(1X,L2)", {integer_value(1)}, {}, "F6207"},
      {"(1X,L2)", {real_value(1.0f)}, {}, "F6206"},
      {"(1X,L2)", {character_value("a")}, {}, "F6205"},
      {"(1X,Z4)", {integer_value(1)}, {}, "F6207"},
      {"(1X,Z4)", {character_value("a")}, {}, "F6205"},
      {"(1X,O4)", {integer_value(1)}, {}, "F6207"},
      {"(1X,B4)", {real_value(1.0f)}, {}, "F6206"},
      {"(1X,Q)", {integer_value(1)}, {}, "F6207"},
      // Faults in the text, when the walk reaches them.
      {"(1X,I3", {integer_value(5)}, {}, "F6988"},
      {"(1X,I3,&)", {integer_value(5)}, {}, "F6989"},
      {"(1X,I3,/,&)", {integer_value(5)}, {"   5"}, "F6989"},
  });
}

// Statements in one run: nothing of one reaches the next, except that a
// keep-open item after the last value leaves the line open.
TEST(WriteFormatted, KeepOpenAndConsecutiveStatements) {
  struct Case {
    std::vector<std::pair<std::string, std::vector<OutputValue>>> statements;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{{"(1X,I3,$)", {integer_value(123)}}, {"(' NEXT')", {}}},
       "P\r\n123NEXT\r\nStop - Program terminated.\r\n\r\n"},
      {{{"(1X,I3,\\)", {integer_value(123)}}, {"(' NEXT')", {}}},
       "P\r\n123NEXT\r\nStop - Program terminated.\r\n\r\n"},
      // The stop then finds no pending line either.
      {{{"(1X,I3,$)", {integer_value(123)}}}, "P\r\n123Stop - Program terminated.\r\n"},
      // A keep-open item met while values remain has no effect.
      {{{"(1X,I3,$,I3)", {integer_value(1), integer_value(2)}}, {"(' N')", {}}},
       "P\r\n  1  2\r\nN\r\nStop - Program terminated.\r\n\r\n"},
      // Sign mode and scale factor start afresh with every statement.
      {{{"(1X,SP,I3)", {integer_value(5)}}, {"(1X,I3)", {integer_value(5)}}},
       "P\r\n +5\r\n  5\r\nStop - Program terminated.\r\n\r\n"},
      {{{"(1X,1P,F7.3)", {real_value(0.5f)}}, {"(1X,F7.3)", {real_value(0.5f)}}},
       "P\r\n  5.000\r\n   .500\r\nStop - Program terminated.\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("first format " + c.statements.front().first);
    testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
      write_output_record(u.output, " P");
      for (const auto& [format, values] : c.statements) write_formatted(u.output, prepare_format(format), values);
      return stop_run(u.output);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
}  // namespace wlm
