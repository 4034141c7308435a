/*
 * Checks LineBuffer access by column. Columns 1 to 402 map to the buffer from front to back; a
 * read outside that range gives a blank, and a write outside it is dropped.
 */
#include "words/line_buffer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace wlm {
namespace {

TEST(LineBuffer, ColumnsOutsideTheBufferReadAsBlanksAndAreNeverWritten) {
  LineBuffer line;
  line.fill('a');

  EXPECT_EQ(line_column(line, 1), 'a');
  EXPECT_EQ(line_column(line, 402), 'a');
  // Column 403 and column 0 both fall outside, as do both int64 extremes.
  EXPECT_EQ(line_column(line, 403), ' ');
  EXPECT_EQ(line_column(line, 0), ' ');
  EXPECT_EQ(line_column(line, std::numeric_limits<std::int64_t>::max()), ' ');
  EXPECT_EQ(line_column(line, std::numeric_limits<std::int64_t>::min()), ' ');

  set_line_column(line, 1, 'b');
  set_line_column(line, 402, 'c');
  EXPECT_EQ(line.front(), 'b');
  EXPECT_EQ(line.back(), 'c');

  const LineBuffer before = line;
  set_line_column(line, 403, 'x');
  set_line_column(line, 0, 'x');
  set_line_column(line, -5, 'x');
  set_line_column(line, std::numeric_limits<std::int64_t>::max(), 'x');
  // None of the out-of-range writes, including the negative column and int64 max, changed any
  // byte.
  EXPECT_EQ(line, before);
}

}  // namespace
}  // namespace wlm
