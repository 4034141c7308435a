// Rarefaction: how many distinct segments a language would show among a
// fixed number of items (entries, or segment tokens) drawn at random without
// replacement from its own, and how much that number varies from draw to
// draw. It is worked out exactly from how many items hold each segment, with
// no random draws.
//
// A segment held by n of N items is absent from a draw of k of them with the
// probability q(n) = C(N - n, k) / C(N, k), and two segments held by n and m
// items are both absent with the probability q(n + m). The expected number of
// distinct segments is the sum over the segments of 1 - q(n_i); its variance
// is the sum of q_i (1 - q_i) plus twice the sum over the pairs of segments
// of q(n_i + n_j) - q_i q_j.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wlm {

// `segments` segments held by `holding` items each.
struct HoldingGroup {
  std::int64_t holding = 0;
  std::int64_t segments = 0;
};

struct RarefiedCount {
  double expected = 0.0;  // distinct segments expected in a draw
  double variance = 0.0;  // their variance from draw to draw; 0 unless asked for
};

class Rarefaction {
 public:
  // The distinct segments among `drawn` of `items` items, for segments
  // grouped by their holding in ascending order, every holding at least 1
  // and the holdings summing to at most `items`; 1 <= drawn <= items. The
  // variance is worked out only when asked for.
  //
  // q(n) is a product of ratios, taken for n = 1, 2, ... in turn, each from
  // the one before: q(n + 1) = q(n) (N - k - n) / (N - n). Only the values up
  // to the largest holding (the largest sum of two, for the variance) are
  // taken, none past N - k, where q is 0, and none past the point where the
  // product has run down to 0; they are taken a block at a time
  // (kRarefactionBlock values). So the work is at most N steps, plus one step
  // for each pair of groups for the variance, and the memory stays the same
  // whatever N.
  RarefiedCount distinct_segments(std::span<const HoldingGroup> groups, std::int64_t items, std::int64_t drawn,
                                  bool with_variance);

 private:
  std::vector<double> absent_;              // q of each group
  std::vector<std::size_t> next_partner_;   // for the variance: each group's next pair, by index
  std::vector<double> block_;               // q(m) for the m of the block at hand
};

}  // namespace wlm
