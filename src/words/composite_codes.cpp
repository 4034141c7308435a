#include "words/composite_codes.hpp"

namespace wlm {

namespace {

// Spreads the bits of a 64-bit value over the whole word, so that nearby codes
// and swapped pairs land in unrelated buckets.
std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

std::uint64_t combine(std::uint64_t seed, SegmentCode code) {
  return mix(seed ^ (static_cast<std::uint64_t>(code) + 0x9e3779b97f4a7c15ULL));
}

}  // namespace

std::size_t CompositeTables::SequenceHash::operator()(const PairKey& key) const noexcept {
  return static_cast<std::size_t>(combine(combine(2, key.first), key.second));
}

std::size_t CompositeTables::SequenceHash::operator()(const TripleKey& key) const noexcept {
  return static_cast<std::size_t>(combine(combine(combine(3, key.first), key.second), key.third));
}

void CompositeTables::reset(std::int32_t nsym) {
  pairs_.clear();
  triples_.clear();
  last_code_ = 3 * static_cast<SegmentCode>(nsym);
}

SegmentCode CompositeTables::pair(SegmentCode a, SegmentCode b) {
  const auto [slot, inserted] = pairs_.try_emplace(PairKey{a, b}, last_code_ + 1);
  if (inserted) {
    ++last_code_;
  }
  return slot->second;
}

SegmentCode CompositeTables::triple(SegmentCode a, SegmentCode b, SegmentCode c) {
  const auto [slot, inserted] = triples_.try_emplace(TripleKey{a, b, c}, last_code_ + 1);
  if (inserted) {
    ++last_code_;
  }
  return slot->second;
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
