/*
 * Resetting empties both tables and moves the shared counter back, so new codes start just above 3
 * * nsym.
 */
#include "words/composite_codes.hpp"

namespace wlm {

void CompositeTables::reset(std::int32_t nsym) {
  pairs_.clear();
  triples_.clear();
  last_code_ = 3 * static_cast<SegmentCode>(nsym);
}

}  // namespace wlm
