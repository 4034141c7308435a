// Eight columns at a time: byte searches over the line buffer that need no
// call and no branch per column.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace wlm {

// Whether eight columns can be taken as one little-endian word.
inline constexpr bool kWordSearch = std::endian::native == std::endian::little;

// The eight bytes at p; byte 0 is the lowest.
inline std::uint64_t load_word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The top bit of each byte of the result is set where the byte equals `c`,
// and no other bit is.
inline std::uint64_t bytes_equal(std::uint64_t word, unsigned char c) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = word ^ (0x0101010101010101ULL * c);
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The number of the first byte marked in a non-zero result of bytes_equal.
inline int first_marked_byte(std::uint64_t marks) { return std::countr_zero(marks) / 8; }

// The first byte equal to c in [from, end), or nullptr.
inline const unsigned char* find_byte(const unsigned char* from, const unsigned char* end, unsigned char c) {
  if constexpr (kWordSearch) {
    for (; end - from >= 8; from += 8) {
      const std::uint64_t marks = bytes_equal(load_word(from), c);
      if (marks != 0) return from + first_marked_byte(marks);
    }
  }
  for (; from < end; ++from) {
    if (*from == c) return from;
  }
  return nullptr;
}

}  // namespace wlm
