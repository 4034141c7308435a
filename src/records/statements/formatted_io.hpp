// Input and output statements: one statement reads or writes one or more
// records under a format, through the unit it is handed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"
#include "records/notation/field_edit.hpp"
#include "records/notation/format.hpp"
#include "records/notation/plain_format.hpp"

namespace wlm {

// One destination of an input statement, or `count` consecutive ones of the
// same type (an array of characters, say). Only the pointer of its type is set.
struct InputItem {
  ItemType type = ItemType::Integer;
  std::int32_t length = 4;               // character items: bytes per item
  std::int32_t count = 1;
  std::int32_t* integers = nullptr;      // Integer: count integers
  float* reals = nullptr;                // Real: count reals
  unsigned char* characters = nullptr;   // Character: count items of length bytes each

  unsigned char* character_item(std::int32_t k) const {
    return characters + static_cast<std::size_t>(length) * static_cast<std::size_t>(k);
  }
};

inline InputItem integer_items(std::int32_t* v, std::int32_t count) {
  return {ItemType::Integer, 4, count, v, nullptr, nullptr};
}
inline InputItem integer_item(std::int32_t& v) { return integer_items(&v, 1); }
inline InputItem real_item(float& v) { return {ItemType::Real, 4, 1, nullptr, &v, nullptr}; }
inline InputItem character_items(unsigned char* p, std::int32_t length, std::int32_t count) {
  return {ItemType::Character, length, count, nullptr, nullptr, p};
}
inline InputItem character_item(unsigned char* p, std::int32_t length) { return character_items(p, length, 1); }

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
std::int64_t read_formatted(InputUnit& in, const RecordFormat& format, std::span<const InputItem> items);

// The same under a format text supplied at run time, parsed at the start of the statement.
std::int64_t read_formatted(InputUnit& in, std::string_view format_text, std::span<const InputItem> items);

// Performs one output statement.
void write_formatted(OutputUnit& out, const RecordFormat& format, std::span<const OutputValue> values);

namespace detail {
// The same statements always under the general walk, without the straight
// paths that read_formatted and write_formatted take for plain formats; the
// tests hold both to the same results.
std::int64_t read_under_format_control(InputUnit& in, const ParsedFormat& format, std::span<const InputItem> items);
void write_under_format_control(OutputUnit& out, const ParsedFormat& format, std::span<const OutputValue> values);
}  // namespace detail

}  // namespace wlm
