// Output editing: turning one value into the characters of one field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wlm {

// Iw.m (Iw is m = 1). Replaces the contents of field with exactly w characters.
void edit_integer_output(std::int32_t value, std::int32_t width, std::int32_t min_digits,
                         bool sign_plus, std::string& field);

// Fw.d with scale factor k. Replaces the contents of field with exactly w characters.
void edit_fixed_output(float value, std::int32_t width, std::int32_t digits, std::int32_t scale,
                       bool sign_plus, std::string& field);

// Aw with a character value (w = the value's length when A has no width).
void edit_character_output(std::string_view value, std::int32_t width, std::string& field);

// The same three, appending the field to `out` instead of replacing it.
void append_integer_field(std::int32_t value, std::int32_t width, std::int32_t min_digits, bool sign_plus,
                          std::string& out);
void append_fixed_field(float value, std::int32_t width, std::int32_t digits, std::int32_t scale, bool sign_plus,
                        std::string& out);
void append_character_field(std::string_view value, std::int32_t width, std::string& out);

}  // namespace wlm
