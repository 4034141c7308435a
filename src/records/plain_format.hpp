// Plain formats: the program's own record layouts, such as "(I2,16X,F12.0,9X,A3)"
// or "(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))", are read and written straight
// through a list of steps instead of by the general walk.
#pragma once

#include "records/field_edit.hpp"
#include "records/format.hpp"

namespace wlm {

// Fills format.plain_steps when the format is plain: data edit descriptors I,
// F and A with a repeat count of at least 1, moves right (nX, TRn), literals,
// and groups with a repeat count of at least 1 directly inside the outer
// parentheses that take an item or place a literal. For such a format, a
// statement with exactly one item per data edit descriptor of a pass meets
// the items, moves and literals in the order of the steps, in the default
// modes and without a reversion; the general walk does the same, item by
// item. Every other format keeps an empty list.
void plan_plain_steps(ParsedFormat& format);

// The type of item or value a data step of a plain format edits without a
// type failure: an integer for I, a real for F, characters for A.
inline ItemType plain_item_type(const PlainStep& step) {
  switch (step.edit.kind) {
    case EditKind::I: return ItemType::Integer;
    case EditKind::F: return ItemType::Real;
    default: return ItemType::Character;
  }
}

}  // namespace wlm
