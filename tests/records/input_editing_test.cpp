/*
 * Checks the input field editors against tables of field text and expected results. Each integer,
 * radix and real case passes the field and the blank mode; real cases also pass the implied digit
 * count and the scale factor. The editor returns a failure code and a value. The value is compared
 * only when the expected code is None, so a failing case fixes which failure wins when a field
 * breaks several rules. Character cases check copying and blank filling into a prefilled buffer.
 */
#include "records/edit/input_editing.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace wlm {
namespace {

// BN drops the blanks of a field, so "  1 2 " reads as 12.
constexpr bool BN = false;
// BZ ignores blanks before the first digit and reads each later blank as a zero, so "  1 2 " reads
// as 1020 and "  - 1 2" as -102.
constexpr bool BZ = true;

// kMin has no positive counterpart, so "-2147483648" fits while "2147483648" fails with F6100.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One decimal or radix integer case. The value is checked only when code is None.
struct IntegerCase {
  std::string field;
  bool blank_zero;
  FailureCode code;
  std::int32_t value;
};

// A tab counts as a blank ("1\t2" under BZ gives 102). A field that is empty, all blank or only a
// sign gives 0. A sign after a digit, a second sign, a point, a letter or a NUL byte gives F6101.
// "99999999999x" also gives F6101 rather than F6100, so the form of the whole field is judged
// before its range.
TEST(IntegerInput, BlanksSignsAndDecimalValues) {
  const std::vector<IntegerCase> cases = {
      {"  1 2 ", BN, FailureCode::None, 12},
      {"  1 2 ", BZ, FailureCode::None, 1020},
      {"  12", BN, FailureCode::None, 12},
      {"  12", BZ, FailureCode::None, 12},
      {"\t7", BN, FailureCode::None, 7},
      {"1\t2", BZ, FailureCode::None, 102},
      {"  - 12", BN, FailureCode::None, -12},
      {"  - 12", BZ, FailureCode::None, -12},
      {"  - 1 2", BZ, FailureCode::None, -102},
      {"+42", BN, FailureCode::None, 42},
      {"000042", BN, FailureCode::None, 42},
      {"0 0 5", BZ, FailureCode::None, 5},
      {"     -", BN, FailureCode::None, 0},
      {"+", BN, FailureCode::None, 0},
      {"      ", BN, FailureCode::None, 0},
      {"      ", BZ, FailureCode::None, 0},
      {"", BN, FailureCode::None, 0},
      {"-2147483648", BN, FailureCode::None, kMin},
      {"- 2147483648", BN, FailureCode::None, kMin},
      {"002147483647", BN, FailureCode::None, kMax},
      {"-2147483647", BN, FailureCode::None, -kMax},
      {"2147483648", BN, FailureCode::F6100, 0},
      {"+2147483648", BN, FailureCode::F6100, 0},
      {"-2147483649", BN, FailureCode::F6100, 0},
      {"-02147483648", BN, FailureCode::F6100, 0},
      {"214748365 ", BZ, FailureCode::F6100, 0},
      {"12-   ", BN, FailureCode::F6101, 0},
      {"+-5", BN, FailureCode::F6101, 0},
      {"--5", BN, FailureCode::F6101, 0},
      {"1.5", BN, FailureCode::F6101, 0},
      {"12a", BN, FailureCode::F6101, 0},
      {"99999999999x", BN, FailureCode::F6101, 0},
      {std::string("1\0" "2", 3), BN, FailureCode::F6101, 0},
  };
  // The field is printed between quotes so that its blanks show when a case fails.
  for (const auto& c : cases) {
    const IntegerInput got = edit_integer_input(c.field, c.blank_zero);
    EXPECT_EQ(got.code, c.code) << '"' << c.field << "\" BZ=" << c.blank_zero;
    if (c.code == FailureCode::None) {
      EXPECT_EQ(got.value, c.value) << '"' << c.field << '"';
    }
  }
}

// A radix field is an optional sign, an optional base of 2 to 36, a '#', then digits of that base
// in either case. With no base the cases read hexadecimal, so "#ff" is 255, and "36#zZ" is
// 35*36+35 = 1295. The digits make a 32-bit pattern, so "#FFFFFFFF" gives -1. A minus sign negates
// that pattern, which is why "-#80000000" stays kMin. "16#" and "-#" hold no digits and give 0.
TEST(IntegerInput, RadixFormAndTheOrderOfItsFailures) {
  const std::vector<IntegerCase> cases = {
      {"16#FF", BN, FailureCode::None, 255},
      {"#ff", BN, FailureCode::None, 255},
      {"-2#101", BN, FailureCode::None, -5},
      {"+8#17", BN, FailureCode::None, 15},
      {"36#zZ", BN, FailureCode::None, 1295},
      {"0016#10", BN, FailureCode::None, 16},
      {"2#1 1", BZ, FailureCode::None, 5},
      {"16# F", BZ, FailureCode::None, 15},
      {"16#", BN, FailureCode::None, 0},
      {"-#", BN, FailureCode::None, 0},
      {"#FFFFFFFF", BN, FailureCode::None, -1},
      {"#80000000", BN, FailureCode::None, kMin},
      {"-#80000000", BN, FailureCode::None, kMin},
      {"-#7FFFFFFF", BN, FailureCode::None, -kMax},
      {"10#2147483647", BN, FailureCode::None, kMax},
      // The base is judged first, at the '#'.
      {"37#1", BN, FailureCode::F6303, 0},
      {"1#1", BN, FailureCode::F6303, 0},
      {"-0#1", BN, FailureCode::F6303, 0},
      {"1#2#3", BN, FailureCode::F6303, 0},
      {"99999999999#1", BN, FailureCode::F6303, 0},
      // Then the digits, left to right.
      {"16#F#G", BN, FailureCode::F6302, 0},
      {"16#G#F", BN, FailureCode::F6101, 0},
      {"8#8", BN, FailureCode::F6101, 0},
      {"2#-1", BN, FailureCode::F6101, 0},
      {"16#FFFFFFFFFFFFFFFFFFFFFF#", BN, FailureCode::F6302, 0},
      {"16#FFFFFFFFFFFFFFFFFFFFFFZ", BN, FailureCode::F6101, 0},
      // The value limits only after the whole field.
      {"#100000000", BN, FailureCode::F6100, 0},
      {"-#100000000", BN, FailureCode::F6100, 0},
      {"10#2147483648", BN, FailureCode::F6100, 0},
      {"-10#2147483648", BN, FailureCode::F6100, 0},
      {"16#FFFFFFFFFFFFFFFFFFFFFFFF", BN, FailureCode::F6100, 0},
  };
  // The same checking loop as the decimal cases: the value only matters when no failure is
  // expected.
  for (const auto& c : cases) {
    const IntegerInput got = edit_integer_input(c.field, c.blank_zero);
    EXPECT_EQ(got.code, c.code) << '"' << c.field << "\" BZ=" << c.blank_zero;
    if (c.code == FailureCode::None) {
      EXPECT_EQ(got.value, c.value) << '"' << c.field << '"';
    }
  }
}

// Accumulating 100000 digits must stop growing once the value is past the limit rather than wrap,
// so both huge fields give F6100. The field's length alone is no limit: 99999 leading zeros before
// a 7 still give 7.
TEST(IntegerInput, VeryLongFieldsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(edit_integer_input(std::string(100000, '9'), BN).code, FailureCode::F6100);
  EXPECT_EQ(edit_integer_input("#" + std::string(100000, 'f'), BN).code, FailureCode::F6100);
  const IntegerInput zeros = edit_integer_input(std::string(99999, '0') + "7", BN);
  EXPECT_EQ(zeros.code, FailureCode::None);
  EXPECT_EQ(zeros.value, 7);
}

// The expected result is a 32-bit pattern, because Z, O and B fields fill bits rather than give a
// signed number.
struct RadixCase {
  EditKind kind;
  std::string field;
  bool blank_zero;
  FailureCode code;
  // Compared as unsigned, so 0xFFFFFFFF stands for the bits of -1.
  std::uint32_t pattern;
};

// Z, O and B fields take digits only. A sign or any other character fails with F6510 under Z,
// F6802 under O and F6801 under B. When the digits hold more than 32 bits only the low 32 remain.
// Octal "1000000000000" is a 1 followed by 36 zero bits and leaves 0, and "123456789" keeps
// 0x23456789. Blanks follow the blank mode: " 1 2" is 0x12 under BN and 0x102 under BZ.
TEST(RadixInput, HexOctalAndBinaryNumerals) {
  const std::vector<RadixCase> cases = {
      {EditKind::Z, "00ff", BN, FailureCode::None, 0xFFu},
      {EditKind::Z, "00FF", BN, FailureCode::None, 0xFFu},
      {EditKind::Z, "00fg", BN, FailureCode::F6510, 0},
      {EditKind::Z, "123456789", BN, FailureCode::None, 0x23456789u},
      {EditKind::Z, "FFFFFFFF", BN, FailureCode::None, 0xFFFFFFFFu},
      {EditKind::Z, "80000000", BN, FailureCode::None, 0x80000000u},
      {EditKind::Z, "", BN, FailureCode::None, 0},
      {EditKind::Z, "    ", BZ, FailureCode::None, 0},
      {EditKind::Z, " 1 2", BN, FailureCode::None, 0x12u},
      {EditKind::Z, " 1 2", BZ, FailureCode::None, 0x102u},
      {EditKind::Z, "-1", BN, FailureCode::F6510, 0},
      {EditKind::Z, "+1", BN, FailureCode::F6510, 0},
      {EditKind::Z, std::string("1\0", 2), BN, FailureCode::F6510, 0},
      {EditKind::O, "17", BN, FailureCode::None, 15u},
      {EditKind::O, "37777777777", BN, FailureCode::None, 0xFFFFFFFFu},
      {EditKind::O, "777777777777", BN, FailureCode::None, 0xFFFFFFFFu},
      {EditKind::O, "1000000000000", BN, FailureCode::None, 0u},
      {EditKind::O, "8", BN, FailureCode::F6802, 0},
      {EditKind::O, "7a", BN, FailureCode::F6802, 0},
      {EditKind::B, "101", BN, FailureCode::None, 5u},
      {EditKind::B, std::string(33, '1'), BN, FailureCode::None, 0xFFFFFFFFu},
      {EditKind::B, "1" + std::string(32, '0'), BN, FailureCode::None, 0u},
      {EditKind::B, "1" + std::string(31, '0'), BN, FailureCode::None, 0x80000000u},
      {EditKind::B, "2", BN, FailureCode::F6801, 0},
      {EditKind::B, "-1", BN, FailureCode::F6801, 0},
      // A bad digit counts even where it stands among the digits that are cut off.
      {EditKind::Z, "G" + std::string(20, '0'), BN, FailureCode::F6510, 0},
  };
  // The editor takes the kind as its third argument, after the field and the blank mode.
  for (const auto& c : cases) {
    const IntegerInput got = edit_radix_input(c.field, c.blank_zero, c.kind);
    EXPECT_EQ(got.code, c.code) << '"' << c.field << '"';
    if (c.code == FailureCode::None) {
      EXPECT_EQ(static_cast<std::uint32_t>(got.value), c.pattern) << '"' << c.field << '"';
    }
  }
}

// One real-field case. The value is compared bit for bit when code is None.
struct RealCase {
  std::string field;
  bool blank_zero;
  // Implied fraction digits: with no point in the field, the last `digits` digits are the
  // fraction, so "1234" with 2 is 12.34. A point in the field overrides it.
  std::int32_t digits;
  // Scale factor: without an exponent in the field the value is divided by 10 to this power, so
  // "1234" with d=2 and k=1 gives 1.234. An exponent in the field cancels it.
  std::int32_t scale;
  FailureCode code;
  float value;
};

// Fields longer than 60 characters are cut in the failure message so the 100000-character cases
// stay readable.
void check_real_cases(const std::vector<RealCase>& cases) {
  for (const auto& c : cases) {
    const RealInput got = edit_real_input(c.field, c.blank_zero, c.digits, c.scale);
    const std::string shown = c.field.size() > 60 ? c.field.substr(0, 60) + "..." : c.field;
    EXPECT_EQ(got.code, c.code) << '"' << shown << "\" d=" << c.digits << " k=" << c.scale;
    if (c.code == FailureCode::None) {
      // Compared bit for bit, so that the sign of a zero counts too.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got.value), std::bit_cast<std::uint32_t>(c.value))
          << '"' << shown << "\" gave " << got.value << ", expected " << c.value;
    }
  }
}

// The exponent letter may be E, e, D or d, or left out when a signed exponent follows the
// mantissa, so "15-1" is 1.5. A field with no mantissa digits gives zero, whatever its exponent.
TEST(RealInput, FormsOfTheNumber) {
  check_real_cases({
      {"      -400.5", BN, 0, 0, FailureCode::None, -400.5f},
      {"         123", BN, 0, 0, FailureCode::None, 123.0f},
      {"1.5E2", BN, 0, 0, FailureCode::None, 150.0f},
      {"1.5D2", BN, 0, 0, FailureCode::None, 150.0f},
      {"1.5e2", BN, 0, 0, FailureCode::None, 150.0f},
      {"1.5d+2", BN, 0, 0, FailureCode::None, 150.0f},
      {"1.5+2", BN, 0, 0, FailureCode::None, 150.0f},
      {"15-1", BN, 0, 0, FailureCode::None, 1.5f},
      {"+.5E-1", BN, 0, 0, FailureCode::None, 0.05f},
      {"5.", BN, 0, 0, FailureCode::None, 5.0f},
      {"0.1", BN, 0, 0, FailureCode::None, 0.1f},
      {"1 e 2 3", BN, 0, 0, FailureCode::None, 1e23f},
      {"            ", BN, 0, 0, FailureCode::None, 0.0f},
      {"", BN, 0, 0, FailureCode::None, 0.0f},
      {"1", BN, 0, 0, FailureCode::None, 1.0f},
      {".", BN, 0, 0, FailureCode::None, 0.0f},
      {"+.", BN, 0, 0, FailureCode::None, 0.0f},
      {".E5", BN, 0, 0, FailureCode::None, 0.0f},
      {"E5", BN, 0, 0, FailureCode::None, 0.0f},
      {"+", BN, 0, 0, FailureCode::None, 0.0f},
      // A minus sign keeps its zero negative.
      {"-", BN, 0, 0, FailureCode::None, -0.0f},
      {"-.", BN, 0, 0, FailureCode::None, -0.0f},
      {"-E5", BN, 0, 0, FailureCode::None, -0.0f},
      {"-0", BN, 0, 0, FailureCode::None, -0.0f},
      // A sign directly followed by digits is an exponent, also with no mantissa.
      {"--1", BN, 0, 0, FailureCode::None, -0.0f},
      {"-1e-5000", BN, 0, 0, FailureCode::None, -0.0f},
  });
}

// Each of these fields breaks the form and gives F6103. Examples are a second point, a point or a
// second letter after the exponent, an exponent letter or sign with no digits after it, a trailing
// letter, and a NUL byte.
TEST(RealInput, CharactersOutsideTheForm) {
  check_real_cases({
      {"12A", BN, 0, 0, FailureCode::F6103, 0},
      {"1.5Q2", BN, 0, 0, FailureCode::F6103, 0},
      {"1..5", BN, 0, 0, FailureCode::F6103, 0},
      {"1.5.", BN, 0, 0, FailureCode::F6103, 0},
      {"1--2", BN, 0, 0, FailureCode::F6103, 0},
      {"1-", BN, 0, 0, FailureCode::F6103, 0},
      {"1+", BN, 0, 0, FailureCode::F6103, 0},
      {"1E", BN, 0, 0, FailureCode::F6103, 0},
      {"1E+", BN, 0, 0, FailureCode::F6103, 0},
      {"E", BN, 0, 0, FailureCode::F6103, 0},
      {"1E2.0", BN, 0, 0, FailureCode::F6103, 0},
      {"1E2E3", BN, 0, 0, FailureCode::F6103, 0},
      {"1E2x", BN, 0, 0, FailureCode::F6103, 0},
      {"1E+-2", BN, 0, 0, FailureCode::F6103, 0},
      {"1+2+3", BN, 0, 0, FailureCode::F6103, 0},
      {std::string("1\0", 2), BN, 0, 0, FailureCode::F6103, 0},
      // The form is judged before the value's range.
      {"1e5201x", BN, 0, 0, FailureCode::F6103, 0},
      {"9e99.", BN, 0, 0, FailureCode::F6103, 0},
  });
}

// d and k are combined into one power of ten without overflow. For "1" with d=kMax and k=kMin, the
// total is 10^(-2147483647+2147483648) = 10. k=kMin alone asks for 10^2147483648 and gives F6102.
// k=-38 still fits a float (1e38), while k=-39 gives F6104.
TEST(RealInput, ImpliedDecimalsAndScaleFactor) {
  check_real_cases({
      {"1234", BN, 2, 0, FailureCode::None, 12.34f},
      {"  12 34", BN, 2, 0, FailureCode::None, 12.34f},
      {"12.34", BN, 3, 0, FailureCode::None, 12.34f},
      {"1234.", BN, 2, 0, FailureCode::None, 1234.0f},
      {"12", BN, 5, 0, FailureCode::None, 0.00012f},
      {"1234", BN, 2, 1, FailureCode::None, 1.234f},
      {"1234", BN, 0, -2, FailureCode::None, 123400.0f},
      {"12.34", BN, 0, 2, FailureCode::None, 0.1234f},
      // With an exponent the scale factor has no effect; d still places the point.
      {"1234E1", BN, 2, 5, FailureCode::None, 123.4f},
      {"12.34+1", BN, 0, -3, FailureCode::None, 123.4f},
      {"1", BN, kMax, 0, FailureCode::None, 0.0f},
      {"1", BN, kMax, kMin, FailureCode::None, 10.0f},
      {"1", BN, 0, kMin, FailureCode::F6102, 0},
      {"1", BN, 0, kMax, FailureCode::None, 0.0f},
      {"1", BN, 0, -38, FailureCode::None, 1e38f},
      {"1", BN, 0, -39, FailureCode::F6104, 0},
  });
}

// Under BZ the trailing blanks of a mantissa are zeros: "  1  " is 100 but 1 under BN. After D, d
// or an exponent that starts with its sign, a blank is also a zero digit of the exponent. So
// "1.5D1 " is 1.5e10, and "1.5D " has exponent 0 and gives 1.5. An E or e with only blanks after
// it gives F6103.
TEST(RealInput, BlankZeroModeAndTheExponentLetter) {
  check_real_cases({
      {"1 2", BZ, 0, 0, FailureCode::None, 102.0f},
      {"  1  ", BZ, 0, 0, FailureCode::None, 100.0f},
      {"  1  ", BN, 0, 0, FailureCode::None, 1.0f},
      {"1 .5", BZ, 0, 0, FailureCode::None, 10.5f},
      {"1 E1", BZ, 0, 0, FailureCode::None, 100.0f},
      {"1234  ", BZ, 2, 0, FailureCode::None, 1234.0f},
      {"1234  ", BZ, 0, 0, FailureCode::None, 123400.0f},
      // After a kept E or e the blanks are ignored ...
      {"1.5E 2", BZ, 0, 0, FailureCode::None, 150.0f},
      {"1.5E2 ", BZ, 0, 0, FailureCode::None, 150.0f},
      {"1.5e1  ", BZ, 0, 0, FailureCode::None, 15.0f},
      {"1.5E+1 ", BZ, 0, 0, FailureCode::None, 15.0f},
      {"1.5E ", BZ, 0, 0, FailureCode::F6103, 0},
      // ... but after D or d, or after a sign-only exponent, they are zeros.
      {"1.5D1 ", BZ, 0, 0, FailureCode::None, 1.5e10f},
      {"1.5d1 ", BZ, 0, 0, FailureCode::None, 1.5e10f},
      {"1.5D ", BZ, 0, 0, FailureCode::None, 1.5f},
      {"1.5+1 ", BZ, 0, 0, FailureCode::None, 1.5e10f},
      {"1.5D1 ", BN, 0, 0, FailureCode::None, 15.0f},
  });
}

// F6102 is expected when the exact value exceeds the largest 64-bit value, or when the exponent is
// above 5200 even with a zero mantissa ("0e5201"). F6104 is expected when the value fits 64 bits
// but is above the largest float once rounded. Negative exponents never fail: "1e-5201" just gives
// 0.
TEST(RealInput, RangeLimits) {
  // The largest 64-bit floating-point value, all its digits.
  const std::string double_max =
      "17976931348623157081452742373170435679807056752584499659891747680315726078002853876"
      "05895586327668781715404589535143824642343213268894641827684675467035375169860499105"
      "76551282076245490090389328944075868508455133942304583236903222948165808559332123348"
      "274797826204144723168738177180919299881250404026184124858368";
  // Checks the digit string's length, so that a shortened copy cannot make the boundary cases pass
  // for the wrong reason.
  ASSERT_EQ(double_max.size(), 309u);
  // Expected result for fields that round down onto the largest float.
  const float flt_max = std::numeric_limits<float>::max();
  check_real_cases({
      {"1e5201", BN, 0, 0, FailureCode::F6102, 0},
      {"1e+5201", BN, 0, 0, FailureCode::F6102, 0},
      {"0e5201", BN, 0, 0, FailureCode::F6102, 0},
      {"1e5200", BN, 0, 0, FailureCode::F6102, 0},
      {"1e309", BN, 0, 0, FailureCode::F6102, 0},
      {"1e" + std::string(300, '9'), BN, 0, 0, FailureCode::F6102, 0},
      {"0e5200", BN, 0, 0, FailureCode::None, 0.0f},
      {"1e-5201", BN, 0, 0, FailureCode::None, 0.0f},
      {"1e-5000", BN, 0, 0, FailureCode::None, 0.0f},
      {"1e-" + std::string(300, '9'), BN, 0, 0, FailureCode::None, 0.0f},
      {"1e-" + std::string(300, '0') + "5", BN, 0, 0, FailureCode::None, 1e-5f},
      {"." + double_max + "e309", BN, 0, 0, FailureCode::F6104, 0},
      {"." + double_max + "1e309", BN, 0, 0, FailureCode::F6102, 0},
      {double_max + "1", BN, 1, 0, FailureCode::F6102, 0},
      {"1.7976931348623157e308", BN, 0, 0, FailureCode::F6104, 0},
      {"1e308", BN, 0, 0, FailureCode::F6104, 0},
      {"-1e308", BN, 0, 0, FailureCode::F6104, 0},
      {"3.402823466385289e38", BN, 0, 0, FailureCode::None, flt_max},
      {"-3.402823466385289e38", BN, 0, 0, FailureCode::None, -flt_max},
      {"3.4028234663852890000e38", BN, 0, 0, FailureCode::None, flt_max},
      {"3.4028234e38", BN, 0, 0, FailureCode::None, flt_max},
      {"3.4028234663852891e38", BN, 0, 0, FailureCode::F6104, 0},
      {"3.4028235e38", BN, 0, 0, FailureCode::F6104, 0},
      {"3.40282347e38", BN, 0, 0, FailureCode::F6104, 0},
      {"1e39", BN, 0, 0, FailureCode::F6104, 0},
  });
}

// The exact decimal value is rounded once to a float, ties to even. 16777217 is 2^24+1, halfway
// between 16777216 and 16777218, so it goes to 16777216. Any later nonzero digit, even after 300
// zeros, breaks the tie upward. The same holds at the bottom: exactly half the smallest subnormal
// rounds to 0, while one and a half times it rounds to twice it.
TEST(RealInput, RoundsOnceToTheNearestFloatTiesToEven) {
  // The smallest positive subnormal float.
  const float denorm = std::numeric_limits<float>::denorm_min();
  // Half the smallest subnormal, and one and a half times it, exactly.
  const std::string half_denorm =
      "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300"
      "743319094181060791015625e-46";
  const std::string three_half_denorm =
      "2.10194769648722560638559437493487419692039291281477365763560242583468662402879090"
      "2229957282543182373046875e-45";
  // The exact half plus a 1 in a far digit, so it lies just above the midpoint and must round up
  // to denorm.
  const std::string half_denorm_and_more =
      "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300"
      "7433190941810607910156250000000000000000000000000000000000000000000000001e-46";
  check_real_cases({
      {"16777217", BN, 0, 0, FailureCode::None, 16777216.0f},
      {"16777219", BN, 0, 0, FailureCode::None, 16777220.0f},
      {"16777218.5", BN, 0, 0, FailureCode::None, 16777218.0f},
      // A value a hair off a float midpoint: rounding through a 64-bit value
      // first would land on the midpoint and pick the even neighbour.
      {"16777217.0000000001", BN, 0, 0, FailureCode::None, 16777218.0f},
      {"16777216.9999999999", BN, 0, 0, FailureCode::None, 16777216.0f},
      {"16777217." + std::string(300, '0') + "1", BN, 0, 0, FailureCode::None, 16777218.0f},
      {"16777217." + std::string(300, '0'), BN, 0, 0, FailureCode::None, 16777216.0f},
      {"16777216" + std::string(400, '9'), BN, 400, 0, FailureCode::None, 16777216.0f},
      {"1.1754943508222875079687365372222456778186655567720875215087517062784172594547271728"
       "515625e-38",
       BN, 0, 0, FailureCode::None, std::numeric_limits<float>::min()},
      {"1.401298464324817e-45", BN, 0, 0, FailureCode::None, denorm},
      {"1e-45", BN, 0, 0, FailureCode::None, denorm},
      {"7e-46", BN, 0, 0, FailureCode::None, 0.0f},
      {half_denorm, BN, 0, 0, FailureCode::None, 0.0f},
      {half_denorm_and_more, BN, 0, 0, FailureCode::None, denorm},
      {three_half_denorm, BN, 0, 0, FailureCode::None, 2 * denorm},
      {"-" + half_denorm_and_more, BN, 0, 0, FailureCode::None, -denorm},
  });
}

// Fields of 100000 characters are read exactly. "1" with 99999 zeros and d=99999 is 1, and "."
// with 99998 zeros then "1" underflows to 0 without failing. 50000 threes before the point exceed
// the 64-bit range and give F6102.
TEST(RealInput, LongFields) {
  // Field length for every case here.
  const std::size_t n = 100000;
  check_real_cases({
      {"1" + std::string(n - 1, '0'), BN, static_cast<std::int32_t>(n - 1), 0,
       FailureCode::None, 1.0f},
      {"1" + std::string(n - 10, '0') + "E-99990", BN, 0, 0, FailureCode::None, 1.0f},
      {"." + std::string(n - 2, '0') + "1", BN, 0, 0, FailureCode::None, 0.0f},
      {std::string(n, '9'), BN, 0, 0, FailureCode::F6102, 0},
      {std::string(n - 1, ' ') + "5", BZ, 0, 0, FailureCode::None, 5.0f},
      {"5" + std::string(n - 1, ' '), BN, 0, 0, FailureCode::None, 5.0f},
      {std::string(n / 2, '3') + "." + std::string(n / 2 - 1, '3'), BN, 0, 0,
       FailureCode::F6102, 0},
      {"." + std::string(n - 1, '3'), BN, 0, 0, FailureCode::None, 1.0f / 3.0f},
  });
}

// taken is the field's bytes, length is the size of the character item to fill.
struct CharacterCase {
  std::string taken;
  std::size_t length;
  std::string expected;
};

// The taken bytes are copied unchanged, tab, comma, NUL, 0xFF and 0x1A included, and the rest of
// the item is filled with blanks.
TEST(CharacterInput, CopiesBytesAndFillsWithBlanks) {
  const std::vector<CharacterCase> cases = {
      {"abc", 3, "abc"},
      {"ab", 3, "ab "},
      {"", 3, "   "},
      {"x", 1, "x"},
      {std::string("\t,\0", 3), 4, std::string("\t,\0 ", 4)},
      {"\xff\x1a", 2, "\xff\x1a"},
  };
  for (const auto& c : cases) {
    // Prefilled with '#' so that any byte the editor leaves unwritten shows in the result.
    std::string item(c.length, '#');
    edit_character_input(c.taken, item.data(), item.size());
    EXPECT_EQ(item, c.expected);
  }
}

}  // namespace
}  // namespace wlm
