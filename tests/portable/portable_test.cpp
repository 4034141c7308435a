// The forms the WebAssembly build falls back on, held to the standard
// library's forms where both exist: the same bits, the same text, the same
// reading, byte for byte.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "portable/bit_cast.hpp"
#include "portable/float_chars.hpp"

namespace {

using wlm::portable_detail::decimal_from_chars_by_strtod;
using wlm::portable_detail::decimal_number_end;
using wlm::portable_detail::fixed_to_chars_by_printf;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Portable, ByteCopyGivesTheSameBitsAsBitCast) {
  const float floats[] = {0.0f, -0.0f, 1.5f, -3.25e-41f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::max()};
  for (const float f : floats) {
    EXPECT_EQ((wlm::portable_detail::bit_cast_by_copy<std::uint32_t>(f)), std::bit_cast<std::uint32_t>(f));
    EXPECT_EQ(wlm::bit_cast<std::uint32_t>(f), std::bit_cast<std::uint32_t>(f));
  }
  const std::uint32_t words[] = {0u, 0x80000000u, 0x7FC00001u, 0xFFFFFFFFu};
  for (const std::uint32_t w : words) {
    EXPECT_EQ((wlm::portable_detail::bit_cast_by_copy<std::int32_t>(w)), std::bit_cast<std::int32_t>(w));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(wlm::portable_detail::bit_cast_by_copy<float>(w)), w);
  }
}

#if WLM_STANDARD_FLOAT_CHARS

struct FixedCase {
  double value;
  int decimals;
  std::size_t room;  // bytes the caller offers
};

// Ties in the binary value (0.125, 2.5), values just beside a rounding
// boundary, zeros of both signs, the largest value, infinities and NaN, and
// rooms too small for the text.
const FixedCase kFixedCases[] = {
    {0.0, 3, 64},          {-0.0, 3, 64},        {0.125, 2, 64},        {0.375, 2, 64},
    {2.5, 0, 64},          {3.5, 0, 64},         {-2.5, 0, 64},         {0.0005, 3, 64},
    {0.0015, 3, 64},       {1.0005, 3, 64},      {2.675, 2, 64},        {1e-7, 3, 64},
    {-1e-7, 3, 64},        {99.9995, 3, 64},     {12.3456789, 6, 64},   {1e21, 3, 64},
    {123456789.125, 2, 64}, {1.7976931348623157e308, 3, 400}, {1.7976931348623157e308, 3, 64},
    {kInf, 3, 64},         {-kInf, 3, 64},       {kNaN, 3, 64},         {-kNaN, 3, 64},
    {1234.5, 3, 8},        {1234.5, 3, 7},       {0.1, 17, 64},         {5e-324, 3, 64},
};

TEST(Portable, PrintfGivesTheFixedTextOfToChars) {
  for (const FixedCase& c : kFixedCases) {
    std::string standard(c.room, '#');
    std::string fallback(c.room, '#');
    const auto s = std::to_chars(standard.data(), standard.data() + c.room, c.value, std::chars_format::fixed,
                                 c.decimals);
    const auto f = fixed_to_chars_by_printf(fallback.data(), fallback.data() + c.room, c.value, c.decimals);
    SCOPED_TRACE(::testing::Message() << c.value << " with " << c.decimals << " decimals in " << c.room);
    EXPECT_EQ(f.ec, s.ec);
    EXPECT_EQ(f.ptr - fallback.data(), s.ptr - standard.data());
    if (s.ec == std::errc()) {
      EXPECT_EQ(std::string_view(fallback.data(), f.ptr), std::string_view(standard.data(), s.ptr));
    }
  }
}

// Decimal texts: plain, with a point or an exponent, cut short, rounding to
// zero, to a subnormal, overflowing, hard to round, and no number at all.
const char* const kDecimalTexts[] = {
    "0", "-0", "1.5", "0.1", "-123.456", "1.", ".5", "-.5", "1e5", "1E-5", "1e+5", "1e", "1e+", "1.5x", "12abc",
    "0.30000000000000004", "9007199254740993", "2.2250738585072011e-308", "4.9e-324", "2.4e-324", "2.5e-324",
    "1e-310", "1e-400", "1e400", "-1e400", "1.7976931348623157e308", "1.7976931348623159e308",
    "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
    "000000000000000000000000000001",
    "", "-", ".", "-.", "e5", "+1", " 1", "inf", "nan", "0x10",
};

TEST(Portable, StrtodReadsAsFromChars) {
  for (const std::string_view text : kDecimalTexts) {
    SCOPED_TRACE(::testing::Message() << '"' << text << '"');
    const char* const first = text.data();
    const char* const last = first + text.size();
    double standard = 42.0;
    double fallback = 42.0;
    double chosen = 42.0;
    const char* const end = decimal_number_end(first, last);
    const auto c = wlm::decimal_from_chars(first, last, chosen);
    if (end == first) {
      EXPECT_EQ(c.ec, std::errc::invalid_argument);
      EXPECT_EQ(c.ptr, first);
      continue;
    }
    // Over the number's extent, which is all from_chars reads of it.
    const auto s = std::from_chars(first, last, standard);
    EXPECT_EQ(s.ptr, end);
    const auto f = decimal_from_chars_by_strtod(first, end, fallback);
    EXPECT_EQ(f.ec, s.ec);
    EXPECT_EQ(f.ptr, s.ptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fallback), std::bit_cast<std::uint64_t>(standard));
    EXPECT_EQ(c.ec, s.ec);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(chosen), std::bit_cast<std::uint64_t>(standard));
  }
}

#else

TEST(Portable, PrintfGivesTheFixedTextOfToChars) { GTEST_SKIP() << "no floating-point to_chars here"; }

#endif

}  // namespace
