// Plain formats: the program's own record layouts, such as "(I2,16X,F12.0,9X,A3)"
// or "(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))", are read and written straight
// through a plan of steps instead of by the general walk. The plan is a value
// of its own, made once beside the parsed format (see RecordFormat).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/notation/field_edit.hpp"
#include "records/notation/format.hpp"

namespace wlm {

// One step of a plain format: a data edit descriptor taking `count` items, a
// move right by `count`, or a literal.
struct PlainStep {
  ItemKind kind = ItemKind::Data;  // Data, MoveRight or Literal
  std::int32_t count = 1;
  DataEdit edit{};
  std::uint32_t literal_offset = 0;  // into the parsed format's literals
  std::uint32_t literal_length = 0;
};

struct PlainPlan {
  // The steps of one pass; empty for a format that is not plain.
  std::vector<PlainStep> steps;
  std::int64_t item_count = 0;       // items one pass takes
  // Characters of a format that is one repeated A1 (or A): the repeat count;
  // 0 for every other format. Such a format copies single characters
  // straight from the record.
  std::int64_t character_columns = 0;

  bool empty() const { return steps.empty(); }
};

// The plan of a plain format: data edit descriptors I, F and A with a repeat
// count of at least 1, moves right (nX, TRn), literals, and groups with a
// repeat count of at least 1 directly inside the outer parentheses that take
// an item or place a literal. For such a format, a statement with exactly
// one item per data edit descriptor of a pass meets the items, moves and
// literals in the order of the steps, in the default modes and without a
// reversion; the general walk does the same, item by item. Every other format
// gets an empty plan.
PlainPlan plan_plain_steps(const ParsedFormat& format);

// The type of item or value a data step of a plain format edits without a
// type failure: an integer for I, a real for F, characters for A.
inline ItemType plain_item_type(const PlainStep& step) {
  switch (step.edit.kind) {
    case EditKind::I: return ItemType::Integer;
    case EditKind::F: return ItemType::Real;
    default: return ItemType::Character;
  }
}

// A format ready for statements: parsed once, with the plan of its straight
// paths beside it.
struct RecordFormat {
  ParsedFormat parsed;
  PlainPlan plain;

  std::string_view literal(const PlainStep& step) const {
    return std::string_view(parsed.literals).substr(step.literal_offset, step.literal_length);
  }
};

// Parses a format text and plans its straight paths.
RecordFormat prepare_format(std::string_view text);

}  // namespace wlm
