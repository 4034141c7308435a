// Composite segment codes: a tilde joins the last two segments of an entry and
// a dollar sign the last three into one segment. Each distinct sequence gets a
// code the first time it is met anywhere in the run and keeps it for the rest
// of the run; pairs and triples draw their codes from one shared counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <vector>

namespace wlm {

// How a composite code is looked up: handed out on first sight, or only
// taken when the sequence has one already (0 when it has none yet).
enum class CodeLookup { HandOut, KnownOnly };

// A segment code: base, modified or composite. 64 bits so that neither the
// composite counter nor a modifier sum can overflow.
using SegmentCode = std::int64_t;

// An open-addressing table from a sequence of N segment codes to its
// composite code; no fixed size, lookups without allocation.
template <std::size_t N>
class SequenceTable {
 public:
  using Key = std::array<SegmentCode, N>;

  void clear() {
    slots_.assign(kInitialSlots, Slot{});
    size_ = 0;
  }
  std::size_t size() const { return size_; }

  // The code of the sequence; `next` is stored and returned for a new one,
  // which the caller learns from `inserted`.
  SegmentCode find_or_insert(const Key& key, SegmentCode next, bool& inserted) {
    if (slots_.empty()) clear();
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.code == 0) {
        if (2 * (size_ + 1) > slots_.size()) {
          grow();
          return find_or_insert(key, next, inserted);
        }
        slot.key = key;
        slot.code = next;
        ++size_;
        inserted = true;
        return next;
      }
      if (same_key(slot.key, key)) {
        inserted = false;
        return slot.code;
      }
    }
  }

  // The code of the sequence, or 0 when it has none yet.
  SegmentCode find(const Key& key) const {
    if (slots_.empty()) return 0;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.code == 0 || same_key(slot.key, key)) return slot.code;
    }
  }

 private:
  // Composite codes are never 0, so 0 marks an empty slot.
  struct Slot {
    Key key{};
    SegmentCode code = 0;
  };
  static constexpr std::size_t kInitialSlots = 1024;

  static bool same_key(const Key& a, const Key& b) {
    for (std::size_t i = 0; i < N; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  static std::size_t hash(const Key& key) {
    std::uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (SegmentCode c : key) h = (h ^ static_cast<std::uint64_t>(c)) * 0xbf58476d1ce4e5b9ULL;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.code == 0) continue;
      std::size_t i = hash(s.key) & mask;
      while (slots_[i].code != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

class CompositeTables {
 public:
  // Empties both tables; the first code handed out afterwards is 3 * nsym + 1.
  void reset(std::int32_t nsym);

  // The composite code of the sequence (a, b).
  template <CodeLookup how = CodeLookup::HandOut>
  SegmentCode pair(SegmentCode a, SegmentCode b) {
    return lookup<how>(pairs_, {a, b});
  }

  // The composite code of the sequence (a, b, c).
  template <CodeLookup how = CodeLookup::HandOut>
  SegmentCode triple(SegmentCode a, SegmentCode b, SegmentCode c) {
    return lookup<how>(triples_, {a, b, c});
  }

  // The last composite code handed out (3 * nsym before any).
  SegmentCode last_code() const { return last_code_; }

  std::size_t pair_count() const { return pairs_.size(); }
  std::size_t triple_count() const { return triples_.size(); }

 private:
  template <CodeLookup how, std::size_t N>
  SegmentCode lookup(SequenceTable<N>& table, const typename SequenceTable<N>::Key& key) {
    if constexpr (how == CodeLookup::KnownOnly) {
      return table.find(key);
    } else {
      bool inserted = false;
      const SegmentCode code = table.find_or_insert(key, last_code_ + 1, inserted);
      if (inserted) ++last_code_;
      return code;
    }
  }

  SequenceTable<2> pairs_;
  SequenceTable<3> triples_;
  SegmentCode last_code_ = 0;
};

// The composite code of the last two of the codes list[0..count):
// list[count - 2], list[count - 1]. Needs count >= 2; returns 0 otherwise.
template <CodeLookup how = CodeLookup::HandOut>
SegmentCode pair_code(CompositeTables& tables, const SegmentCode* list, std::int32_t count) {
  if (list == nullptr || count < 2) return 0;
  return tables.pair<how>(list[count - 2], list[count - 1]);
}

// The composite code of the last three of the codes list[0..count).
// Needs count >= 3; returns 0 otherwise.
template <CodeLookup how = CodeLookup::HandOut>
SegmentCode triple_code(CompositeTables& tables, const SegmentCode* list, std::int32_t count) {
  if (list == nullptr || count < 3) return 0;
  return tables.triple<how>(list[count - 3], list[count - 2], list[count - 1]);
}

}  // namespace wlm
