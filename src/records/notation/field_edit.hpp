// The one plain value that format control hands to an editor for one data item.
#pragma once

#include <cstdint>

#include "records/notation/format.hpp"

namespace wlm {

struct FieldEdit {
  DataEdit edit;
  bool blank_zero = false;   // blank mode BZ (input only)
  bool sign_plus = false;    // sign mode SP (output only)
  std::int32_t scale = 0;    // scale factor k
};

// Types of the items of an input statement and the values of an output statement.
enum class ItemType : unsigned char { Integer, Real, Character };

// The failure code of an item that meets no suitable descriptor.
inline FailureCode type_mismatch_code(ItemType type) {
  switch (type) {
    case ItemType::Integer: return FailureCode::F6207;
    case ItemType::Real: return FailureCode::F6206;
    case ItemType::Character: return FailureCode::F6205;
  }
  return FailureCode::F6205;
}

}  // namespace wlm
