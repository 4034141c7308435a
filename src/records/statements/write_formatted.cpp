// Output statements: format control building records for the output unit.
#include <algorithm>
#include <limits>
#include <string>

#include "records/edit/output_editing.hpp"
#include "records/notation/format_control.hpp"
#include "records/statements/formatted_io.hpp"

namespace wlm {
namespace {

// The width of an A without a width: the value's length.
std::int32_t character_width(std::string_view text) {
  return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), std::numeric_limits<std::int32_t>::max()));
}

// The record under construction. Its length is the furthest position written.
class OutputSide {
 public:
  explicit OutputSide(OutputUnit& out) : out_(out), record_(out.record_under_construction()) { record_.clear(); }

  void move_right(std::int64_t n) {
    pending_ = n > std::numeric_limits<std::int64_t>::max() - pending_ ? std::numeric_limits<std::int64_t>::max()
                                                                         : pending_ + n;
  }

  void tab_to(std::int64_t column) { tab_to_column(position_, pending_, column); }

  // Moves left from where the next character would go, not before column 1;
  // a target to the right passes over the record's characters and keeps the
  // rest as a pending move.
  void move_left(std::int64_t n) {
    std::int64_t target = std::max<std::int64_t>(0, position_ + pending_ - n);
    pending_ = 0;
    if (target <= position_) {
      position_ = target;
    } else {
      std::int64_t end = static_cast<std::int64_t>(record_.size());
      std::int64_t reach = std::min(target, std::max(end, position_));
      position_ = reach;
      pending_ = target - reach;
    }
  }

  void record_end() {
    write_output_record(out_, record_, keep_open_);
    keep_open_ = false;
    record_.clear();
    position_ = 0;
    pending_ = 0;
  }

  void literal(std::string_view text) { place(text); }
  void keep_open() { keep_open_ = true; }
  void drop_pending_move() { pending_ = 0; }
  void add_pending_move(std::int64_t n) { move_right(n); }
  MoveState move_state() const { return MoveState{position_, pending_, false}; }

  [[noreturn]] void fail(FailureCode code, std::string_view what) {
    fail_run(code, StatementKind::Write,
             std::string(what) + " in report record " + std::to_string(out_.records_written() + 1));
  }

  void place(std::string_view chars) {
    while (pending_ > 0) {
      put(' ');
      --pending_;
    }
    for (char c : chars) put(c);
  }

  void write_value(const FieldEdit& e, const OutputValue& v);

  bool keep_open_flag() const { return keep_open_; }

 private:
  void put(char c) {
    auto at = static_cast<std::size_t>(position_);
    if (at < record_.size()) {
      record_[at] = c;
    } else {
      record_.push_back(c);
    }
    ++position_;
  }

  OutputUnit& out_;
  std::string& record_;  // the unit's, so that it keeps its capacity
  std::string field_;
  std::int64_t position_ = 0;
  std::int64_t pending_ = 0;
  bool keep_open_ = false;
};

void OutputSide::write_value(const FieldEdit& e, const OutputValue& v) {
  const DataEdit& d = e.edit;
  const FailureCode mismatch = type_mismatch_code(v.type);
  switch (d.kind) {
    case EditKind::I:
      if (v.type != ItemType::Integer) fail(mismatch, "a value meets I");
      edit_integer_output(v.integer, d.width, d.min_digits < 0 ? 1 : d.min_digits, e.sign_plus, field_);
      break;
    case EditKind::F:
      if (v.type != ItemType::Real) fail(mismatch, "a value meets F");
      edit_fixed_output(v.real, d.width, d.digits, e.scale, e.sign_plus, field_);
      break;
    case EditKind::A:
      if (v.type != ItemType::Character) fail(mismatch, "a value meets A");
      edit_character_output(v.text, d.has_width ? d.width : character_width(v.text), field_);
      break;
    case EditKind::G:
      if (v.type == ItemType::Integer) {
        edit_integer_output(v.integer, d.width, d.digits, e.sign_plus, field_);
      } else if (v.type == ItemType::Character) {
        edit_character_output(v.text, d.width, field_);
      } else {
        fail(mismatch, "a real value meets G");
      }
      break;
    default:
      fail(mismatch, "a value meets an edit descriptor that writes nothing of its type");
  }
  place(field_);
}

// Whether each value meets the editor it would meet under the general walk
// without a type failure: an I with an integer, an F with a real, an A with a
// character value.
bool values_fit_plain_steps(const PlainPlan& plan, std::span<const OutputValue> values) {
  if (plan.empty() || static_cast<std::int64_t>(values.size()) != plan.item_count) return false;
  std::size_t next = 0;
  for (const PlainStep& step : plan.steps) {
    if (step.kind != ItemKind::Data) continue;
    for (std::int32_t k = 0; k < step.count; ++k) {
      if (values[next++].type != plain_item_type(step)) return false;
    }
  }
  return true;
}

// A plain format writes its record straight through: fields and literals one
// after the other, each after the blanks of the moves before it; moves after
// the last of them write nothing.
void write_plain(OutputUnit& out, const RecordFormat& format, std::span<const OutputValue> values) {
  std::string& record = out.record_under_construction();
  record.clear();
  std::int64_t pending = 0;
  std::size_t next = 0;
  for (const PlainStep& step : format.plain.steps) {
    switch (step.kind) {
      case ItemKind::MoveRight:
        pending += step.count;
        break;
      case ItemKind::Literal:
        record.append(static_cast<std::size_t>(pending), ' ');
        pending = 0;
        record.append(format.literal(step));
        break;
      default:
        for (std::int32_t k = 0; k < step.count; ++k) {
          const OutputValue& v = values[next++];
          const DataEdit& d = step.edit;
          record.append(static_cast<std::size_t>(pending), ' ');
          pending = 0;
          if (d.kind == EditKind::I) {
            append_integer_field(v.integer, d.width, d.min_digits < 0 ? 1 : d.min_digits, false, record);
          } else if (d.kind == EditKind::F) {
            append_fixed_field(v.real, d.width, d.digits, 0, false, record);
          } else {
            append_character_field(v.text, d.has_width ? d.width : character_width(v.text), record);
          }
        }
        break;
    }
  }
  write_output_record(out, record, false);
}

}  // namespace

namespace detail {

void write_under_format_control(OutputUnit& out, const ParsedFormat& format, std::span<const OutputValue> values) {
  OutputSide side(out);
  if (format.items.empty()) side.fail(FailureCode::F6981, failure_text(FailureCode::F6981));
  FormatControl<OutputSide> control(format, side);
  for (const OutputValue& v : values) {
    FieldEdit e = control.next(v.type);
    side.write_value(e, v);
  }
  control.finish();
  write_output_record(out, out.record_under_construction(), side.keep_open_flag());
}

}  // namespace detail

void write_formatted(OutputUnit& out, const RecordFormat& format, std::span<const OutputValue> values) {
  if (values_fit_plain_steps(format.plain, values)) return write_plain(out, format, values);
  detail::write_under_format_control(out, format.parsed, values);
}

}  // namespace wlm
