// Input statements: format control over the current input record.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "portable/bit_cast.hpp"
#include "records/edit/field_messages.hpp"
#include "records/edit/input_editing.hpp"
#include "records/notation/format_control.hpp"
#include "records/statements/formatted_io.hpp"

namespace wlm {
namespace {

constexpr unsigned char kCtrlZ = 26;

std::int64_t saturated_add(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
    return std::numeric_limits<std::int64_t>::max();
  }
  return a + b;
}

// The record being read. Every character taken from the stream is kept, so
// that a move to the left can read it again.
class InputSide {
 public:
  // `taken`: characters of the record already taken from the stream.
  InputSide(InputUnit& in, std::string_view taken) : in_(in), seen_(in.kept_characters()) { seen_.assign(taken); }

  void move_right(std::int64_t n) { pending_ = saturated_add(pending_, n); }

  void tab_to(std::int64_t column) {
    if (tab_to_column(position_, pending_, column)) moved_back_ = true;
  }

  void move_left(std::int64_t n) {
    std::int64_t target = std::max<std::int64_t>(0, saturated_add(position_, pending_) - n);
    pending_ = 0;
    moved_back_ = true;
    if (target < position_) {
      position_ = target;
    } else {
      while (position_ < target && char_at_position() != kEndOfRecord) ++position_;
    }
  }

  void record_end() {
    in_.end_input_record();
    seen_.clear();
    record_ended_ = false;
    position_ = 0;
    pending_ = 0;
  }

  void literal(std::string_view) { fail(FailureCode::F6509, "a literal in an input format"); }
  void keep_open() {}
  void drop_pending_move() { pending_ = 0; }
  void add_pending_move(std::int64_t n) { pending_ = saturated_add(pending_, n); }
  MoveState move_state() const { return MoveState{position_, pending_, moved_back_}; }

  [[noreturn]] void fail(FailureCode code, std::string_view what) {
    fail_run(code, StatementKind::Read,
             std::string(what) + " in line " + std::to_string(in_.input_record_number()));
  }

  [[noreturn]] void fail_field(FailureCode code) {
    fail_run(code, StatementKind::Read,
             field_message(code, in_.input_record_number(), field_start_ + 1,
                           std::max(position_, field_start_ + 1), field_));
  }

  // Reads the k-th destination of the item.
  void read_item(const FieldEdit& e, const InputItem& item, std::int32_t k);

  std::int64_t item_record() const { return item_record_; }

 private:
  int char_at_position() {
    if (position_ < static_cast<std::int64_t>(seen_.size())) {
      return static_cast<unsigned char>(seen_[static_cast<std::size_t>(position_)]);
    }
    if (record_ended_) return kEndOfRecord;
    int c = in_.next_input_char();
    if (c == kEndOfRecord) {
      record_ended_ = true;
    } else {
      seen_.push_back(static_cast<char>(c));
    }
    return c;
  }

  void begin_field() {
    while (pending_ > 0 && char_at_position() != kEndOfRecord) {
      ++position_;
      --pending_;
    }
    pending_ = 0;
    field_start_ = position_;
    field_.clear();
    item_record_ = in_.input_record_number();
  }

  // A numeric field: at most `width` characters, ended early by the end of
  // the record or by a comma (which is taken). After a move to the left the
  // field always spans its width; the comma then only ends the value.
  void take_numeric(std::int64_t width) {
    begin_field();
    bool value_ended = false;
    for (std::int64_t k = 0; k < width; ++k) {
      int c = char_at_position();
      if (c == kEndOfRecord) break;
      ++position_;
      if (c == kCtrlZ) fail_field(FailureCode::F6501);
      if (value_ended) continue;
      if (c == ',') {
        if (!moved_back_) break;
        value_ended = true;
        continue;
      }
      field_.push_back(static_cast<char>(c));
    }
  }

  // A character field of `width` for an item of `length`: the first
  // width - length characters are passed over.
  void take_characters(std::int64_t width, std::int64_t length) {
    begin_field();
    for (std::int64_t skip = width - length; skip > 0; --skip) {
      if (char_at_position() == kEndOfRecord) return;
      ++position_;
    }
    for (std::int64_t k = std::min(width, length); k > 0; --k) {
      int c = char_at_position();
      if (c == kEndOfRecord) return;
      ++position_;
      field_.push_back(static_cast<char>(c));
    }
  }

