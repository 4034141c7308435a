// Format control: the walk through a parsed format that meets each item of a
// statement with its data edit descriptor. Input and output share it; the
// side (a record being read or built) provides the moves, record ends and
// literals, as the concept FormatSide says.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>

#include "limits.hpp"
#include "records/notation/field_edit.hpp"
#include "records/notation/format.hpp"

namespace wlm {

// Where a side stands: enough to tell whether one more pass of a group that
// only moves would change anything.
struct MoveState {
  std::int64_t position = 0;
  std::int64_t pending = 0;
  bool moved_back = false;
  bool operator==(const MoveState&) const = default;
};

// Tc for a side at `position` with a `pending` move: a column to the left is
// gone to at once (returns true); otherwise the distance to it becomes the
// pending move.
inline bool tab_to_column(std::int64_t& position, std::int64_t& pending, std::int64_t column) {
  const std::int64_t target = column - 1;
  if (target >= position) {
    pending = target - position;
    return false;
  }
  position = target;
  pending = 0;
  return true;
}

// A record being read or built, as format control sees it. fail must not
// return (it ends the run).
template <class S>
concept FormatSide = requires(S side, const S& seen, std::int64_t n, std::string_view text, FailureCode code) {
  side.move_right(n);
  side.tab_to(n);
  side.move_left(n);
  side.record_end();
  side.literal(text);
  side.keep_open();
  side.drop_pending_move();
  side.add_pending_move(n);
  side.fail(code, text);
  { seen.move_state() } -> std::same_as<MoveState>;
};

template <FormatSide Side>
class FormatControl {
 public:
  FormatControl(const ParsedFormat& format, Side& side) : format_(format), side_(side) {}

  // Walks to the data edit descriptor for the next item, performing the
  // items on the way.
  FieldEdit next(ItemType type) {
    if (repeat_left_ > 0) return take(format_.items[index_]);
    for (;;) {
      const FormatItem& item = format_.items[index_];
      switch (item.kind) {
        case ItemKind::Data:
          if (item.count > 0) {
            repeat_left_ = item.count;
            return take(item);
          }
          ++index_;
          break;
        case ItemKind::FinalParen:
          if (!format_.reversion_has_edit) {
            side_.fail(type_mismatch_code(type), "no edit descriptor for the item");
          }
          side_.record_end();
          depth_ = 0;
          index_ = format_.reversion_index;
          break;
        case ItemKind::Colon:
        case ItemKind::KeepOpen:
          ++index_;
          break;
        default:
          perform(item);
          break;
      }
    }
  }

  // The end of the statement: goes on until a data edit descriptor, a colon
  // or the final parenthesis, then drops a pending move.
  void finish() {
    while (repeat_left_ == 0) {
      const FormatItem& item = format_.items[index_];
      if (item.kind == ItemKind::Data) {
        if (item.count > 0) break;
        ++index_;
      } else if (item.kind == ItemKind::Colon || item.kind == ItemKind::FinalParen) {
        break;
      } else if (item.kind == ItemKind::KeepOpen) {
        side_.keep_open();
        ++index_;
      } else {
        perform(item);
      }
    }
    side_.drop_pending_move();
  }

 private:
  FieldEdit take(const FormatItem& item) {
    if (--repeat_left_ == 0) ++index_;
    return FieldEdit{item.edit, blank_zero_, sign_plus_, scale_};
  }

  // Every item but Data, FinalParen, Colon and KeepOpen.
  void perform(const FormatItem& item) {
    switch (item.kind) {
      case ItemKind::MoveRight: side_.move_right(item.count); break;
      case ItemKind::TabTo: side_.tab_to(item.count); break;
      case ItemKind::MoveLeft: side_.move_left(item.count); break;
      case ItemKind::ScaleFactor: scale_ = item.count; break;
      case ItemKind::SignMode: sign_plus_ = item.sign_plus; break;
      case ItemKind::BlankMode: blank_zero_ = item.blank_zero; break;
      case ItemKind::RecordEnd:
        for (std::int32_t i = 0; i < item.count; ++i) side_.record_end();
        break;
      case ItemKind::Literal: side_.literal(format_.literal(item)); break;
      case ItemKind::GroupStart:
        if (depth_ < static_cast<int>(groups_.size())) {
          Group& g = groups_[depth_++];
          g = Group{index_, item.count > 1 ? item.count - 1 : 0};
          g.only_moves = item.only_moves;
          if (g.only_moves) g.moves_forward_only = moves_forward_only(index_ + 1, item.partner);
        }
        break;
      case ItemKind::GroupEnd:
        if (depth_ > 0) {
          Group& g = groups_[depth_ - 1];
          if (g.passes_left > 0 && !(g.only_moves && rest_of_passes_skipped(g))) {
            --g.passes_left;
            index_ = g.start + 1;
            return;
          }
          --depth_;
        }
        break;
      case ItemKind::Fault: side_.fail(item.fault, failure_text(item.fault)); break;
      default: break;
    }
    ++index_;
  }

  struct PassState {
    MoveState move;
    bool blank_zero = false;
    bool sign_plus = false;
    std::int32_t scale = 0;
    bool operator==(const PassState&) const = default;
  };

  struct Group {
    std::uint32_t start = 0;
    std::int32_t passes_left = 0;
    bool only_moves = false;          // the group takes no item, ends no record, places no literal
    bool moves_forward_only = false;  // ... and holds no T or TL
    int passes_seen = 0;
    PassState last{};                 // the state after the pass before
    std::int64_t last_growth = 0;     // how much that pass added to the pending move
  };

  bool moves_forward_only(std::uint32_t from, std::uint32_t to) const {
    for (std::uint32_t i = from; i < to && i < format_.items.size(); ++i) {
      ItemKind k = format_.items[i].kind;
      if (k == ItemKind::TabTo || k == ItemKind::MoveLeft) return false;
    }
    return true;
  }

  // A group that only moves may be repeated two thousand million times. Once
  // a pass leaves everything as it was, the passes left change nothing; once
  // passes of a group without T or TL add the same amount to the pending
  // move, the passes left add that amount each.
  bool rest_of_passes_skipped(Group& g) {
    PassState now{side_.move_state(), blank_zero_, sign_plus_, scale_};
    if (g.passes_seen > 0) {
      if (now == g.last) return true;
      PassState same_but_pending = now;
      same_but_pending.move.pending = g.last.move.pending;
      std::int64_t growth = now.move.pending - g.last.move.pending;
      if (g.moves_forward_only && same_but_pending == g.last && g.passes_seen > 1 && growth == g.last_growth &&
          growth > 0) {
        side_.add_pending_move(growth > kMaxFormatNumber * kMaxFormatNumber / g.passes_left
                                   ? kMaxFormatNumber * kMaxFormatNumber
                                   : growth * g.passes_left);
        return true;
      }
      g.last_growth = growth;
    }
    g.last = now;
    ++g.passes_seen;
    return false;
  }

  const ParsedFormat& format_;
  Side& side_;
  std::uint32_t index_ = 0;
  std::int64_t repeat_left_ = 0;
  std::array<Group, kMaxGroupDepth + 1> groups_{};
  int depth_ = 0;
  bool blank_zero_ = false;
  bool sign_plus_ = false;
  std::int32_t scale_ = 0;
};

}  // namespace wlm
