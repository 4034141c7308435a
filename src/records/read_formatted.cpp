// Input statements: format control over the current input record.
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "records/field_messages.hpp"
#include "records/format_control.hpp"
#include "records/formatted_io.hpp"
#include "records/input_editing.hpp"
#include "records/plain_format.hpp"
#include "records/record_streams.hpp"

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
  explicit InputSide(std::string_view taken) { seen_.assign(taken); }

  void move_right(std::int64_t n) { pending_ = saturated_add(pending_, n); }

  void tab_to(std::int64_t column) {
    std::int64_t target = column - 1;
    if (target >= position_) {
      pending_ = target - position_;
    } else {
      position_ = target;
      pending_ = 0;
      moved_back_ = true;
    }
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
    end_input_record();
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
             std::string(what) + " in line " + std::to_string(input_record_number()));
  }

  [[noreturn]] void fail_field(FailureCode code) {
    fail_run(code, StatementKind::Read,
             field_message(code, input_record_number(), field_start_ + 1,
                           std::max(position_, field_start_ + 1), field_));
  }

  void read_item(const FieldEdit& e, ItemType type, void* target, std::int32_t length);

  std::int64_t item_record() const { return item_record_; }

 private:
  int char_at_position() {
    if (position_ < static_cast<std::int64_t>(seen_.size())) {
      return static_cast<unsigned char>(seen_[static_cast<std::size_t>(position_)]);
    }
    if (record_ended_) return kEndOfRecord;
    int c = next_input_char();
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
    item_record_ = input_record_number();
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

  void store_integer(const IntegerInput& r, void* target) {
    if (r.code != FailureCode::None) fail_field(r.code);
    *static_cast<std::int32_t*>(target) = r.value;
  }

  static std::string seen_;  // shared by all statements so that it keeps its capacity
  std::string field_;
  std::int64_t position_ = 0;
  std::int64_t pending_ = 0;
  std::int64_t field_start_ = 0;
  std::int64_t item_record_ = 0;
  bool moved_back_ = false;
  bool record_ended_ = false;
};

std::string InputSide::seen_;

std::int64_t radix_default_width(EditKind kind) {
  switch (kind) {
    case EditKind::Z: return 8;
    case EditKind::O: return 12;
    default: return 32;
  }
}