  // The number of data bytes from where the next field would start to the
  // end of the record; nothing is taken.
  std::int32_t remaining_characters() {
    while (!record_ended_) {
      std::int64_t saved = position_;
      position_ = static_cast<std::int64_t>(seen_.size());
      char_at_position();
      position_ = saved;
    }
    std::int64_t left = static_cast<std::int64_t>(seen_.size()) - saturated_add(position_, pending_);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max()));
  }

  void store_integer(const IntegerInput& r, std::int32_t& target) {
    if (r.code != FailureCode::None) fail_field(r.code);
    target = r.value;
  }

  InputUnit& in_;
  std::string& seen_;  // the unit's, so that it keeps its capacity
  std::string field_;
  std::int64_t position_ = 0;
  std::int64_t pending_ = 0;
  std::int64_t field_start_ = 0;
  std::int64_t item_record_ = 0;
  bool moved_back_ = false;
  bool record_ended_ = false;
};

std::int64_t radix_default_width(EditKind kind) {
  switch (kind) {
    case EditKind::Z: return 8;
    case EditKind::O: return 12;
    default: return 32;
  }
}

void InputSide::read_item(const FieldEdit& e, const InputItem& item, std::int32_t k) {
  const ItemType type = item.type;
  DataEdit d = e.edit;
  if (d.kind == EditKind::G) {
    // G takes its editing from the item it meets.
    if (type == ItemType::Integer) d.kind = EditKind::I;
    if (type == ItemType::Real) d.kind = EditKind::F;
    if (type == ItemType::Character) {
      d.kind = EditKind::A;
      d.has_width = true;
    }
  }
  const std::int64_t w = d.width;
  switch (d.kind) {
    case EditKind::I:
      if (type == ItemType::Character) fail(FailureCode::F6205, "a character item meets I");
      take_numeric(w);
      if (type == ItemType::Real) fail_field(FailureCode::F6206);
      store_integer(edit_integer_input(field_, e.blank_zero), item.integers[k]);
      return;
    case EditKind::F:
    case EditKind::D:
    case EditKind::E:
    case EditKind::ES:
    case EditKind::EN:
    case EditKind::G: {
      if (type == ItemType::Integer) fail(FailureCode::F6207, "an integer item meets a real edit descriptor");
      if (type == ItemType::Character) fail(FailureCode::F6205, "a character item meets a real edit descriptor");
      take_numeric(w);
      RealInput r = edit_real_input(field_, e.blank_zero, d.digits, e.scale);
      if (r.code != FailureCode::None) fail_field(r.code);
      item.reals[k] = r.value;
      return;
    }
    case EditKind::A: {
      if (type == ItemType::Real) fail(FailureCode::F6206, "a real item meets A");
      std::int64_t item_length = type == ItemType::Integer ? 4 : item.length;
      take_characters(d.has_width ? w : item_length, item_length);
      if (type == ItemType::Integer) {
        // the first character goes to the lowest-order byte
        unsigned char bytes[4];
        edit_character_input(field_, reinterpret_cast<char*>(bytes), 4);
        std::uint32_t v = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                          (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
        item.integers[k] = static_cast<std::int32_t>(v);
      } else {
        edit_character_input(field_, reinterpret_cast<char*>(item.character_item(k)),
                             static_cast<std::size_t>(item.length));
      }
      return;
    }
    case EditKind::L:
      if (type == ItemType::Integer) fail(FailureCode::F6207, "an integer item meets L");
      if (type == ItemType::Character) fail(FailureCode::F6205, "a character item meets L");
      take_numeric(w);
      fail_field(FailureCode::F6206);
    case EditKind::Z:
    case EditKind::O:
    case EditKind::B:
      if (type == ItemType::Real) fail(FailureCode::F6206, "a real item meets a radix edit descriptor");
      if (type == ItemType::Character) fail(FailureCode::F6205, "a character item meets a radix edit descriptor");
      take_numeric(d.has_width ? w : radix_default_width(d.kind));
      store_integer(edit_radix_input(field_, e.blank_zero, d.kind), item.integers[k]);
      return;
    case EditKind::Q:
      if (type == ItemType::Real) fail(FailureCode::F6206, "a real item meets Q");
      if (type == ItemType::Character) fail(FailureCode::F6205, "a character item meets Q");
      item_record_ = in_.input_record_number();
      item.integers[k] = remaining_characters();
      return;
  }
}

// The line buffer's layout, one repeated A1 (or A), over single characters:
// they are copied straight from the record.
bool is_character_columns(const PlainPlan& plan, std::span<const InputItem> items) {
  std::int64_t total = 0;
  for (const InputItem& item : items) {
    if (item.type != ItemType::Character || item.length != 1) return false;
    total += item.count;
  }
  return total > 0 && total <= plan.character_columns;
}

std::int64_t read_character_columns(InputUnit& in, std::span<const InputItem> items) {
  const std::int64_t record = in.input_record_number();
  if (items.size() == 1) {
    in.read_record_columns(items[0].characters, static_cast<std::size_t>(items[0].count));
    return record;
  }
  in.begin_read();
  for (const InputItem& item : items) {
    const auto n = static_cast<std::size_t>(item.count);
    const std::size_t got = in.take_input_chars(item.characters, n);
    if (got < n) std::memset(item.characters + got, ' ', n - got);
  }
  in.end_input_record();
  return record;
}

// The general walk, after begin_read, over a record whose first characters
// may already have been taken from the stream.
std::int64_t walk_items(InputUnit& in, const ParsedFormat& format, std::span<const InputItem> items,
                        std::string_view taken) try {
  InputSide side(in, taken);
  std::int64_t last_record = in.input_record_number();
  if (format.items.empty()) side.fail(FailureCode::F6981, failure_text(FailureCode::F6981));
  FormatControl<InputSide> control(format, side);
  for (const InputItem& item : items) {
    for (std::int32_t k = 0; k < item.count; ++k) {
      side.read_item(control.next(item.type), item, k);
      last_record = side.item_record();
    }
  }
  control.finish();
  in.end_input_record();
  return last_record;
} catch (const std::bad_alloc&) {
  // The characters taken are kept for a move to the left: a long line needs them all.
  fail_out_of_memory("keeping the characters of line " + std::to_string(in.input_record_number()) +
                     " for a move to the left");
}

// A plain format reads straight from the start of the record when each item
// meets an editor of its own type (I an integer, F a real, A a character
// item). Nothing beyond the record's first span is ever needed.
constexpr std::int64_t kMaxPlainSpan = 512;

// The columns one pass of the plain steps reaches, or 0 when the items do
// not fit the steps or the span is too long to take at once.
std::int64_t plain_span(const PlainPlan& plan, std::span<const InputItem> items) {
  if (plan.empty()) return 0;
  std::int64_t item_count = 0;
  for (const InputItem& item : items) item_count += item.count;
  if (item_count != plan.item_count) return 0;
  std::int64_t span = 0;
  std::size_t item = 0;
  std::int32_t k = 0;
  for (const PlainStep& step : plan.steps) {
    if (step.kind == ItemKind::Literal) return 0;
    if (step.kind == ItemKind::MoveRight) {
      span += step.count;
      continue;
    }
    for (std::int32_t n = 0; n < step.count; ++n) {
      while (k == items[item].count) {
        ++item;
        k = 0;
      }
      const InputItem& it = items[item];
      ++k;
      if (it.type != plain_item_type(step)) return 0;
      // An A without a width takes its width from the item: left to the walk.
      if (!step.edit.has_width || step.edit.width < 1) return 0;
      span += step.edit.width;
    }
    if (span > kMaxPlainSpan) return 0;
  }
  return span;
}

// The numeric fields of the taken columns, one per data step of the plan in
// order, edited into `numbers` (a value's bits; characters are taken again
// when they are stored). False when a field holds a comma or a Ctrl-Z or
// its editor finds a fault.
bool edit_plain_numbers(const PlainPlan& plan, std::string_view taken, std::uint32_t* numbers) {
  std::size_t at = 0;
  std::size_t n = 0;
  for (const PlainStep& step : plan.steps) {
    const auto width = static_cast<std::size_t>(step.edit.width);
    if (step.kind == ItemKind::MoveRight) {
      at += static_cast<std::size_t>(step.count);
      continue;
    }
    for (std::int32_t r = 0; r < step.count; ++r, ++n, at += width) {
      if (step.edit.kind == EditKind::A) continue;
      const std::string_view field = taken.substr(at, width);
      if (field.find_first_of(",\x1a") != std::string_view::npos) return false;
      if (step.edit.kind == EditKind::I) {
        const IntegerInput v = edit_integer_input(field, false);
        if (v.code != FailureCode::None) return false;
        numbers[n] = bit_cast<std::uint32_t>(v.value);
      } else {
        const RealInput v = edit_real_input(field, false, step.edit.digits, 0);
        if (v.code != FailureCode::None) return false;
        numbers[n] = bit_cast<std::uint32_t>(v.value);
      }
    }
  }
  return true;
}

// Takes the span's characters into `columns`, edits every field into the
// items and ends the record; returns false, with the taken characters in
// `taken`, when the record is shorter than the span, a numeric field holds a
// comma or a Ctrl-Z, or an editor finds a fault: the general walk then reads
// the record from its start, including what was taken, and reports as it does.
bool read_plain(InputUnit& in, const PlainPlan& plan, std::span<const InputItem> items, std::int64_t span,
                unsigned char* columns, std::string_view& taken) {
  const std::size_t got = in.take_ready_input_chars(columns, static_cast<std::size_t>(span));
  taken = std::string_view(reinterpret_cast<const char*>(columns), got);
  if (static_cast<std::int64_t>(got) != span) return false;

  // Every value is edited before any item is stored.
  std::uint32_t numbers[kMaxPlainSpan];
  if (!edit_plain_numbers(plan, taken, numbers)) return false;

  std::size_t n = 0;
  std::size_t at = 0;
  auto step = plan.steps.begin();
  std::int32_t left = 0;
  for (const InputItem& item : items) {
    for (std::int32_t k = 0; k < item.count; ++k, ++n) {
      while (left == 0) {
        if (step->kind == ItemKind::Data) {
          left = step->count;
        } else {
          at += static_cast<std::size_t>(step->count);
          ++step;
        }
      }
      const DataEdit& d = step->edit;
      if (--left == 0) ++step;
      const auto width = static_cast<std::size_t>(d.width);
      if (d.kind == EditKind::I) {
        item.integers[k] = bit_cast<std::int32_t>(numbers[n]);
      } else if (d.kind == EditKind::F) {
        item.reals[k] = bit_cast<float>(numbers[n]);
      } else {
        // Only the item's length is stored; the columns before are passed over.
        const std::string_view field = taken.substr(at, width);
        const auto length = static_cast<std::size_t>(item.length);
        const std::string_view kept = field.size() > length ? field.substr(field.size() - length) : field;
        edit_character_input(kept, reinterpret_cast<char*>(item.character_item(k)), length);
      }
      at += width;
    }
  }
  return true;
}

// Kept out of line so that the straight copy does not pay for this frame.
[[gnu::noinline]] std::int64_t read_under_control(InputUnit& in, const RecordFormat& format,
                                                  std::span<const InputItem> items) {
  in.begin_read();
  unsigned char columns[kMaxPlainSpan];
  std::string_view taken;
  if (const std::int64_t span = plain_span(format.plain, items); span > 0) {
    const std::int64_t record = in.input_record_number();
    if (read_plain(in, format.plain, items, span, columns, taken)) {
      in.end_input_record();
      return record;
    }
  }
  return walk_items(in, format.parsed, items, taken);
}

}  // namespace

namespace detail {

std::int64_t read_under_format_control(InputUnit& in, const ParsedFormat& format, std::span<const InputItem> items) {
  in.begin_read();
  return walk_items(in, format, items, {});
}

}  // namespace detail

std::int64_t read_formatted(InputUnit& in, const RecordFormat& format, std::span<const InputItem> items) {
  if (is_character_columns(format.plain, items)) return read_character_columns(in, items);
  return read_under_control(in, format, items);
}

std::int64_t read_formatted(InputUnit& in, std::string_view format_text, std::span<const InputItem> items) {
  const RecordFormat format = prepare_format(format_text);
  return read_formatted(in, format, items);
}

}  // namespace wlm
