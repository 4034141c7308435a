// The descriptors that no layout of the program uses (D, E, ES, EN, G, L, Z,
// O, B, Q, A into an integer, nH, $ and \), read and written through whole
// statements as a meaning-list format or an output format would meet them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/statements/formatted_io.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// How a statement ended: status -1 when it returned, else the failure code
// and the statement kind taken from the diagnostic frame.
struct Outcome {
  int status = -1;
  std::string code;
  std::string kind;
  std::string out;
};

Outcome summarize(const testing::RunResult& r) {
  Outcome o;
  o.status = r.status;
  o.out = r.out;
  const std::string head = "\r\nrun-time error ";
  if (r.err.compare(0, head.size(), head) == 0 && r.err.size() >= head.size() + 5) {
    o.code = r.err.substr(head.size(), 5);
    const std::size_t kind_start = head.size() + 7;  // after "XNNNN: "
    const std::size_t kind_end = r.err.find_first_of("(\r", kind_start);
    if (kind_end != std::string::npos) o.kind = r.err.substr(kind_start, kind_end - kind_start);
  } else if (!r.err.empty()) {
    o.code = "?";
  }
  return o;
}

// One input statement over one record.
Outcome read_record(const std::string& format, const std::string& record,
                    std::span<const InputItem> items) {
  return summarize(testing::run_in_process(
      record + "\n", [&](RecordUnits& u) { read_formatted(u.input, std::string_view(format), items); }));
}

Outcome write_statement(const std::string& format, std::span<const OutputValue> values) {
  return summarize(
      testing::run_in_process("", [&](RecordUnits& u) { write_formatted(u.output, prepare_format(format), values); }));
}

void expect_success(const Outcome& o, const std::string& what) {
  EXPECT_EQ(o.status, -1) << what;
  EXPECT_EQ(o.code, "") << what;
}

void expect_failure(const Outcome& o, const std::string& code, const std::string& kind,
                    const std::string& what) {
  EXPECT_EQ(o.status, 1) << what;
  EXPECT_EQ(o.code, code) << what;
  EXPECT_EQ(o.kind, kind) << what;
}

// --- input ---------------------------------------------------------------

struct RealCase {
  std::string format;
  std::string record;
  float value;
  std::string code;  // "" when the field reads
};

TEST(FurtherDescriptorsInput, RealDescriptorsReadExactlyAsF) {
  const std::vector<RealCase> cases = {
      {"(D8.2)", "    1234", 12.34f, ""},
      {"(E8.2)", "    1234", 12.34f, ""},
      {"(ES8.2)", "    1234", 12.34f, ""},
      {"(EN8.2)", "    1234", 12.34f, ""},
      {"(G8.2)", "    1234", 12.34f, ""},
      // The exponent part of the descriptor has no effect on input.
      {"(E8.2E3)", "1234", 12.34f, ""},
      {"(E8.2D3)", "1.5D2", 150.0f, ""},
      {"(ES8.2E1)", "1.5E2", 150.0f, ""},
      {"(EN9.3E2)", "-400.5", -400.5f, ""},
      {"(G8.2D4)", "1.5+2", 150.0f, ""},
      // A point overrides d; the scale factor works without an exponent only.
      {"(E8.5)", "1.5", 1.5f, ""},
      {"(2P,E8.2)", "1234", 0.1234f, ""},
      {"(2P,D8.2)", "12.34E1", 123.4f, ""},
      {"(-1P,ES8.0)", "7", 70.0f, ""},
      // Blank mode, a short record and a comma act as for F.
      {"(BZ,EN6.1)", "1 2", 10.2f, ""},
      {"(BZ,G6.1)", "12", 1.2f, ""},
      {"(D5.0)", "12,34", 12.0f, ""},
      {"(E6.0)", "", 0.0f, ""},
      {"(G6.0)", "-.", 0.0f, ""},
      // Field failures are those of F.
      {"(E6.0)", "12A", 0.0f, "F6103"},
      {"(ES6.0)", "1.2.3", 0.0f, "F6103"},
      {"(D9.0)", "1E39", 0.0f, "F6104"},
      {"(EN9.0)", "1E5201", 0.0f, "F6102"},
  };
  for (const RealCase& c : cases) {
    float value = -99.0f;
    const InputItem items[] = {real_item(value)};
    const Outcome o = read_record(c.format, c.record, items);
    const std::string what = c.format + " over \"" + c.record + "\"";
    if (c.code.empty()) {
      expect_success(o, what);
      EXPECT_EQ(value, c.value) << what;
    } else {
      expect_failure(o, c.code, "READ", what);
    }
  }
}

