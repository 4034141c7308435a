// The line buffer: the current deck line, one byte per column, columns
// numbered from 1. Columns 401 and 402 are spare columns that hold blanks
// after every read; loanword exclusion may read and write them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "limits.hpp"

namespace wlm {

// Element 0 holds column 1; element 401 holds column 402.
using LineBuffer = std::array<unsigned char, kLineBufferColumns>;

inline constexpr unsigned char kBlank = ' ';

// The byte in a column. A column outside 1..402 reads as a blank.
inline unsigned char line_column(const LineBuffer& line, std::int64_t column) {
  if (column < 1 || column > kLineBufferColumns) {
    return kBlank;
  }
  return line[static_cast<std::size_t>(column - 1)];
}

// Writes a byte into a column. A column outside 1..402 is left alone.
inline void set_line_column(LineBuffer& line, std::int64_t column, unsigned char c) {
  if (column < 1 || column > kLineBufferColumns) {
    return;
  }
  line[static_cast<std::size_t>(column - 1)] = c;
}

}  // namespace wlm
