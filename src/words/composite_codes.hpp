// Composite segment codes: a tilde joins the last two segments of an entry and
// a dollar sign the last three into one segment. Each distinct sequence gets a
// code the first time it is met anywhere in the run and keeps it for the rest
// of the run; pairs and triples draw their codes from one shared counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace wlm {

// A segment code: base, modified or composite. 64 bits so that neither the
// composite counter nor a modifier sum can overflow.
using SegmentCode = std::int64_t;

class CompositeTables {
 public:
  // Empties both tables; the first code handed out afterwards is 3 * nsym + 1.
  void reset(std::int32_t nsym);

  // The composite code of the sequence (a, b), handed out on first sight.
  SegmentCode pair(SegmentCode a, SegmentCode b);
  // The composite code of the sequence (a, b, c), handed out on first sight.
  SegmentCode triple(SegmentCode a, SegmentCode b, SegmentCode c);

  // The last composite code handed out (3 * nsym before any).
  SegmentCode last_code() const { return last_code_; }

  std::size_t pair_count() const { return pairs_.size(); }
  std::size_t triple_count() const { return triples_.size(); }

 private:
  struct PairKey {
    SegmentCode first;
    SegmentCode second;
    bool operator==(const PairKey&) const = default;
  };
  struct TripleKey {
    SegmentCode first;
    SegmentCode second;
    SegmentCode third;
    bool operator==(const TripleKey&) const = default;
  };
  struct SequenceHash {
    std::size_t operator()(const PairKey& key) const noexcept;
    std::size_t operator()(const TripleKey& key) const noexcept;
  };

  std::unordered_map<PairKey, SegmentCode, SequenceHash> pairs_;
  std::unordered_map<TripleKey, SegmentCode, SequenceHash> triples_;
  SegmentCode last_code_ = 0;
};

// The composite code of the codes in list slots count - 1 and count (1-based:
// list[count - 2], list[count - 1]). Needs count >= 2; returns 0 otherwise.
SegmentCode pair_code(CompositeTables& tables, const SegmentCode* list, std::int32_t count);

// The composite code of the codes in list slots count - 2, count - 1 and count.
// Needs count >= 3; returns 0 otherwise.
SegmentCode triple_code(CompositeTables& tables, const SegmentCode* list, std::int32_t count);

}  // namespace wlm
