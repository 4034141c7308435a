// Tests of the output field editors: I, F (with scale factor, sign mode and the
// not-a-number/infinity fields) and A.
#include "records/edit/output_editing.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace wlm {
namespace {

// Used as a minimum digit count and as a scale factor that no field can honour.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// One Iw.m case: value, width w, minimum digits m, and whether sign mode SP is on.
struct IntegerCase {
  std::int32_t value;
  std::int32_t width;
  // 0 lets a zero print as blanks only, and a negative count acts as 1.
  std::int32_t min_digits;
  bool sign_plus;
  std::string_view expected;
};

// The digits are right-justified in w. When the sign and digits need more than w characters, the
// field is w asterisks: -10000 needs six in I5. m adds leading zeros and counts toward the width,
// so 7 in I3.5 is asterisks. Under SP a plus sign precedes every value that is not negative and
// takes a column, so 5 in I1 gives "*".
TEST(IntegerOutput, Fields) {
  const IntegerCase cases[] = {
      {23, 7, 1, false, "     23"},
      {0, 7, 1, false, "      0"},
      {40, 7, 1, false, "     40"},
      {1, 2, 1, false, " 1"},
      {10, 2, 1, false, "10"},
      {100, 2, 1, false, "**"},
      {500, 5, 1, false, "  500"},
      {-100, 5, 1, false, " -100"},
      {-1000, 5, 1, false, "-1000"},
      {-10000, 5, 1, false, "*****"},
      {123456, 5, 1, false, "*****"},
      {2147483647, 7, 1, false, "*******"},
      {2147483647, 10, 1, false, "2147483647"},
      {kMinInt, 11, 1, false, "-2147483648"},
      {kMinInt, 10, 1, false, "**********"},
      {kMinInt, 13, 12, false, "-002147483648"},
      // No digits for zero: Iw.0 gives blanks only.
      {0, 4, 0, false, "    "},
      {0, 0, 0, false, ""},
      {0, 3, 2, false, " 00"},
      // Leading zeros up to m digits.
      {7, 5, 3, false, "  007"},
      {-7, 5, 3, false, " -007"},
      {-7, 4, 3, false, "-007"},
      {-7, 3, 3, false, "***"},
      {12345, 5, 3, false, "12345"},
      {7, 3, 5, false, "***"},
      {1, 5, kMaxInt, false, "*****"},
      // A minimum that was not written counts as 1.
      {0, 3, -1, false, "  0"},
      // Sign mode SP.
      {23, 7, 1, true, "    +23"},
      {0, 3, 1, true, " +0"},
      {0, 3, 0, true, "   "},
      {0, 4, 2, true, " +00"},
      {5, 1, 1, true, "*"},
      {99, 3, 1, true, "+99"},
      {-5, 3, 1, true, " -5"},
      // Zero width.
      {5, 0, 1, false, ""},
  };
  for (const IntegerCase& c : cases) {
    // Starts non-empty so each case shows that the editor replaces the field rather than appending
    // to it.
    std::string field = "left over";
    edit_integer_output(c.value, c.width, c.min_digits, c.sign_plus, field);
    EXPECT_EQ(field, c.expected) << "value " << c.value << " in I" << c.width << "."
                                 << c.min_digits << (c.sign_plus ? " SP" : "");
  }
}

// One Fw.d case with scale factor k and sign mode.
struct FixedCase {
  float value;
  std::int32_t width;
  std::int32_t digits;
  std::int32_t scale;
  bool sign_plus;
  std::string_view expected;
};

// The float's bits are printed in hex as well, because values whose decimal display looks the same
// can round differently.
void check_fixed(const FixedCase& c) {
  std::string field = "left over";
  edit_fixed_output(c.value, c.width, c.digits, c.scale, c.sign_plus, field);
  EXPECT_EQ(field, c.expected) << "value " << c.value << " (bits 0x" << std::hex
                               << std::bit_cast<std::uint32_t>(c.value) << std::dec << ") in F"
                               << c.width << "." << c.digits << " scale " << c.scale
                               << (c.sign_plus ? " SP" : "");
}

// The stored float is rounded at d digits, with a tie going away from zero. A zero integer part
// prints no digit before the point. A negative value that rounds to zero prints no minus sign.
// -99.9996 rounds to -100.000, which needs eight characters, so the F7.3 field is all asterisks.
TEST(FixedOutput, ReportFieldTable) {
  const FixedCase cases[] = {
      {4.5625f, 7, 3, 0, false, "  4.563"},  // a tie rounds away from zero
      {2.0625f, 7, 3, 0, false, "  2.063"},
      {3.5f, 7, 3, 0, false, "  3.500"},
      {1.0005f, 7, 3, 0, false, "  1.000"},  // the stored value lies below 1.0005
      {12.25f, 7, 3, 0, false, " 12.250"},
      {-12.5f, 7, 3, 0, false, "-12.500"},
      {-4.5625f, 7, 3, 0, false, " -4.563"},
      {123.4567f, 7, 3, 0, false, "123.457"},
      {9.9995f, 7, 3, 0, false, " 10.000"},  // the carry adds a leading digit
      {0.5f, 7, 3, 0, false, "   .500"},
      {0.04f, 7, 3, 0, false, "   .040"},
      {0.0005f, 7, 3, 0, false, "   .001"},  // the stored value lies above 0.0005
      {0.0f, 7, 3, 0, false, "   .000"},
      {-0.0f, 7, 3, 0, false, "   .000"},
      {-0.0004f, 7, 3, 0, false, "   .000"},
      {-0.0006f, 7, 3, 0, false, "  -.001"},
      {999.9996f, 7, 3, 0, false, "*******"},  // rounds to eight characters
      {1000.0f, 7, 3, 0, false, "*******"},
      {-99.9996f, 7, 3, 0, false, "*******"},
      {-99.9994f, 7, 3, 0, false, "-99.999"},
  };
  for (const FixedCase& c : cases) check_fixed(c);
}

// With d = 0 the point is still written, and a zero integer part prints as "0.". 0.5 rounds to 1.,
// and an empty width gives an empty field.
TEST(FixedOutput, NoFractionDigits) {
  const FixedCase cases[] = {
      {0.3f, 5, 0, 0, false, "   0."},
      {0.5f, 5, 0, 0, false, "   1."},
      {4.5625f, 5, 0, 0, false, "   5."},
      {-12.5f, 5, 0, 0, false, " -13."},
      {0.0f, 5, 0, 0, false, "   0."},
      {-0.3f, 5, 0, 0, false, "   0."},  // nothing kept: no minus sign
      {-0.03f, 5, 0, 0, false, "   0."},  // too small to show
      {-0.5f, 5, 0, 0, false, "  -1."},
      {99999.0f, 5, 0, 0, false, "*****"},
      {9999.0f, 5, 0, 0, false, "9999."},
      {0.0f, 0, 0, 0, false, ""},
  };
  for (const FixedCase& c : cases) check_fixed(c);
}

// The minus sign stays only when a nonzero digit remains after rounding: -0.04 in F3.1 gives "
// .0", while -0.06 gives "-.1".
TEST(FixedOutput, TooSmallAndNegativeRounding) {
  const FixedCase cases[] = {
      {-0.04f, 3, 1, 0, false, " .0"},
      {-0.06f, 3, 1, 0, false, "-.1"},
      {0.06f, 3, 1, 0, false, " .1"},
      {1.0e-30f, 7, 3, 0, false, "   .000"},
      {-1.0e-30f, 7, 3, 0, false, "   .000"},
      {std::numeric_limits<float>::denorm_min(), 7, 3, 0, false, "   .000"},
      {-0.00049f, 7, 3, 0, false, "   .000"},
      {0.00049f, 8, 4, 0, false, "   .0005"},
      {-0.00049f, 8, 4, 0, false, "  -.0005"},
  };
  for (const FixedCase& c : cases) check_fixed(c);
}

// Only seven significant digits of the stored value are printed, and later places are zeros.
// 16777216 rounds at its seventh digit (1677721|6) to 16777220. The largest float prints as
// 3402823 followed by zeros.
TEST(FixedOutput, AtMostSevenSignificantDigits) {
  const FixedCase cases[] = {
      // 1234.5677490234375 is the stored value.
      {1234.5678f, 12, 3, 0, false, "    1234.568"},
      {1234.5678f, 15, 5, 0, false, "     1234.56800"},
      // 0.100000001490116119384765625 is the stored value.
      {0.1f, 25, 20, 0, false, "    .10000000000000000000"},
      {16777216.0f, 12, 0, 0, false, "   16777220."},
      {9999999.0f, 12, 1, 0, false, "   9999999.0"},
      {std::numeric_limits<float>::max(), 50, 1, 0, false,
       "         340282300000000000000000000000000000000.0"},
      {-std::numeric_limits<float>::max(), 42, 1, 0, false,
       "-340282300000000000000000000000000000000.0"},
      // Subnormals are expanded exactly: 2^-149 = 1.4012984643...e-45.
      {std::numeric_limits<float>::denorm_min(), 7, 3, 45, false, "  1.401"},
      {std::numeric_limits<float>::min(), 10, 6, 38, false, "  1.175494"},
  };
  for (const FixedCase& c : cases) check_fixed(c);
}

// Without an exponent, k multiplies the printed value by 10^k: 4.5625 with k=2 gives 456.250. With
// k=3 it would need 4562.500, eight characters, so the field is asterisks. With k=-3 the value is
// 0.0045625, shown as .005. Extreme factors give asterisks or zero.
TEST(FixedOutput, ScaleFactor) {
  const FixedCase cases[] = {
      {4.5625f, 7, 3, 1, false, " 45.625"},
      {4.5625f, 7, 3, 2, false, "456.250"},
      {4.5625f, 7, 3, 3, false, "*******"},
      {4.5625f, 7, 3, -1, false, "   .456"},
      {4.5625f, 7, 3, -2, false, "   .046"},
      {4.5625f, 7, 3, -3, false, "   .005"},
      {4.5625f, 7, 3, -4, false, "   .000"},
      {-4.5625f, 7, 3, -3, false, "  -.005"},
      {-4.5625f, 7, 3, -4, false, "   .000"},
      {-4.5625f, 7, 3, -5, false, "   .000"},
      {0.0f, 7, 3, 5, false, "   .000"},
      {0.0f, 5, 0, -5, false, "   0."},
      // Extreme scale factors never overflow.
      {1.0f, 7, 3, kMaxInt, false, "*******"},
      {-1.0f, 7, 3, kMaxInt, false, "*******"},
      {std::numeric_limits<float>::max(), 7, 3, kMaxInt, false, "*******"},
      {1.0f, 7, 3, kMinInt, false, "   .000"},
      {-1.0f, 7, 3, kMinInt, false, "   .000"},
      {std::numeric_limits<float>::denorm_min(), 7, 3, kMinInt, false, "   .000"},
      {std::numeric_limits<float>::denorm_min(), 5, 0, kMinInt, false, "   0."},
  };
  for (const FixedCase& c : cases) check_fixed(c);
}

// The plus sign also precedes zero and negative values that round to zero, and it takes a column.
// So 123.4567 under SP needs eight characters in F7.3 and gives asterisks.
TEST(FixedOutput, SignPlus) {
  const FixedCase cases[] = {
      {4.5625f, 7, 3, 0, true, " +4.563"},
      {12.25f, 7, 3, 0, true, "+12.250"},
      {123.4567f, 7, 3, 0, true, "*******"},
      {0.0f, 7, 3, 0, true, "  +.000"},
      {-0.0f, 7, 3, 0, true, "  +.000"},
      {-0.0004f, 7, 3, 0, true, "  +.000"},
      {-1.0e-30f, 7, 3, 0, true, "  +.000"},
      {-12.5f, 7, 3, 0, true, "-12.500"},
      {0.3f, 5, 0, 0, true, "  +0."},
  };
  for (const FixedCase& c : cases) check_fixed(c);
}

// d = kMaxInt fits no width, so each field is asterisks whatever the scale factor or sign mode.
TEST(FixedOutput, HugeCountsGiveAsterisks) {
  const FixedCase cases[] = {
      {1.0f, 7, kMaxInt, 0, false, "*******"},
      {0.0f, 3, kMaxInt, 0, true, "***"},
      {1.0f, 7, kMaxInt, kMaxInt, false, "*******"},
      {1.0f, 7, kMaxInt, kMinInt, false, "*******"},
  };
  for (const FixedCase& c : cases) check_fixed(c);
}

// A 1000-character field: 8 blanks, "2.", then the 990 fraction digits "5" and 989 zeros.
TEST(FixedOutput, WideFields) {
  std::string field;
  edit_fixed_output(2.5f, 1000, 990, 0, false, field);
  const std::string expected = std::string(8, ' ') + "2.5" + std::string(989, '0');
  EXPECT_EQ(field, expected);

  // The same string is reused, so this result also shows the earlier contents were replaced.
  edit_fixed_output(0.0f, 100, 98, 0, false, field);
  EXPECT_EQ(field, " ." + std::string(98, '0'));
}

// Raw float bits, so exact NaN payloads and signs can be chosen.
struct SpecialCase {
  std::uint32_t bits;
  std::int32_t width;
  std::string_view expected;
};

// The text is chosen by the bits. Infinity of either sign gives 1#INF. 0xFFC00000 gives 1#IND.
// Other NaNs with the top fraction bit set give 1#QNAN, and those with it clear give 1#SNAN. The
// text is padded on the right with '.' to the width or cut at the width.
TEST(FixedOutput, NotANumberAndInfinity) {
  const SpecialCase cases[] = {
      {0x7F800000u, 7, "1#INF.."},
      {0xFF800000u, 7, "1#INF.."},
      {0x7F800000u, 5, "1#INF"},
      {0x7F800000u, 3, "1#I"},
      {0x7F800000u, 0, ""},
      {0xFFC00000u, 7, "1#IND.."},  // the value of an invalid operation
      {0xFFC00000u, 4, "1#IN"},
      {0x7FC00000u, 7, "1#QNAN."},  // positive: not the invalid-operation value
      {0xFFC00001u, 7, "1#QNAN."},
      {0x7FFFFFFFu, 6, "1#QNAN"},
      {0xFFE00000u, 10, "1#QNAN...."},
      {0x7F800001u, 7, "1#SNAN."},
      {0xFFBFFFFFu, 6, "1#SNAN"},
      {0x7FA00000u, 10, "1#SNAN...."},
      {0x7F800001u, 2, "1#"},
  };
  for (const SpecialCase& c : cases) {
    const float value = std::bit_cast<float>(c.bits);
    for (const bool sign_plus : {false, true}) {
      std::string field = "left over";
      // d=3, scale 2 and both sign modes are passed to every case, and the expected text must not
      // change with them.
      edit_fixed_output(value, c.width, 3, 2, sign_plus, field);
      EXPECT_EQ(field, c.expected) << "bits 0x" << std::hex << c.bits << std::dec << " in F"
                                   << c.width << ".3" << (sign_plus ? " SP" : "");
    }
  }
}

// One Aw case: the value, the width and the expected field.
struct CharacterCase {
  std::string_view value;
  std::int32_t width;
  std::string_view expected;
};

// A value longer than w keeps its leftmost w bytes. A shorter one is right-justified with leading
// blanks. NUL, tab and high bytes are copied as they are.
TEST(CharacterOutput, Fields) {
  using namespace std::string_view_literals;
  // The sv literals keep embedded NUL bytes in the length, which plain string literals would cut
  // off.
  const CharacterCase cases[] = {
      {"abc", 3, "abc"},
      {"abc", 2, "ab"},
      {"abc", 0, ""},
      {"abc", 5, "  abc"},
      {"a", 1, "a"},
      {"", 3, "   "},
      {"", 0, ""},
      {"a\0\tb"sv, 6, "  a\0\tb"sv},
      {"\0\0"sv, 1, "\0"sv},
      {"\xff\x80 "sv, 4, " \xff\x80 "sv},
  };
  for (const CharacterCase& c : cases) {
    std::string field = "left over";
    edit_character_output(c.value, c.width, field);
    // The message shows the length rather than the value, since values may hold unprintable bytes.
    EXPECT_EQ(field, c.expected) << "A" << c.width << " of a value of length " << c.value.size();
  }
}

}  // namespace
}  // namespace wlm
