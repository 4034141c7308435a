// Input and output statements: one statement reads or writes one or more
// records under a format.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "records/field_edit.hpp"
#include "records/format.hpp"

namespace wlm {

// One destination of an input statement, or `count` consecutive ones of the
// same type and length (an array of characters, say).
struct InputItem {
  ItemType type = ItemType::Integer;
  void* target = nullptr;     // std::int32_t*, float*, or unsigned char* (length bytes per item)
  std::int32_t length = 1;    // character items: bytes per item
  std::int32_t count = 1;
};

inline InputItem integer_item(std::int32_t& v) { return {ItemType::Integer, &v, 4, 1}; }
inline InputItem real_item(float& v) { return {ItemType::Real, &v, 4, 1}; }
inline InputItem character_item(unsigned char* p, std::int32_t length) {
  return {ItemType::Character, p, length, 1};
}
inline InputItem character_items(unsigned char* p, std::int32_t length, std::int32_t count) {
  return {ItemType::Character, p, length, count};
}

// One value of an output statement.
struct OutputValue {
  ItemType type = ItemType::Integer;
  std::int32_t integer = 0;
  float real = 0.0f;
  std::string_view text;
};

inline OutputValue integer_value(std::int32_t v) { return {ItemType::Integer, v, 0.0f, {}}; }
inline OutputValue real_value(float v) { return {ItemType::Real, 0, v, {}}; }
inline OutputValue character_value(std::string_view v) { return {ItemType::Character, 0, 0.0f, v}; }

// Performs one input statement. Returns the number of the record from which
// the last item was read (the statement's first record when it has no items).
std::int64_t read_formatted(const ParsedFormat& format, std::span<const InputItem> items);

// The same under a format text supplied at run time, parsed at the start of the statement.
std::int64_t read_formatted(std::string_view format_text, std::span<const InputItem> items);

// Performs one output statement.
void write_formatted(const ParsedFormat& format, std::span<const OutputValue> values);

namespace detail {
// The same statements always under the general walk, without the straight
// paths that read_formatted and write_formatted take for plain formats; the
// tests hold both to the same results.
std::int64_t read_under_format_control(const ParsedFormat& format, std::span<const InputItem> items);
void write_under_format_control(const ParsedFormat& format, std::span<const OutputValue> values);
}  // namespace detail

}  // namespace wlm
