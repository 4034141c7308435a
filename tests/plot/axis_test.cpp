// Nice ticks, the correlation, and fixed number text.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "plot/number_text.hpp"
#include "plot/correlation.hpp"
#include "plot/ticks.hpp"

namespace {

using wlm::plot::fixed;
using wlm::plot::nice_axis;
using wlm::plot::pearson;

TEST(NiceAxis, StepsAndTicks) {
  struct Case {
    double min, max;
    double step;
    double first, last;
    int decimals;
  };
  const std::vector<Case> cases = {
      {3.42, 7.472, 1, 4, 7, 0},      // the 25-language example's MWL
      {13, 30, 5, 15, 30, 0},         // and its SR
      {4.011, 4.722, 0.2, 4.0, 4.6, 1},  // 4.8 lies beyond the room at the end
      {0, 100, 20, 0, 100, 0},
      {-7, 3, 2, -6, 2, 0},
      {0.0012, 0.0019, 0.0002, 0.0012, 0.0018, 4},
      {100000, 900000, 200000, 200000, 800000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    const auto axis = nice_axis(c.min, c.max);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    ASSERT_FALSE(axis.ticks.empty());
    EXPECT_NEAR(axis.ticks.front(), c.first, 1e-12);
    EXPECT_NEAR(axis.ticks.back(), c.last, 1e-12);
    EXPECT_EQ(axis.decimals, c.decimals);
  }
}

// Whatever the data, the axis shows all of it with room at both ends, has
// between three and a dozen ticks inside it, and its labels are distinct.
TEST(NiceAxis, CoversTheDataWithReadableTicks) {
  const std::vector<std::pair<double, double>> ranges = {
      {4.447, 4.447}, {0, 0}, {-1e12, 1e12}, {1e12, 1e12}, {1e12 - 0.001, 1e12},
      {0.001, 0.002}, {24, 25}, {-0.5, 0.5}, {3, 3.000001}, {0, 1e-9},
  };
  for (const auto& [min, max] : ranges) {
    SCOPED_TRACE(testing::Message() << min << " .. " << max);
    const auto axis = nice_axis(min, max);
    EXPECT_LT(axis.low, min);
    EXPECT_GT(axis.high, max);
    ASSERT_GE(axis.ticks.size(), 3u);
    EXPECT_LE(axis.ticks.size(), 12u);
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
      EXPECT_GE(axis.ticks[i], axis.low);
      EXPECT_LE(axis.ticks[i], axis.high);
      if (i > 0) {
        EXPECT_NE(fixed(axis.ticks[i], axis.decimals), fixed(axis.ticks[i - 1], axis.decimals));
      }
    }
  }
}

TEST(Pearson, KnownValues) {
  EXPECT_DOUBLE_EQ(*pearson({1, 2, 3}, {2, 4, 6}), 1.0);
  EXPECT_DOUBLE_EQ(*pearson({1, 2, 3}, {6, 4, 2}), -1.0);
  // Worked by hand: deviations (-1.5, -0.5, 0.5, 1.5) and (-1, 1, -1, 1):
  // sum of products 2, sums of squares 5 and 4, r = 2 / sqrt(20).
  EXPECT_NEAR(*pearson({1, 2, 3, 4}, {1, 3, 1, 3}), 2 / std::sqrt(20.0), 1e-12);
  EXPECT_NEAR(*pearson({0, 1, 0, 1}, {0, 0, 1, 1}), 0.0, 1e-12);
}

TEST(Pearson, NotDefinedWithoutSpread) {
  EXPECT_FALSE(pearson({}, {}).has_value());
  EXPECT_FALSE(pearson({4.4}, {24}).has_value());
  EXPECT_FALSE(pearson({0.1, 0.1, 0.1}, {1, 2, 3}).has_value());
  EXPECT_FALSE(pearson({1, 2, 3}, {24, 24, 24}).has_value());
}

TEST(Fixed, DecimalsAndNoNegativeZero) {
  EXPECT_EQ(fixed(4.4466, 3), "4.447");
  EXPECT_EQ(fixed(0.3, 2), "0.30");
  EXPECT_EQ(fixed(-0.001, 2), "0.00");
  EXPECT_EQ(fixed(-0.0, 0), "0");
  EXPECT_EQ(fixed(-0.35, 2), "-0.35");
  EXPECT_EQ(fixed(1e12, 1), "1000000000000.0");
}

}  // namespace