void InputSide::read_item(const FieldEdit& e, ItemType type, void* target, std::int32_t length) {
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
      store_integer(edit_integer_input(field_, e.blank_zero), target);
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
      *static_cast<float*>(target) = r.value;
      return;
    }
    case EditKind::A: {
      if (type == ItemType::Real) fail(FailureCode::F6206, "a real item meets A");
      std::int64_t item_length = type == ItemType::Integer ? 4 : length;
      take_characters(d.has_width ? w : item_length, item_length);
      if (type == ItemType::Integer) {
        // the first character goes to the lowest-order byte
        unsigned char bytes[4];
        edit_character_input(field_, reinterpret_cast<char*>(bytes), 4);
        std::uint32_t v = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                          (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
        *static_cast<std::int32_t*>(target) = static_cast<std::int32_t>(v);
      } else {
        edit_character_input(field_, static_cast<char*>(target), static_cast<std::size_t>(length));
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
      store_integer(edit_radix_input(field_, e.blank_zero, d.kind), target);
      return;
    case EditKind::Q:
      if (type == ItemType::Real) fail(FailureCode::F6206, "a real item meets Q");
      if (type == ItemType::Character) fail(FailureCode::F6205, "a character item meets Q");
      item_record_ = input_record_number();
      *static_cast<std::int32_t*>(target) = remaining_characters();
      return;
  }
}

// A format that is one repeated A1 (or A) for single characters: the line
// buffer's layout. The characters are copied straight from the record.
bool is_character_columns(const ParsedFormat& format, std::span<const InputItem> items) {
  if (format.items.size() != 2 || format.items[1].kind != ItemKind::FinalParen) return false;
  const FormatItem& f = format.items[0];
  if (f.kind != ItemKind::Data || f.edit.kind != EditKind::A) return false;
  if (f.edit.has_width && f.edit.width != 1) return false;
  std::int64_t total = 0;
  for (const InputItem& item : items) {
    if (item.type != ItemType::Character || item.length != 1) return false;
    total += item.count;
  }
  return total > 0 && total <= f.count;
}

std::int64_t read_character_columns(std::span<const InputItem> items) {
  std::int64_t record = input_record_number();
  if (items.size() == 1) {
    read_record_columns(static_cast<unsigned char*>(items[0].target), static_cast<std::size_t>(items[0].count));
    return record;
  }
  begin_read();
  for (const InputItem& item : items) {
    auto* dest = static_cast<unsigned char*>(item.target);
    std::size_t n = static_cast<std::size_t>(item.count);
    std::size_t got = take_input_chars(dest, n);
    if (got < n) std::memset(dest + got, ' ', n - got);
  }
  end_input_record();
  return record;
}

// The general walk, after begin_read, over a record whose first characters
// may already have been taken from the stream.
std::int64_t walk_items(const ParsedFormat& format, std::span<const InputItem> items, std::string_view taken) {
  InputSide side(taken);
  std::int64_t last_record = input_record_number();
  if (format.items.empty()) side.fail(FailureCode::F6981, format_fault_text(FailureCode::F6981));
  FormatControl<InputSide> control(format, side);
  for (const InputItem& item : items) {
    auto* base = static_cast<unsigned char*>(item.target);
    std::size_t stride = item.type == ItemType::Character ? static_cast<std::size_t>(item.length) : 4;
    for (std::int32_t k = 0; k < item.count; ++k) {
      FieldEdit e = control.next(item.type);
      side.read_item(e, item.type, base + stride * static_cast<std::size_t>(k), item.length);
      last_record = side.item_record();
    }
  }
  control.finish();
  end_input_record();
  return last_record;
}

// A plain format reads straight from the start of the record when each item
// meets an editor of its own type (I an integer, F a real, A a character
// item). Nothing beyond the record's first span is ever needed.
constexpr std::int64_t kMaxPlainSpan = 512;

// The columns one pass of the plain steps reaches, or 0 when the items do
// not fit the steps or the span is too long to take at once.
std::int64_t plain_span(const ParsedFormat& format, std::span<const InputItem> items) {
  if (format.plain_steps.empty()) return 0;
  std::int64_t item_count = 0;
  for (const InputItem& item : items) item_count += item.count;
  if (item_count != format.plain_item_count) return 0;
  std::int64_t span = 0;
  std::size_t item = 0;
  std::int32_t k = 0;
  for (const PlainStep& step : format.plain_steps) {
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

// Takes the span's characters, edits every field into the items and ends
// the record; returns false, with the taken characters in `taken`, when the
// record is shorter than the span, a numeric field holds a comma or a
// Ctrl-Z, or an editor finds a fault: the general walk then reads the
// record from its start, including what was taken, and reports as it does.
bool read_plain(const ParsedFormat& format, std::span<const InputItem> items, std::int64_t span,
                std::string_view& taken) {
  static unsigned char columns[kMaxPlainSpan];
  const std::size_t got = take_ready_input_chars(columns, static_cast<std::size_t>(span));
  taken = std::string_view(reinterpret_cast<const char*>(columns), got);
  if (static_cast<std::int64_t>(got) != span) return false;

  // Every value is edited before any item is stored.
  struct Value {
    IntegerInput integer;
    RealInput real;
    std::string_view characters;
  };
  static Value values[kMaxPlainSpan];
  std::size_t at = 0;
  std::size_t n = 0;
  for (const PlainStep& step : format.plain_steps) {
    if (step.kind == ItemKind::MoveRight) {
      at += static_cast<std::size_t>(step.count);
      continue;
    }
    for (std::int32_t r = 0; r < step.count; ++r, ++n) {
      const DataEdit& d = step.edit;
      if (d.kind == EditKind::A) {
        // Only the item's length is stored; the columns before are passed over.
        values[n].characters = taken.substr(at, static_cast<std::size_t>(d.width));
        at += static_cast<std::size_t>(d.width);
        continue;
      }
      const std::string_view field = taken.substr(at, static_cast<std::size_t>(d.width));
      at += static_cast<std::size_t>(d.width);
      if (field.find_first_of(",\x1a") != std::string_view::npos) return false;
      if (d.kind == EditKind::I) {
        values[n].integer = edit_integer_input(field, false);
        if (values[n].integer.code != FailureCode::None) return false;
      } else {
        values[n].real = edit_real_input(field, false, d.digits, 0);
        if (values[n].real.code != FailureCode::None) return false;
      }
    }
  }

  n = 0;
  std::size_t step_index = 0;
  std::int32_t left = 0;
  auto next_step = [&]() -> const PlainStep& {
    while (left == 0) {
      const PlainStep& s = format.plain_steps[step_index++];
      if (s.kind == ItemKind::Data) left = s.count;
    }
    --left;
    return format.plain_steps[step_index - 1];
  };
  for (const InputItem& item : items) {
    auto* base = static_cast<unsigned char*>(item.target);
    for (std::int32_t k = 0; k < item.count; ++k, ++n) {
      const PlainStep& step = next_step();
      if (step.edit.kind == EditKind::I) {
        static_cast<std::int32_t*>(item.target)[k] = values[n].integer.value;
      } else if (step.edit.kind == EditKind::F) {
        static_cast<float*>(item.target)[k] = values[n].real.value;
      } else {
        const std::string_view field = values[n].characters;
        const std::size_t length = static_cast<std::size_t>(item.length);
        const std::string_view kept = field.size() > length ? field.substr(field.size() - length) : field;
        edit_character_input(kept, reinterpret_cast<char*>(base + length * static_cast<std::size_t>(k)), length);
      }
    }
  }
  return true;
}

// Kept out of line so that the straight copy does not pay for this frame.
[[gnu::noinline]] std::int64_t read_under_control(const ParsedFormat& format, std::span<const InputItem> items) {
  begin_read();
  std::string_view taken;
  if (const std::int64_t span = plain_span(format, items); span > 0) {
    const std::int64_t record = input_record_number();
    if (read_plain(format, items, span, taken)) {
      end_input_record();
      return record;
    }
  }
  return walk_items(format, items, taken);
}

}  // namespace

namespace detail {

std::int64_t read_under_format_control(const ParsedFormat& format, std::span<const InputItem> items) {
  begin_read();
  return walk_items(format, items, {});
}

}  // namespace detail

std::int64_t read_formatted(const ParsedFormat& format, std::span<const InputItem> items) {
  if (is_character_columns(format, items)) return read_character_columns(items);
  return read_under_control(format, items);
}

std::int64_t read_formatted(std::string_view format_text, std::span<const InputItem> items) {
  ParsedFormat format = parse_format(format_text);
  return read_formatted(format, items);
}

}  // namespace wlm
