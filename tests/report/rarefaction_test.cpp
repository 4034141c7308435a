// The rarefied number of distinct segments and its standard deviation: hand-
// worked cases, every draw of small collections counted out, and long
// collections against products taken straight from the formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "limits.hpp"
#include "report/rarefaction.hpp"

namespace wlm {
namespace {

using Holdings = std::vector<std::int64_t>;  // the items of each segment

std::vector<HoldingGroup> groups_of(Holdings holdings) {
  std::sort(holdings.begin(), holdings.end());
  std::vector<HoldingGroup> groups;
  for (const std::int64_t h : holdings) {
    if (groups.empty() || groups.back().holding != h) groups.push_back({h, 0});
    ++groups.back().segments;
  }
  return groups;
}

std::int64_t sum(const Holdings& holdings) {
  std::int64_t n = 0;
  for (const std::int64_t h : holdings) n += h;
  return n;
}

RarefiedCount rarefied(const Holdings& holdings, std::int64_t items, std::int64_t drawn) {
  Rarefaction rarefaction;
  return rarefaction.distinct_segments(groups_of(holdings), items, drawn, true);
}

// One segment held by `holding` of `items`: 1 - C(N - n, k) / C(N, k).
TEST(Rarefaction, OneSegmentHandWorked) {
  struct Case {
    std::int64_t items, holding, drawn;
    double absent;
  } cases[] = {
      {80, 1, 40, 0.5},          // one item of 80, half of them drawn
      {80, 80, 40, 0.0},         // a segment in every item is always met
      {10, 3, 10, 0.0},          // drawing every item meets every segment
      {10, 3, 8, 0.0},           // fewer items without it than drawn
      {10, 3, 7, 1.0 / 120.0},   // C(7,7) / C(10,7)
      {10, 3, 1, 0.7},           // one item: the share of items without it
      {10, 2, 3, 56.0 / 120.0},  // C(8,3) / C(10,3)
      {10, 5, 2, 10.0 / 45.0},   // C(5,2) / C(10,2)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " " + std::to_string(c.holding) + " " + std::to_string(c.drawn));
    const RarefiedCount r = rarefied({c.holding}, c.items, c.drawn);
    EXPECT_NEAR(r.expected, 1.0 - c.absent, 1e-12);
    EXPECT_NEAR(r.variance, c.absent * (1.0 - c.absent), 1e-12);  // a present-or-absent count
  }
}

TEST(Rarefaction, NothingToCount) {
  Rarefaction rarefaction;
  const RarefiedCount r = rarefaction.distinct_segments({}, 10, 5, true);
  EXPECT_EQ(r.expected, 0.0);
  EXPECT_EQ(r.variance, 0.0);
}

// Very long collections cost no more than the holdings ask for, and match the
// closed form of small holdings.
TEST(Rarefaction, LongCollectionsStayExactAndQuick) {
  const std::int64_t items = 4000000000LL;
  EXPECT_NEAR(rarefied({1}, items, items / 4).expected, 0.25, 1e-12);
  EXPECT_NEAR(rarefied({3}, items, 2).expected, 1.0 - (items - 3.0) * (items - 4.0) / items / (items - 1.0), 1e-15);
}

// The number of distinct segments in every draw of `drawn` of the items
// (each item a segment), counted out: the mean and the variance over all
// C(N, k) draws, each equally likely.
RarefiedCount counted_out(const Holdings& holdings, std::int64_t drawn) {
  std::vector<int> items;
  for (std::size_t s = 0; s < holdings.size(); ++s) items.insert(items.end(), holdings[s], static_cast<int>(s));
  const std::size_t n = items.size();
  std::vector<bool> chosen(n, false);
  std::fill(chosen.begin(), chosen.begin() + drawn, true);
  double total = 0.0;
  double squares = 0.0;
  double draws = 0.0;
  do {
    std::set<int> met;
    for (std::size_t i = 0; i < n; ++i) {
      if (chosen[i]) met.insert(items[i]);
    }
    const auto distinct = static_cast<double>(met.size());
    total += distinct;
    squares += distinct * distinct;
    ++draws;
  } while (std::prev_permutation(chosen.begin(), chosen.end()));
  const double mean = total / draws;
  return {mean, squares / draws - mean * mean};
}

TEST(Rarefaction, AgreesWithEveryDrawCountedOut) {
  std::vector<Holdings> collections = {
      {1, 1, 1, 1, 1, 1},  // all segments different
      {7},                 // one segment repeated
      {5, 3, 1, 1, 2},
      {2, 2, 2, 2},
      {6, 1},
      {3, 3, 1, 1, 1, 1, 2},
  };
  // And a few more, drawn with a fixed sequence of numbers.
  std::uint64_t state = 12345;
  const auto next = [&state](std::uint64_t below) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (state >> 33) % below;
  };
  for (int more = 0; more < 12; ++more) {
    Holdings h;
    const std::uint64_t segments = 1 + next(6);
    for (std::uint64_t s = 0; s < segments; ++s) h.push_back(static_cast<std::int64_t>(1 + next(4)));
    collections.push_back(h);
  }
  for (const Holdings& holdings : collections) {
    const std::int64_t n = sum(holdings);
    if (n > 16) continue;
    for (std::int64_t drawn = 1; drawn <= n; ++drawn) {
      SCOPED_TRACE("N " + std::to_string(n) + ", k " + std::to_string(drawn) + ", segments " +
                   std::to_string(holdings.size()));
      const RarefiedCount exact = counted_out(holdings, drawn);
      const RarefiedCount r = rarefied(holdings, n, drawn);
      EXPECT_NEAR(r.expected, exact.expected, 1e-12);
      EXPECT_NEAR(std::sqrt(r.variance), std::sqrt(std::max(0.0, exact.variance)), 1e-6);
      EXPECT_GE(r.variance, 0.0);
      if (drawn == n) {
        EXPECT_EQ(r.expected, static_cast<double>(holdings.size())) << "every item drawn shows every segment";
        EXPECT_EQ(r.variance, 0.0);
      }
    }
  }
}

// q(m) = C(N - m, k) / C(N, k) as the product of k factors, in long double,
// without the walk.
long double absent(std::int64_t items, std::int64_t drawn, std::int64_t m) {
  if (m > items - drawn) return 0.0L;
  long double q = 1.0L;
  for (std::int64_t i = 0; i < drawn && q != 0.0L; ++i) {
    q *= static_cast<long double>(items - m - i) / static_cast<long double>(items - i);
  }
  return q;
}

// The expectation and the variance straight from the formula, pair by pair.
RarefiedCount by_the_formula(const Holdings& holdings, std::int64_t items, std::int64_t drawn) {
  long double expected = 0.0L;
  long double variance = 0.0L;
  for (std::size_t i = 0; i < holdings.size(); ++i) {
    const long double qi = absent(items, drawn, holdings[i]);
    expected += 1.0L - qi;
    variance += qi * (1.0L - qi);
    for (std::size_t j = i + 1; j < holdings.size(); ++j) {
      variance += 2.0L * (absent(items, drawn, holdings[i] + holdings[j]) - qi * absent(items, drawn, holdings[j]));
    }
  }
  return {static_cast<double>(expected), static_cast<double>(variance)};
}

// Holdings well past one block of the walk, and draws that leave the
// products at 0 early (drawn near N) or let them run down to 0 (a large share drawn).
TEST(Rarefaction, LongCollectionsAgreeWithTheFormula) {
  Holdings holdings;
  for (std::int64_t s = 1; s <= 40; ++s) holdings.push_back(s * s * 7 + (s % 3));
  holdings.push_back(1);
  holdings.push_back(1);
  holdings.push_back(9000);
  const std::int64_t n = sum(holdings);
  ASSERT_GT(2 * 9000, static_cast<std::int64_t>(kRarefactionBlock) * 4);
  for (const std::int64_t drawn : {std::int64_t{1}, std::int64_t{60}, std::int64_t{100}, std::int64_t{2000},
                                   n / 2, n - 5000, n - 1, n}) {
    SCOPED_TRACE("N " + std::to_string(n) + ", k " + std::to_string(drawn));
    const RarefiedCount r = rarefied(holdings, n, drawn);
    const RarefiedCount f = by_the_formula(holdings, n, drawn);
    EXPECT_NEAR(r.expected, f.expected, 1e-9 * f.expected);
    // Rounding leaves a variance of 0 (one token drawn, or all) a hair above
    // it: far below what three decimals of its square root show.
    EXPECT_NEAR(r.variance, f.variance, 1e-10 + 1e-9 * f.variance);
  }
}

// A language of fifty million tokens in a thousand segments, with up to a
// million tokens drawn, is worked out in well under a second.
TEST(Rarefaction, AHugeLanguageIsQuick) {
  Holdings holdings;
  for (std::int64_t s = 1; s <= 1000; ++s) holdings.push_back(s * 100);
  const std::int64_t n = sum(holdings);  // 50,050,000
  const auto start = std::chrono::steady_clock::now();
  for (const std::int64_t drawn : {std::int64_t{100}, std::int64_t{10000}, kMaxRarefactionTokens}) {
    const RarefiedCount r = rarefied(holdings, n, drawn);
    EXPECT_GT(r.expected, 0.0);
    EXPECT_LE(r.expected, 1000.0);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace wlm
