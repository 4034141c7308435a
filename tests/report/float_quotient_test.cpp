// MWL as the float nearest to the exact quotient of the segment sum and NW.
#include "report/float_quotient.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace wlm {
namespace {

constexpr std::uint64_t k2To24 = std::uint64_t{1} << 24;

// The mean as a language's line showed it while the sum was a float: exact as
// long as the sum stays within 2^24, divided in double precision and rounded
// to float.
float float_sum_mean(std::uint64_t sum, std::uint64_t nw) {
  const float float_sum = static_cast<float>(sum);
  return static_cast<float>(static_cast<double>(float_sum) / static_cast<double>(nw));
}

TEST(NearestFloatQuotient, SameAsTheFloatSumUpTo2To24) {
  const struct {
    std::uint64_t sum, nw;
  } cases[] = {
      {7, 2},       {1, 1},        {2, 3},       {10, 3},      {398, 1},     {1, 3},
      {k2To24, 1},  {k2To24, 3},   {k2To24, 7},  {k2To24 - 1, 3}, {k2To24, k2To24}, {k2To24 - 1, k2To24 - 2},
      {12345678, 4115226},  // just above 3
      {0, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearest_float_quotient(c.sum, c.nw), float_sum_mean(c.sum, c.nw)) << c.sum << " / " << c.nw;
  }
  std::mt19937_64 random(24);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t nw = 1 + random() % (i % 2 == 0 ? 1000 : 5000000);
    const std::uint64_t sum = nw + random() % (k2To24 - nw + 1);  // every entry has a segment
    ASSERT_EQ(nearest_float_quotient(sum, nw), float_sum_mean(sum, nw)) << sum << " / " << nw;
  }
}

TEST(NearestFloatQuotient, ExactPast2To24) {
  constexpr std::uint64_t k2To35 = std::uint64_t{1} << 35;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const struct {
    std::uint64_t sum, nw;
    float mean;
  } cases[] = {
      {22500000, 7500000, 3.0f},  // 7.5 million entries of three segments
      {3 * 4000000000ULL + 1, 4000000000ULL, 3.0f},
      {k2To24 + 1, 1, 16777216.0f},  // halfway: to the even neighbour
      {k2To24 + 3, 1, 16777220.0f},
      {2 * k2To24 + 3, 2, 16777218.0f},  // 16777217.5
      // Halfway between 8388608 and 8388609, and a hair above or below it:
      // rounding the quotient in double precision first would give the tie.
      {(k2To24 + 1) * k2To35, 2 * k2To35, 8388608.0f},
      {(k2To24 + 1) * k2To35 + 1, 2 * k2To35, 8388609.0f},
      {(k2To24 + 1) * k2To35 - 1, 2 * k2To35, 8388608.0f},
      {(k2To24 + 3) * k2To35, 2 * k2To35, 8388610.0f},
      // The ends of the range.
      {kMax, 1, 18446744073709551616.0f},
      {kMax, kMax, 1.0f},
      {kMax - 1, kMax, 1.0f},
      {1, kMax, 5.42101086e-20f},  // 2^-64
      {kMax / 3, kMax, 0.333333343f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nearest_float_quotient(c.sum, c.nw), c.mean) << c.sum << " / " << c.nw;
  }
}

}  // namespace
}  // namespace wlm