struct IntegerCase {
  std::string format;
  std::string record;
  std::int32_t value;
  std::string code;  // "" when the field reads
};

void run_integer_cases(const std::vector<IntegerCase>& cases) {
  for (const IntegerCase& c : cases) {
    std::int32_t value = -99;
    const InputItem items[] = {integer_item(value)};
    const Outcome o = read_record(c.format, c.record, items);
    const std::string what = c.format + " over \"" + c.record + "\"";
    if (c.code.empty()) {
      expect_success(o, what);
      EXPECT_EQ(value, c.value) << what;
    } else {
      expect_failure(o, c.code, "READ", what);
      EXPECT_EQ(o.out, "") << what;
    }
  }
}

TEST(FurtherDescriptorsInput, GWithAnIntegerItemReadsAsI) {
  run_integer_cases({
      {"(G3.0)", "1  9", 1, ""},  // the width is that of I3
      {"(G5.2)", "  -12", -12, ""},
      {"(G6.0)", "16#FF", 255, ""},
      {"(G10.1E2)", "-#80000000", kMin, ""},
      {"(BZ,G4.0)", " 1 2", 102, ""},
      {"(G3.0)", "1.5", 0, "F6101"},
      {"(G11.0)", "2147483648", 0, "F6100"},
  });
}

TEST(FurtherDescriptorsInput, GWithACharacterItemReadsAsAWithItsWidth) {
  struct Case {
    std::string format;
    std::string record;
    std::int32_t length;
    std::string value;
  };
  const std::vector<Case> cases = {
      {"(G3.0)", "xyz", 1, "z"},      // the field's last character
      {"(G2.0)", "abc", 3, "ab "},
      {"(G3.1)", "abc", 3, "abc"},
      {"(G5.0)", "a,b c", 5, "a,b c"},  // taken as it is
      {"(G4.0)", "ab", 3, "b  "},     // the record ends inside the field
  };
  for (const Case& c : cases) {
    unsigned char value[8];
    std::memset(value, '#', sizeof value);
    const InputItem items[] = {character_item(value, c.length)};
    const Outcome o = read_record(c.format, c.record, items);
    const std::string what = c.format + " over \"" + c.record + "\"";
    expect_success(o, what);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(value), static_cast<std::size_t>(c.length)),
              c.value)
        << what;
  }
}

TEST(FurtherDescriptorsInput, RadixFields) {
  const std::string ones32(32, '1');
  const std::string zeros31(31, '0');
  run_integer_cases({
      {"(Z4)", "00ff", 255, ""},
      {"(Z4)", "aBcD", 0xABCD, ""},
      {"(O3)", "012", 10, ""},
      {"(B8)", " 1100100", 100, ""},
      {"(Z4)", "", 0, ""},
      {"(Z8)", "FFFFFFFF", -1, ""},
      {"(B32)", "1" + zeros31, kMin, ""},
      // m has no effect on input.
      {"(Z8.4)", "1A", 26, ""},
      {"(O6.6)", "17", 15, ""},
      // Only the last 8, 12 and 32 digits count; the value is cut to 32 bits.
      {"(Z10)", "FF12345678", 0x12345678, ""},
      {"(O12)", "777777777777", -1, ""},
      {"(O12)", "437777777777", -1, ""},
      {"(O13)", "1000000000001", 1, ""},
      {"(B34)", "11" + zeros31 + "1", 1, ""},
      {"(B33)", "1" + ones32, -1, ""},
      // Blanks as in every numeric field.
      {"(Z4)", " f f", 255, ""},
      {"(BZ,Z4)", " f f", 0xF0F, ""},
      {"(BZ,B4)", "1 1 ", 10, ""},
      {"(BZ,O4)", "  7", 7, ""},
      // A character that is no digit of the radix; a sign is no digit.
      {"(Z4)", "00fg", 0, "F6510"},
      {"(Z4)", "-1", 0, "F6510"},
      {"(Z4)", "1.0", 0, "F6510"},
      {"(Z4)", "1\0"s, 0, "F6510"},
      {"(O3)", "018", 0, "F6802"},
      {"(O4)", "+7", 0, "F6802"},
      {"(O4)", "1\0"s, 0, "F6802"},
      {"(B4)", "0102", 0, "F6801"},
      {"(B8)", "    -101", 0, "F6801"},
      {"(B4)", "1\0"s, 0, "F6801"},
  });
}

