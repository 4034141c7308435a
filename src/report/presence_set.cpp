/*
 * Grows the table of stamps as codes need it, keeps codes past the dense limit in the hash set,
 * and clears by starting a new generation.
 */
#include "report/presence_set.hpp"

#include <algorithm>

namespace wlm {

void PresenceSet::grow(std::uint64_t slot) {
  std::uint64_t size = std::max<std::uint64_t>(2048, stamps_.size());
  while (size <= slot) size *= 2;
  stamps_.resize(size, 0);
}

void PresenceSet::add_sparse(std::int64_t code) {
  if (sparse_.insert(code).second) ++size_;
}

void PresenceSet::clear() {
  size_ = 0;
  if (!sparse_.empty()) sparse_.clear();
  // If the generation wraps to 0, it would match every slot never stamped, so all stamps are
  // zeroed and counting restarts at 1.
  if (++generation_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    generation_ = 1;
  }
}

}  // namespace wlm
