// For the table's sr_at_min: how many counted entries of the language hold
// each of its segment codes, and the number of distinct codes expected among
// a fixed number of entries drawn from them (rarefaction).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "words/composite_codes.hpp"

namespace wlm {

// The probability that a code held by `holding` of `entries` entries is absent
// from `sample` entries drawn at random without replacement:
// C(entries - holding, sample) / C(entries, sample), as a product in double
// precision that stops at 0. 1 when holding or sample is 0 or less.
double absence_probability(std::int64_t entries, std::int64_t holding, std::int64_t sample);

class EntryCodeCounts {
 public:
  // One counted entry's codes; a code met twice in the entry counts once.
  void add_entry(std::span<const SegmentCode> codes);

  // Distinct codes met since the last clear (the language's SR).
  std::int64_t distinct_codes() const { return static_cast<std::int64_t>(dense_met_.size() + sparse_.size()); }

  // The expected number of distinct codes among `sample` of the `entries`
  // counted entries: the sum over the codes of 1 - absence_probability.
  double expected_distinct_codes(std::int64_t entries, std::int64_t sample) const;

  void clear();

 private:
  struct Tally {
    std::int64_t entries = 0;      // counted entries holding the code
    std::int64_t last_entry = -1;  // the entry that counted it last
  };
  Tally& tally(SegmentCode code);

  // Codes below kDenseCodes (every base and modified code, and the first
  // composites) are tallied in a table indexed by code, the rest in a hash
  // map; both grow with the language's distinct codes, never with its entries.
  static constexpr std::size_t kDenseCodes = 4096;
  static constexpr std::size_t kKeptBuckets = 4096;
  std::vector<Tally> dense_;
  std::vector<std::size_t> dense_met_;  // the dense codes met since the last clear
  std::unordered_map<SegmentCode, Tally> sparse_;
  std::int64_t entries_added_ = 0;
};

}  // namespace wlm
