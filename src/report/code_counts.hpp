// How many counted entries of a language hold each of its segment codes, and
// how many tokens of each code they hold: the counts the table's rarefaction
// and entropy are worked out from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "report/rarefaction.hpp"
#include "words/composite_codes.hpp"

namespace wlm {

class EntryCodeCounts {
 public:
  // One counted entry's codes: each token counts, and the entry counts once
  // for every code it holds.
  void add_entry(std::span<const SegmentCode> codes);

  // Distinct codes met since the last clear (the language's SR).
  std::int64_t distinct_codes() const { return static_cast<std::int64_t>(dense_met_.size() + sparse_.size()); }

  // The codes grouped by the entries that hold them, or by their tokens, in
  // ascending order of that count; the groups replace what `groups` held.
  void group_by_entries(std::vector<HoldingGroup>& groups) { group(&Tally::entries, groups); }
  void group_by_tokens(std::vector<HoldingGroup>& groups) { group(&Tally::tokens, groups); }

  void clear();

 private:
  struct Tally {
    std::int64_t entries = 0;      // counted entries holding the code
    std::int64_t tokens = 0;       // the code's segments in them
    std::int64_t last_entry = -1;  // the entry that counted it last
  };
  Tally& tally(SegmentCode code);
  void group(std::int64_t Tally::*count, std::vector<HoldingGroup>& groups);

  // Codes below kDenseCodes (every base and modified code, and the first
  // composites) are tallied in a table indexed by code, the rest in a hash
  // map; both grow with the language's distinct codes, never with its entries.
  static constexpr std::size_t kDenseCodes = 4096;
  static constexpr std::size_t kKeptBuckets = 4096;
  // Counts below this (every count of a list of a few hundred entries) are
  // grouped by tallying them by value, the few larger ones by sorting them.
  static constexpr std::int64_t kTalliedCounts = 4096;
  std::vector<Tally> dense_;
  std::vector<std::size_t> dense_met_;  // the dense codes met since the last clear
  std::unordered_map<SegmentCode, Tally> sparse_;
  std::int64_t entries_added_ = 0;
  std::vector<std::int64_t> tallied_;  // while grouping: the codes of each count below kTalliedCounts
  std::vector<std::int64_t> large_;    // while grouping: the larger counts
};

}  // namespace wlm
