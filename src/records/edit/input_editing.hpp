// Input editing: turning the characters of one field into a value.
// The caller takes the field's characters from the record (width, end of
// record, comma, Ctrl-Z); these functions judge and convert them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/failure/failure.hpp"
#include "records/notation/format.hpp"

namespace wlm {

struct IntegerInput {
  FailureCode code = FailureCode::None;
  std::int32_t value = 0;
};

struct RealInput {
  FailureCode code = FailureCode::None;
  float value = 0.0f;
};

// I (and G with an integer item): decimal and radix forms.
IntegerInput edit_integer_input(std::string_view field, bool blank_zero);

// F, D, E, ES, EN and G with a real item: d digits implied, scale factor k.
RealInput edit_real_input(std::string_view field, bool blank_zero, std::int32_t digits,
                          std::int32_t scale);

// Z, O, B with an integer item.
IntegerInput edit_radix_input(std::string_view field, bool blank_zero, EditKind kind);

// A: the characters taken for the item (at most its length) go to its
// positions 1..; the positions not filled become blanks.
void edit_character_input(std::string_view taken, char* item, std::size_t length);

}  // namespace wlm