TEST(FurtherDescriptorsInput, RadixFieldsWithoutAWidthTake8And12And32Characters) {
  struct Case {
    std::string format;
    std::string record;
    std::int32_t first;
    std::int32_t second;
  };
  const std::vector<Case> cases = {
      {"(Z,I1)", "123456789", 0x12345678, 9},
      {"(O,I1)", "0000000000171", 15, 1},
      {"(B,I1)", std::string(30, '0') + "117", 3, 7},
      // A comma ends the field early and is taken.
      {"(Z,I2)", "a,12", 10, 12},
      {"(B,I2)", "1,34", 1, 34},
  };
  for (const Case& c : cases) {
    std::int32_t first = -99;
    std::int32_t second = -99;
    const InputItem items[] = {integer_item(first), integer_item(second)};
    const Outcome o = read_record(c.format, c.record, items);
    const std::string what = c.format + " over \"" + c.record + "\"";
    expect_success(o, what);
    EXPECT_EQ(first, c.first) << what;
    EXPECT_EQ(second, c.second) << what;
  }
}

TEST(FurtherDescriptorsInput, AIntoAnIntegerItemFillsItsFourBytesLowestFirst) {
  run_integer_cases({
      {"(A4)", "d\0\0\0"s, 100, ""},
      {"(A)", "ABCD", 0x44434241, ""},
      {"(A2)", "AB", 0x20204241, ""},        // w < 4: the rest are blanks
      {"(A6)", "xyABCD", 0x44434241, ""},    // w > 4: the first w - 4 are passed over
      {"(A4)", "AB", 0x20204241, ""},        // the record ends inside the field
      {"(A4)", "\xff\xff\xff\xff", -1, ""},
      {"(A4)", "1,2 ", 0x20322C31, ""},      // no blank or comma handling
  });
}

TEST(FurtherDescriptorsInput, QGivesTheCharactersLeftInTheRecord) {
  run_integer_cases({
      {"(Q)", "abcde", 5, ""},
      {"(Q)", "", 0, ""},
      {"(Q)", "ab\rcd", 2, ""},     // bytes after the CR are no data
      {"(2X,Q)", "abcde", 3, ""},   // counted from where the next field would start
      {"(T4,Q)", "abcde", 2, ""},
      {"(10X,Q)", "abc", 0, ""},    // never below 0
      {"(T9,TL3,Q)", "abcdefghij", 5, ""},
  });
}

TEST(FurtherDescriptorsInput, QTakesNothingAndLeavesAPendingMovePending) {
  struct Case {
    std::string format;
    std::string record;
    std::vector<std::int32_t> values;
  };
  const std::vector<Case> cases = {
      {"(Q,I2)", "12345", {5, 12}},
      {"(3X,Q,I2)", "12345", {2, 45}},
      {"(I3,Q)", "1,345", {1, 3}},     // the comma is taken with the field
      {"(I2,TL1,Q)", "12345", {12, 4}},
      {"(Q,Q)", "abc", {3, 3}},
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> values(c.values.size(), -99);
    std::vector<InputItem> items;
    for (std::int32_t& v : values) items.push_back(integer_item(v));
    const Outcome o = read_record(c.format, c.record, items);
    const std::string what = c.format + " over \"" + c.record + "\"";
    expect_success(o, what);
    EXPECT_EQ(values, c.values) << what;
  }
}

