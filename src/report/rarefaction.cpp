#include "report/rarefaction.hpp"

#include <algorithm>

#include "limits.hpp"

namespace wlm {

RarefiedCount Rarefaction::distinct_segments(std::span<const HoldingGroup> groups, std::int64_t items,
                                             std::int64_t drawn, bool with_variance) {
  const std::size_t count = groups.size();
  if (count == 0) return {};
  absent_.assign(count, 0.0);
  if (with_variance) {
    next_partner_.resize(count);
    for (std::size_t a = 0; a < count; ++a) next_partner_[a] = a;  // a segment pairs with the others of its group too
  }
  block_.resize(kRarefactionBlock);

  // A pair of two segments of one group counts once; a pair across groups once for each two segments.
  double covariance = 0.0;  // the sum over the pairs of q(n_i + n_j) - q_i q_j
  const auto add_pair = [&](std::size_t a, std::size_t b, double both_absent) {
    const auto weight = a == b ? static_cast<double>(groups[a].segments) * static_cast<double>(groups[a].segments - 1) / 2
                               : static_cast<double>(groups[a].segments) * static_cast<double>(groups[b].segments);
    covariance += weight * (both_absent - absent_[a] * absent_[b]);
  };

  // The largest m whose q(m) is needed and may be above 0.
  const std::int64_t largest = groups.back().holding;
  std::int64_t last = std::min(with_variance ? 2 * largest : largest, items - drawn);
  const auto n = static_cast<double>(items);
  const auto k = static_cast<double>(drawn);
  double value = 1.0;  // q(from)
  std::size_t single = 0;
  for (std::int64_t from = 0; from <= last;) {
    std::int64_t to = std::min<std::int64_t>(from + static_cast<std::int64_t>(kRarefactionBlock), last + 1);
    for (std::int64_t m = from; m < to; ++m) {
      block_[static_cast<std::size_t>(m - from)] = value;
      value *= (n - k - static_cast<double>(m)) / (n - static_cast<double>(m));
      if (value == 0.0) {  // 0 from m + 1 on
        to = m + 1;
        last = m;
        break;
      }
    }
    for (; single < count && groups[single].holding < to; ++single) {
      absent_[single] = block_[static_cast<std::size_t>(groups[single].holding - from)];
    }
    if (with_variance) {
      // Each group's pairs in ascending order of their sum, those that fall in the block.
      for (std::size_t a = 0; a < count && 2 * groups[a].holding < to; ++a) {
        std::size_t& b = next_partner_[a];
        for (; b < count && groups[a].holding + groups[b].holding < to; ++b) {
          add_pair(a, b, block_[static_cast<std::size_t>(groups[a].holding + groups[b].holding - from)]);
        }
      }
    }
    from = to;
  }
  if (with_variance) {
    // The pairs past the last m: never both absent. Only segments that may
    // be absent alone add anything, and q falls as the holding grows.
    for (std::size_t a = 0; a < count && absent_[a] != 0.0; ++a) {
      for (std::size_t b = next_partner_[a]; b < count && absent_[b] != 0.0; ++b) add_pair(a, b, 0.0);
    }
  }

  RarefiedCount result;
  double spread = 0.0;
  for (std::size_t a = 0; a < count; ++a) {
    const auto segments = static_cast<double>(groups[a].segments);
    result.expected += segments * (1.0 - absent_[a]);
    spread += segments * absent_[a] * (1.0 - absent_[a]);
  }
  // Rounding may leave a variance of 0 a hair below it.
  if (with_variance) result.variance = std::max(0.0, spread + 2.0 * covariance);
  return result;
}

}  // namespace wlm
