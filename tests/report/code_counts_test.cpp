// The entry counts of each code and the rarefied number of distinct codes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "report/code_counts.hpp"

namespace wlm {
namespace {

TEST(AbsenceProbability, HandWorkedCases) {
  struct Case {
    std::int64_t entries, holding, sample;
    double expected;
  } cases[] = {
      {80, 1, 40, 0.5},                 // one entry of 80, half of them drawn
      {80, 80, 40, 0.0},                // a code in every entry is always met
      {10, 3, 10, 0.0},                 // drawing every entry meets every code
      {10, 3, 8, 0.0},                  // fewer entries without the code than drawn
      {10, 3, 7, 1.0 / 120.0},          // C(7,7) / C(10,7)
      {10, 3, 1, 0.7},                  // one entry: the share of entries without it
      {10, 2, 3, 56.0 / 120.0},         // C(8,3) / C(10,3), sample above holding
      {10, 5, 2, 10.0 / 45.0},          // C(5,2) / C(10,2)
      {10, 0, 5, 1.0},                  // a code held by no entry is never met
      {10, 4, 0, 1.0},                  // nothing drawn
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(absence_probability(c.entries, c.holding, c.sample), c.expected, 1e-12)
        << c.entries << " " << c.holding << " " << c.sample;
  }
}

// Very long lists cost no more than the code's entry count, and the result
// still matches the closed form of a code held by one entry.
TEST(AbsenceProbability, LongListsStayExactAndQuick) {
  const std::int64_t entries = 4000000000LL;
  EXPECT_NEAR(absence_probability(entries, 1, entries / 4), 0.75, 1e-12);
  EXPECT_NEAR(absence_probability(entries, 3, 2), (entries - 3.0) * (entries - 4.0) / entries / (entries - 1.0),
              1e-15);
}

using Entries = std::vector<std::vector<SegmentCode>>;

EntryCodeCounts counts_of(const Entries& entries) {
  EntryCodeCounts counts;
  for (const auto& e : entries) counts.add_entry(e);
  return counts;
}

TEST(ExpectedDistinctCodes, HandWorkedCases) {
  const Entries three = {{1, 2, 3}, {1, 4}, {1, 2, 2, 5}};
  struct Case {
    Entries entries;
    std::int64_t sample;
    double expected;
  } cases[] = {
      {three, 3, 5.0},                   // NW = k gives SR
      {three, 1, 8.0 / 3.0},             // k = 1: mean distinct codes per entry, (3 + 2 + 3) / 3
      {three, 2, 1.0 + 1.0 + 3 * (2.0 / 3.0)},  // 1 in all, 2 in two of three: met; 3, 4, 5 in one
      {{{7, 7, 7}, {8}}, 1, 1.0},         // a code repeated in an entry counts once
      {{{9}, {9}, {9}, {9}}, 2, 1.0},     // a code in every entry contributes 1
  };
  for (const Case& c : cases) {
    const EntryCodeCounts counts = counts_of(c.entries);
    EXPECT_NEAR(counts.expected_distinct_codes(static_cast<std::int64_t>(c.entries.size()), c.sample), c.expected,
                1e-12);
  }
}

TEST(ExpectedDistinctCodes, OneCodeInOneEntryOfEightyWithFortyDrawn) {
  Entries entries(80, std::vector<SegmentCode>{1});
  entries[17].push_back(2);
  const EntryCodeCounts counts = counts_of(entries);
  EXPECT_EQ(counts.distinct_codes(), 2);
  EXPECT_NEAR(counts.expected_distinct_codes(80, 40), 1.5, 1e-12);
}

TEST(ExpectedDistinctCodes, CountsTheCodesThatSrCounts) {
  // Empty entries count nothing; a negative code counts as 0, as in SR.
  const EntryCodeCounts counts = counts_of({{}, {0, -3}, {70000000000LL}, {}});
  EXPECT_EQ(counts.distinct_codes(), 2);
  EXPECT_NEAR(counts.expected_distinct_codes(2, 2), 2.0, 1e-12);
}

TEST(ExpectedDistinctCodes, ClearStartsTheNextLanguage) {
  EntryCodeCounts counts = counts_of({{1, 2}, {3}});
  counts.clear();
  counts.add_entry(std::vector<SegmentCode>{3});
  counts.add_entry(std::vector<SegmentCode>{3, 4});
  EXPECT_EQ(counts.distinct_codes(), 2);
  EXPECT_NEAR(counts.expected_distinct_codes(2, 1), 1.5, 1e-12);
}

// A language of very many codes must not make clearing every later language
// cost as much as clearing it did.
TEST(ExpectedDistinctCodes, ManySmallLanguagesAfterAHugeOneStayQuick) {
  EntryCodeCounts counts;
  std::vector<SegmentCode> entry;
  for (SegmentCode code = 1; code <= 300000; ++code) entry.push_back(code);
  counts.add_entry(entry);
  counts.clear();
  const auto start = std::chrono::steady_clock::now();
  const std::vector<SegmentCode> small = {1, 2, 3};
  for (int language = 0; language < 1000000; ++language) {
    counts.add_entry(small);
    counts.clear();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
}  // namespace wlm
