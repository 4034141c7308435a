#include "report/language_accumulator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/statistics.hpp"

namespace wlm {
namespace {

constexpr std::int64_t kMostSquares = std::numeric_limits<std::int64_t>::max();
// The longest entry whose square the sum of squares takes: floor(sqrt(2^63 - 1)).
constexpr std::int64_t kLongestSquared = 3037000499;
static_assert(kLongestSquared * kLongestSquared <= kMostSquares &&
              (kLongestSquared + 1) > kMostSquares / (kLongestSquared + 1));

}  // namespace

void LanguageAccumulator::add_square(std::int64_t length) {
  // Beyond the range of the sum (an entry of more than three billion
  // segments, or 2^63 in all) the sum stays at the highest integer, and the
  // deviation is left empty.
  if (length > kLongestSquared || square_sum_ > kMostSquares - length * length) {
    square_sum_ = kMostSquares;
    return;
  }
  square_sum_ += length * length;
}

// The standard deviation of the counted entries' lengths, with NW - 1 below
// the line. With the mean's whole part q and the rest r of the segment sum S
// (S = q NW + r), the sum of squared deviations from the mean is
// sum (x - q)^2 - r^2 / NW, and sum (x - q)^2 = sum x^2 - q^2 NW - 2 q r is
// an exact integer: no large figures cancel in floating point.
std::optional<double> LanguageAccumulator::length_deviation() const {
  if (nw_ < 2 || square_sum_ == kMostSquares) return std::nullopt;
  const std::int64_t q = segment_sum_ / nw_;
  const std::int64_t r = segment_sum_ % nw_;
  const std::int64_t from_whole_part = square_sum_ - q * q * nw_ - q * r - q * r;  // no step leaves the range
  const double rest = static_cast<double>(r) * static_cast<double>(r) / static_cast<double>(nw_);
  const double variance = (static_cast<double>(from_whole_part) - rest) / static_cast<double>(nw_ - 1);
  return std::sqrt(std::max(0.0, variance));
}

// The Shannon entropy in bits of the tokens' distribution over the codes:
// the sum of p log2(1 / p), p = n / N for a code of n of the N tokens. Every
// term is 0 or more, so a language of one code gives exactly 0.
double LanguageAccumulator::entropy(std::span<const HoldingGroup> token_groups) const {
  const auto tokens = static_cast<double>(segment_sum_);
  double bits = 0.0;
  for (const HoldingGroup& group : token_groups) {
    const auto n = static_cast<double>(group.holding);
    bits += static_cast<double>(group.segments) * (n / tokens) * std::log2(tokens / n);
  }
  return bits;
}

LanguageFigures LanguageAccumulator::figures(std::int32_t minimum_word_count, std::int64_t rarefaction_tokens) {
  LanguageFigures f;
  f.mwl = mean_word_length(segment_sum_, nw_);
  f.sr = counts_.distinct_codes();
  f.nw = nw_;
  f.loan_entries = loan_entries_;
  f.mwl_sd = length_deviation();
  f.segment_tokens = segment_sum_;

  // The common list length: the minimum word count, at least one entry.
  const std::int64_t sample = std::max<std::int32_t>(minimum_word_count, 1);
  counts_.group_by_entries(groups_);
  f.sr_at_min = rarefaction_.distinct_segments(groups_, nw_, sample, false).expected;

  counts_.group_by_tokens(groups_);
  if (segment_sum_ >= rarefaction_tokens) {
    const RarefiedCount drawn = rarefaction_.distinct_segments(groups_, segment_sum_, rarefaction_tokens, true);
    f.sr_at_tokens = drawn.expected;
    f.sr_at_tokens_sd = std::sqrt(drawn.variance);
  }
  f.entropy = entropy(groups_);
  return f;
}

void LanguageAccumulator::clear() {
  counts_.clear();
  nw_ = 0;
  segment_sum_ = 0;
  square_sum_ = 0;
  loan_entries_ = 0;
}

}  // namespace wlm
