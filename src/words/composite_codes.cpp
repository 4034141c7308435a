#include "words/composite_codes.hpp"

namespace wlm {

void CompositeTables::reset(std::int32_t nsym) {
  pairs_.clear();
  triples_.clear();
  last_code_ = 3 * static_cast<SegmentCode>(nsym);
}

SegmentCode pair_code(CompositeTables& tables, const SegmentCode* list, std::int32_t count) {
  if (list == nullptr || count < 2) {
    return 0;
  }
  return tables.pair(list[count - 2], list[count - 1]);
}

SegmentCode triple_code(CompositeTables& tables, const SegmentCode* list, std::int32_t count) {
  if (list == nullptr || count < 3) {
    return 0;
  }
  return tables.triple(list[count - 3], list[count - 2], list[count - 1]);
}

}  // namespace wlm