TEST(FurtherDescriptorsInput, QIsADataEditDescriptorForTheReversion) {
  std::int32_t first = -99;
  std::int32_t second = -99;
  std::int32_t third = -99;
  const InputItem items[] = {integer_item(first), integer_item(second), integer_item(third)};
  const Outcome o = summarize(testing::run_in_process(
      "abc\nde\n\nnext\n", [&](RecordUnits& u) {
        read_formatted(u.input, std::string_view("(Q)"), items);
        std::int32_t next = -99;
        const InputItem more[] = {integer_item(next)};
        read_formatted(u.input, std::string_view("(Q)"), more);
        EXPECT_EQ(next, 4);  // the statement consumed exactly three records
      }));
  expect_success(o, "(Q) with three items");
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(third, 0);
}

// Each item type against a descriptor that does not suit it. Where the order
// is fixed, a Ctrl-Z in the field tells whether the field is taken before the
// failure: it then fails first, with F6501.
enum class Taken { Before, After, Either };

struct MismatchCase {
  std::string format;
  ItemType type;
  std::string code;
  Taken taken;
};

TEST(FurtherDescriptorsInput, ItemsMeetingUnsuitableDescriptors) {
  const std::vector<MismatchCase> cases = {
      // L: an integer fails before reading, a real after its field is taken.
      {"(L3)", ItemType::Integer, "F6207", Taken::Before},
      {"(L3)", ItemType::Real, "F6206", Taken::After},
      {"(L3)", ItemType::Character, "F6205", Taken::Either},
      // The real descriptors with an integer or character item.
      {"(D5.1)", ItemType::Integer, "F6207", Taken::Before},
      {"(E5.1)", ItemType::Integer, "F6207", Taken::Before},
      {"(E5.1E2)", ItemType::Integer, "F6207", Taken::Before},
      {"(ES5.1)", ItemType::Integer, "F6207", Taken::Before},
      {"(EN5.1)", ItemType::Integer, "F6207", Taken::Before},
      {"(D5.1)", ItemType::Character, "F6205", Taken::Either},
      {"(E5.1)", ItemType::Character, "F6205", Taken::Either},
      {"(ES5.1)", ItemType::Character, "F6205", Taken::Either},
      {"(EN5.1)", ItemType::Character, "F6205", Taken::Either},
      // Z, O, B, Q and A with a real item; Z, O, B and Q with a character item.
      {"(Z4)", ItemType::Real, "F6206", Taken::Either},
      {"(O4)", ItemType::Real, "F6206", Taken::Either},
      {"(B4)", ItemType::Real, "F6206", Taken::Either},
      {"(Z)", ItemType::Real, "F6206", Taken::Either},
      {"(Q)", ItemType::Real, "F6206", Taken::Either},
      {"(A4)", ItemType::Real, "F6206", Taken::Either},
      {"(A)", ItemType::Real, "F6206", Taken::Either},
      {"(Z4)", ItemType::Character, "F6205", Taken::Either},
      {"(O4)", ItemType::Character, "F6205", Taken::Either},
      {"(B4)", ItemType::Character, "F6205", Taken::Either},
      {"(Q)", ItemType::Character, "F6205", Taken::Either},
  };
  for (const MismatchCase& c : cases) {
    std::vector<std::string> records = {"TTT"};
    if (c.taken != Taken::Either) records.push_back("\x1aTT");
    for (const std::string& record : records) {
      std::int32_t integer = 0;
      float real = 0.0f;
      unsigned char characters[4] = {};
      InputItem item = integer_item(integer);
      if (c.type == ItemType::Real) item = real_item(real);
      if (c.type == ItemType::Character) item = character_item(characters, 4);
      const InputItem items[] = {item};
      const Outcome o = read_record(c.format, record, items);
      const bool ctrl_z = record[0] == '\x1a';
      const std::string what = c.format + (ctrl_z ? " over a Ctrl-Z" : " over TTT");
      expect_failure(o, ctrl_z && c.taken == Taken::After ? "F6501" : c.code, "READ", what);
      EXPECT_EQ(o.out, "") << what;
    }
  }
}

