// The entry and token counts of each code, grouped for the rarefaction.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "report/code_counts.hpp"

namespace wlm {
namespace {

using Entries = std::vector<std::vector<SegmentCode>>;
using Groups = std::vector<std::pair<std::int64_t, std::int64_t>>;  // holding, segments

EntryCodeCounts counts_of(const Entries& entries) {
  EntryCodeCounts counts;
  for (const auto& e : entries) counts.add_entry(e);
  return counts;
}

// `count` tokens of `code`, then the codes of `more`.
std::vector<SegmentCode> many(SegmentCode code, std::size_t count, std::vector<SegmentCode> more) {
  std::vector<SegmentCode> codes(count, code);
  codes.insert(codes.end(), more.begin(), more.end());
  return codes;
}

Groups pairs(const std::vector<HoldingGroup>& groups) {
  Groups out;
  for (const HoldingGroup& g : groups) out.emplace_back(g.holding, g.segments);
  return out;
}

TEST(EntryCodeCounts, GroupsByEntriesAndByTokens) {
  const struct {
    const char* what;
    Entries entries;
    std::int64_t distinct;
    Groups by_entries, by_tokens;
  } cases[] = {
      // 1 in all three entries, 2 in two (twice in one), 3, 4, 5 in one each.
      {"three entries", {{1, 2, 3}, {1, 4}, {1, 2, 2, 5}}, 5, {{1, 3}, {2, 1}, {3, 1}}, {{1, 3}, {3, 2}}},
      {"a code repeated in an entry", {{7, 7, 7}, {8}}, 2, {{1, 2}}, {{1, 1}, {3, 1}}},
      {"empty entries count nothing; codes below 1 are one code, as in SR",
       {{}, {0, -3}, {70000000000LL}, {}}, 2, {{1, 2}}, {{1, 1}, {2, 1}}},
      {"codes in the table and in the map", {{5000, 1}, {1, 5000, 9999999}}, 3, {{1, 1}, {2, 2}}, {{1, 1}, {2, 2}}},
      {"counts in the thousands beside small ones", {many(1, 5000, {2, 2, 2}), many(3, 5000, {})}, 3, {{1, 3}},
       {{3, 1}, {5000, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EntryCodeCounts counts = counts_of(c.entries);
    EXPECT_EQ(counts.distinct_codes(), c.distinct);
    std::vector<HoldingGroup> groups = {{99, 99}};  // replaced, not added to
    counts.group_by_entries(groups);
    EXPECT_EQ(pairs(groups), c.by_entries);
    counts.group_by_tokens(groups);
    EXPECT_EQ(pairs(groups), c.by_tokens);
  }
}

TEST(EntryCodeCounts, ClearStartsTheNextLanguage) {
  EntryCodeCounts counts = counts_of({{1, 2}, {3}, {70000000000LL}});
  counts.clear();
  counts.add_entry(std::vector<SegmentCode>{3});
  counts.add_entry(std::vector<SegmentCode>{3, 4});
  EXPECT_EQ(counts.distinct_codes(), 2);
  std::vector<HoldingGroup> groups;
  counts.group_by_entries(groups);
  EXPECT_EQ(pairs(groups), (Groups{{1, 1}, {2, 1}}));
}

// A language of very many codes must not make clearing every later language
// cost as much as clearing it did.
TEST(EntryCodeCounts, ManySmallLanguagesAfterAHugeOneStayQuick) {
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
