#include "report/code_counts.hpp"

#include <algorithm>
#include <vector>

namespace wlm {

EntryCodeCounts::Tally& EntryCodeCounts::tally(SegmentCode code) {
  const auto slot = static_cast<std::uint64_t>(std::max<SegmentCode>(code, 0));  // codes start at 1, as SR counts them
  if (slot >= kDenseCodes) return sparse_[static_cast<SegmentCode>(slot)];
  if (slot >= dense_.size()) dense_.resize(std::min<std::size_t>(kDenseCodes, std::max<std::size_t>(2 * slot, 512)));
  Tally& t = dense_[slot];
  if (t.tokens == 0) dense_met_.push_back(slot);
  return t;
}

void EntryCodeCounts::add_entry(std::span<const SegmentCode> codes) {
  if (codes.empty()) return;
  const std::int64_t entry = entries_added_++;
  for (SegmentCode code : codes) {
    Tally& t = tally(code);
    ++t.tokens;
    if (t.last_entry == entry) continue;
    t.last_entry = entry;
    ++t.entries;
  }
}

void EntryCodeCounts::group(std::int64_t Tally::*count, std::vector<HoldingGroup>& groups) {
  // Sorted by the count, so that the groups never depend on hash order.
  sorted_.clear();
  for (std::size_t slot : dense_met_) sorted_.push_back(dense_[slot].*count);
  for (const auto& [code, tally] : sparse_) sorted_.push_back(tally.*count);
  std::sort(sorted_.begin(), sorted_.end());
  groups.clear();
  for (const std::int64_t holding : sorted_) {
    if (groups.empty() || groups.back().holding != holding) groups.push_back({holding, 0});
    ++groups.back().segments;
  }
}

void EntryCodeCounts::clear() {
  for (std::size_t slot : dense_met_) dense_[slot] = Tally{};
  dense_met_.clear();
  // Clearing a hash map costs its bucket count: after a language of very many
  // codes the map is dropped, so that the languages after it stay cheap.
  if (sparse_.bucket_count() > kKeptBuckets) {
    sparse_ = decltype(sparse_)();
  } else {
    sparse_.clear();
  }
  entries_added_ = 0;
}

}  // namespace wlm