TEST(FurtherDescriptorsInput, FormatItemsOfTheFurtherForms) {
  run_integer_cases({
      // $ and \ have no effect on input.
      {"(I3,$)", "  2xyz", 2, ""},
      {"(I3,\\)", "  2", 2, ""},
      {"($,I3)", " 42", 42, ""},
      {"(I3,$,'x')", "  2", 0, "F6509"},  // the walk goes on past a $
      // Literals fail on input, whatever their form.
      {"(3HABC,I3)", "  1", 0, "F6509"},
      {"(0H,I3)", "  1", 0, "F6509"},
      {"(I3,2Hxy)", "  1", 0, "F6509"},  // met at the end of the statement
      // A format fault fails only when the walk reaches it.
      {"(I3,I3,ES5.6)", "  7", 7, ""},
      {"(I3,ES5.6)", "  7", 0, "F6971"},
      {"(I3,3Q)", "  7", 0, "F6983"},
      {"(G3)", "  7", 0, "F6987"},
      {"(ES8.2E0)", "  7", 0, "F6972"},
      {"(ES5.6E0)", "  7", 0, "F6971"},  // d is checked before the exponent part
      {"(Z5.6)", "  7", 0, "F6990"},
      {"(H)", "  7", 0, "F6984"},
      {"(2$,I3)", "  7", 0, "F6983"},
  });
}

TEST(FurtherDescriptorsInput, KeepOpenCountsLikeAColonInTheReversionTest) {
  for (const std::string& format : {"(I3,($))"s, "(I3,(\\,:))"s, "(I3,(0Z4))"s}) {
    std::int32_t first = -99;
    std::int32_t second = -99;
    const InputItem items[] = {integer_item(first), integer_item(second)};
    const Outcome o = read_record(format, "  1", items);
    expect_failure(o, "F6207", "READ", format);
    EXPECT_EQ(first, 1) << format;
  }
}

// A run-time text of a given length: the 72 columns end inside an H literal.
TEST(FurtherDescriptorsInput, TextEndingInsideACountedLiteral) {
  const std::string line = std::string(67, ' ') + "(5HAB" + "CDE)";
  std::int32_t value = -99;
  const InputItem items[] = {integer_item(value)};
  const Outcome o = summarize(testing::run_in_process(
      "  1\n", [&](RecordUnits& u) { read_formatted(u.input, std::string_view(line).substr(0, 72), items); }));
  expect_failure(o, "F6988", "READ", "(5HAB cut by the text length");
}

// --- output --------------------------------------------------------------

struct OutputCase {
  std::string format;
  std::vector<OutputValue> values;
  std::string out;
};

TEST(FurtherDescriptorsOutput, GWithIntegerAndCharacterValues) {
  const std::vector<OutputCase> cases = {
      // An integer as Iw.m with m = d.
      {"(1X,G5.2)", {integer_value(7)}, "   07"},
      {"(1X,G5.0)", {integer_value(0)}, "     "},
      {"(1X,G5.1)", {integer_value(0)}, "    0"},
      {"(1X,G4.3)", {integer_value(-5)}, "-005"},
      {"(1X,G3.1)", {integer_value(1234)}, "***"},
      {"(1X,SP,G4.1)", {integer_value(5)}, "  +5"},
      {"(1X,G5.2E3)", {integer_value(42)}, "   42"},
      // A character value as A with width w.
      {"(1X,G5.0)", {character_value("abc")}, "  abc"},
      {"(1X,G2.9)", {character_value("abc")}, "ab"},
      {"(1X,G3.0)", {character_value("x\0y"sv)}, "x\0y"s},
      // G is decided again for every value it takes.
      {"(1X,3G4.1)", {integer_value(3), character_value("xy"), integer_value(-1)}, "   3  xy  -1"},
      // nH writes its characters as a literal.
      {"(1X,3HA,B,2H'',I2)", {integer_value(5)}, "A,B'' 5"},
  };
  for (const OutputCase& c : cases) {
    const Outcome o = write_statement(c.format, c.values);
    expect_success(o, c.format);
    EXPECT_EQ(o.out, c.out) << c.format;
  }
}

