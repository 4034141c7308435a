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
  // Either way the groups come in ascending order of the count, never in
  // hash order. Every count of a code met is 1 or more.
  if (tallied_.empty()) tallied_.resize(static_cast<std::size_t>(kTalliedCounts));
  large_.clear();
  std::int64_t largest_tallied = 0;
  const auto take = [&](std::int64_t n) {
    if (n >= kTalliedCounts) return large_.push_back(n);
    ++tallied_[static_cast<std::size_t>(n)];
    largest_tallied = std::max(largest_tallied, n);
  };
  for (std::size_t slot : dense_met_) take(dense_[slot].*count);
  for (const auto& [code, tally] : sparse_) take(tally.*count);
  groups.clear();
  for (std::int64_t n = 1; n <= largest_tallied; ++n) {
    std::int64_t& codes = tallied_[static_cast<std::size_t>(n)];
    if (codes == 0) continue;
    groups.push_back({n, codes});
    codes = 0;
  }
  std::sort(large_.begin(), large_.end());
  for (const std::int64_t n : large_) {
    if (groups.empty() || groups.back().holding != n) groups.push_back({n, 0});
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
