#include "report/code_counts.hpp"

#include <algorithm>
#include <vector>

namespace wlm {

double absence_probability(std::int64_t entries, std::int64_t holding, std::int64_t sample) {
  if (holding <= 0 || sample <= 0) return 1.0;
  // Every draw of `sample` entries meets one of the `holding` ones.
  if (holding > entries - sample) return 0.0;
  // C(N - n, k) / C(N, k) is the product of (N - n - i) / (N - i) for i below
  // k, and equally of (N - k - j) / (N - j) for j below n: the shorter of the
  // two is taken, so that the work never exceeds the code's entry count.
  const std::int64_t factors = std::min(sample, holding);
  const std::int64_t taken = sample + holding - factors;  // the other of the two
  const auto n = static_cast<double>(entries);
  const auto other = static_cast<double>(taken);
  double product = 1.0;
  for (std::int64_t i = 0; i < factors && product != 0.0; ++i) {
    const auto step = static_cast<double>(i);
    product *= (n - other - step) / (n - step);
  }
  return product;
}

EntryCodeCounts::Tally& EntryCodeCounts::tally(SegmentCode code) {
  const auto slot = static_cast<std::uint64_t>(std::max<SegmentCode>(code, 0));  // codes start at 1, as SR counts them
  if (slot >= kDenseCodes) return sparse_[static_cast<SegmentCode>(slot)];
  if (slot >= dense_.size()) dense_.resize(std::min<std::size_t>(kDenseCodes, std::max<std::size_t>(2 * slot, 512)));
  Tally& t = dense_[slot];
  if (t.entries == 0) dense_met_.push_back(slot);
  return t;
}

void EntryCodeCounts::add_entry(std::span<const SegmentCode> codes) {
  if (codes.empty()) return;
  const std::int64_t entry = entries_added_++;
  for (SegmentCode code : codes) {
    Tally& t = tally(code);
    if (t.last_entry == entry) continue;
    t.last_entry = entry;
    ++t.entries;
  }
}

double EntryCodeCounts::expected_distinct_codes(std::int64_t entries, std::int64_t sample) const {
  // Codes held by equally many entries contribute equally: the sum runs over
  // the entry counts in ascending order, so it never depends on hash order.
  std::vector<std::int64_t> holdings;
  holdings.reserve(dense_met_.size() + sparse_.size());
  for (std::size_t slot : dense_met_) holdings.push_back(dense_[slot].entries);
  for (const auto& [code, tally] : sparse_) holdings.push_back(tally.entries);
  std::sort(holdings.begin(), holdings.end());
  double sum = 0.0;
  for (std::size_t i = 0; i < holdings.size();) {
    std::size_t j = i;
    while (j < holdings.size() && holdings[j] == holdings[i]) ++j;
    sum += static_cast<double>(j - i) * (1.0 - absence_probability(entries, holdings[i], sample));
    i = j;
  }
  return sum;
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
