// The set of distinct segment codes met in one language's counted entries.
// Every code counts, however large; clearing it is O(1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

namespace wlm {

class PresenceSet {
 public:
  void add(std::int64_t code) {
    if (code < 0) code = 0;  // codes start at 1; a smaller one cannot arise
    auto slot = static_cast<std::uint64_t>(code);
    if (slot >= stamps_.size()) {
      if (slot >= kDenseLimit) return add_sparse(code);
      grow(slot);
    }
    size_ += stamps_[slot] != generation_;
    stamps_[slot] = generation_;
  }
  // Adds the codes as add does one by one, with the table's state held in
  // locals while every code has its stamp already.
  void add_all(std::span<const std::int64_t> codes) {
    const std::size_t count = codes.size();
    std::uint32_t* const stamps = stamps_.data();
    const std::uint64_t stamp_count = stamps_.size();
    const std::uint32_t generation = generation_;
    std::int64_t added = 0;
    std::size_t i = 0;
    for (; i < count; ++i) {
      const std::int64_t code = codes[i];
      const auto slot = static_cast<std::uint64_t>(code);  // a negative code fails the test below
      if (slot >= stamp_count) break;
      added += stamps[slot] != generation;
      stamps[slot] = generation;
    }
    size_ += added;
    for (; i < count; ++i) add(codes[i]);
  }
  std::int64_t size() const { return size_; }
  void clear();

 private:
  // Codes below this are flags in a table; the few above it (a run would
  // need millions of distinct composite sequences) are kept in a hash set.
  static constexpr std::uint64_t kDenseLimit = std::uint64_t{1} << 22;

  void grow(std::uint64_t slot);
  void add_sparse(std::int64_t code);

  std::unordered_set<std::int64_t> sparse_;

  std::vector<std::uint32_t> stamps_;
  std::uint32_t generation_ = 1;
  std::int64_t size_ = 0;
};

}  // namespace wlm