TEST(FurtherDescriptorsOutput, DescriptorsWithoutOutputEditingFailWithTheValuesTypeCode) {
  const std::vector<std::string> formats = {"(E8.2)", "(E8.2E2)", "(D8.2)",  "(ES8.2)", "(EN8.2)",
                                            "(L2)",   "(Z4)",     "(Z)",     "(O4)",    "(B4)",
                                            "(Q)"};
  const std::vector<std::pair<OutputValue, std::string>> values = {
      {integer_value(1), "F6207"}, {real_value(1.5f), "F6206"}, {character_value("ab"), "F6205"}};
  for (const std::string& format : formats) {
    for (const auto& [value, code] : values) {
      const Outcome o = write_statement("(1X," + format.substr(1), std::span(&value, 1));
      const std::string what = format + " with a value of code " + code;
      expect_failure(o, code, "WRITE", what);
      EXPECT_EQ(o.out, "") << what;  // no record was handed on
    }
  }
  const OutputValue real = real_value(1.5f);
  expect_failure(write_statement("(1X,G8.2)", std::span(&real, 1)), "F6206", "WRITE",
                 "G with a real value");
}

// Statements run one after the other, then the run stops.
Outcome write_statements(const std::vector<OutputCase>& statements) {
  return summarize(testing::run_in_process("", [&](RecordUnits& u) {
    for (const OutputCase& s : statements) write_formatted(u.output, prepare_format(s.format), s.values);
    return stop_run(u.output);
  }));
}

TEST(FurtherDescriptorsOutput, KeepOpenAfterTheLastValueLeavesTheLineOpen) {
  struct Case {
    std::string name;
    std::vector<OutputCase> statements;
    std::string out;
  };
  const std::string stop = "Stop - Program terminated.\r\n";
  const std::vector<Case> cases = {
      {"$ then a record", {{"(A,$)", {character_value(" ab")}, ""}, {"(A)", {character_value(" cd")}, ""}},
       "abcd\r\n" + stop + "\r\n"},
      {"backslash then a record",
       {{"(A,\\)", {character_value(" ab")}, ""}, {"(A)", {character_value(" cd")}, ""}},
       "abcd\r\n" + stop + "\r\n"},
      {"without $", {{"(A)", {character_value(" ab")}, ""}, {"(A)", {character_value(" cd")}, ""}},
       "ab\r\ncd\r\n" + stop + "\r\n"},
      // A $ passed between values does not keep the record open.
      {"$ between values",
       {{"(I2,$,I2)", {integer_value(1), integer_value(2)}, ""}, {"(A)", {character_value(" cd")}, ""}},
       "1 2\r\ncd\r\n" + stop + "\r\n"},
      // Only the statement's last record stays open.
      {"$ after a reversion",
       {{"(I2,$)", {integer_value(1), integer_value(2)}, ""}, {"(A)", {character_value(" cd")}, ""}},
       "1\r\n2cd\r\n" + stop + "\r\n"},
      // The $ is reached after the value through literals.
      {"$ then literal", {{"(A,$,'x')", {character_value(" ab")}, ""}, {"(A)", {character_value(" cd")}, ""}},
       "abxcd\r\n" + stop + "\r\n"},
      {"literal then $", {{"(A,'x',$)", {character_value(" ab")}, ""}, {"(A)", {character_value(" cd")}, ""}},
       "abxcd\r\n" + stop + "\r\n"},
      // A statement without values reaches the $ too.
      {"no values", {{"('+ab',$)", {}, ""}, {"(' cd')", {}, ""}}, "\rabcd\r\n" + stop + "\r\n"},
      // The stop message follows an open line directly.
      {"$ then stop", {{"(A,$)", {character_value(" ab")}, ""}}, "ab" + stop},
  };
  for (const Case& c : cases) {
    const Outcome o = write_statements(c.statements);
    EXPECT_EQ(o.status, 0) << c.name;
    EXPECT_EQ(o.out, c.out) << c.name;
  }
}

}  // namespace
}  // namespace wlm
