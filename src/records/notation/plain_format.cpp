#include "records/notation/plain_format.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace wlm {
namespace {

// A plan longer than this, or moving further in one pass, is left to the
// general walk.
constexpr std::size_t kMaxPlainSteps = 1024;
constexpr std::int64_t kMaxPlainMoves = 1 << 16;

bool is_plain_data(const FormatItem& item) {
  if (item.count < 1) return false;
  switch (item.edit.kind) {
    case EditKind::I:
    case EditKind::F: return item.edit.width >= 1;
    case EditKind::A: return !item.edit.has_width || item.edit.width >= 1;
    default: return false;
  }
}

PlainStep step_of(const FormatItem& item) {
  PlainStep step;
  step.kind = item.kind;
  step.count = item.count;
  step.edit = item.edit;
  step.literal_offset = item.literal_offset;
  step.literal_length = item.literal_length;
  return step;
}

// A format of one repeated A1 (or A): its repeat count; else 0.
std::int64_t character_columns(const ParsedFormat& format) {
  if (format.items.size() != 2 || format.items[1].kind != ItemKind::FinalParen) return 0;
  const FormatItem& f = format.items[0];
  if (f.kind != ItemKind::Data || f.edit.kind != EditKind::A) return 0;
  if (f.edit.has_width && f.edit.width != 1) return 0;
  return f.count;
}

// The steps of a plain format; an empty plan for every other format.
PlainPlan plan_steps(const ParsedFormat& format) {
  PlainPlan plan;

  std::vector<PlainStep> steps;
  std::int64_t items = 0;
  std::int64_t moves = 0;
  std::size_t group_first_step = 0;  // where the open group's body begins in `steps`
  std::int32_t group_count = 0;      // the open group's repeat count; 0 when none is open
  bool ended = false;

  for (const FormatItem& item : format.items) {
    switch (item.kind) {
      case ItemKind::Data:
        if (!is_plain_data(item)) return plan;
        items += item.count;
        steps.push_back(step_of(item));
        break;
      case ItemKind::MoveRight:
        moves += item.count;
        steps.push_back(step_of(item));
        break;
      case ItemKind::Literal:
        steps.push_back(step_of(item));
        break;
      case ItemKind::GroupStart:
        if (group_count != 0 || item.count < 1 || item.only_moves) return plan;
        group_count = item.count;
        group_first_step = steps.size();
        break;
      case ItemKind::GroupEnd: {
        if (group_count == 0) return plan;
        // The body was planned once; the passes after the first repeat it.
        const std::vector<PlainStep> body(steps.begin() + static_cast<std::ptrdiff_t>(group_first_step), steps.end());
        std::int64_t body_items = 0;
        std::int64_t body_moves = 0;
        for (const PlainStep& step : body) {
          if (step.kind == ItemKind::Data) body_items += step.count;
          if (step.kind == ItemKind::MoveRight) body_moves += step.count;
        }
        for (std::int32_t pass = 1; pass < group_count; ++pass) {
          if (steps.size() + body.size() > kMaxPlainSteps) return plan;
          steps.insert(steps.end(), body.begin(), body.end());
          items += body_items;
          moves += body_moves;
        }
        group_count = 0;
        break;
      }
      case ItemKind::FinalParen:
        ended = true;
        break;
      default:
        return plan;
    }
    if (ended) break;
    if (steps.size() > kMaxPlainSteps || moves > kMaxPlainMoves) return plan;
  }
  if (!ended || group_count != 0 || items < 1) return plan;
  plan.steps = std::move(steps);
  plan.item_count = items;
  return plan;
}

}  // namespace

PlainPlan plan_plain_steps(const ParsedFormat& format) {
  PlainPlan plan = plan_steps(format);
  plan.character_columns = character_columns(format);
  return plan;
}

RecordFormat prepare_format(std::string_view text) {
  RecordFormat format{parse_format(text), {}};
  format.plain = plan_plain_steps(format.parsed);
  return format;
}

}  // namespace wlm
