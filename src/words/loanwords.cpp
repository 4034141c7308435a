#include "words/loanwords.hpp"

#include <array>
#include <cstdint>
#include <cstddef>

#include "limits.hpp"
#include "words/byte_words.hpp"

namespace wlm {

namespace {

constexpr unsigned char kSlash = '/';
constexpr unsigned char kComma = ',';
constexpr unsigned char kMissingMark = 'X';

// The characters the examination acts on; every other one is passed over.
constexpr std::array<bool, 256> kExamined = [] {
  std::array<bool, 256> examined{};
  examined[kBlank] = examined[kComma] = examined[kLoanwordMark] = true;
  return examined;
}();

// A blank followed by a blank or a slash ends the text that is examined and
// copied.
bool is_end_pair(unsigned char c, unsigned char next) {
  return c == kBlank && (next == kBlank || next == kSlash);
}

// Ends the entry at a column: a blank there and a slash after it.
void cut_at(LineBuffer& line, std::int64_t column) {
  set_line_column(line, column, kBlank);
  set_line_column(line, column + 1, kSlash);
}

// Moves the second synonym to the entry start. The copy begins at the first
// non-blank column after the comma, so blanks between the comma and the second
// synonym are not copied, and ends with the first blank of an end pair; a slash
// follows it. Every target column lies before its source column, and a source
// past column 402 reads as a blank, so the copy always stops by column 403.
void shift_second_synonym(LineBuffer& line, std::int64_t entry_start, std::int64_t comma) {
  std::int64_t source = comma + 1;
  while (source <= kLineColumns && line_column(line, source) == kBlank) {
    ++source;
  }
  if (source > kLineColumns) {
    source = kLineColumns + 1;
  }
  std::int64_t target = entry_start;
  for (std::int64_t step = 0; step <= kLineBufferColumns; ++step) {
    const unsigned char c = line_column(line, source);
    set_line_column(line, target, c);
    if (is_end_pair(c, line_column(line, source + 1))) {
      break;
    }
    ++source;
    ++target;
  }
  set_line_column(line, target + 1, kSlash);
}

}  // namespace

bool holds_loanword_mark(const LineBuffer& line, std::int32_t entry_start) {
  if (entry_start < 1 || entry_start > kLineColumns) return false;
  // Marks count only up to the examination's end; stopping at the first end
  // pair (or looking further, which only costs time) never misses one.
  const unsigned char* p = line.data() + (entry_start - 1);
  const unsigned char* const column_400 = line.data() + (kLineColumns - 1);
  if constexpr (kWordSearch) {
    const unsigned char* const last_word = line.data() + (line.size() - 8);
    for (; p <= last_word; p += 7) {
      const std::uint64_t word = load_word(p);
      const std::uint64_t marks = bytes_equal(word, kLoanwordMark);
      const std::uint64_t blanks = bytes_equal(word, kBlank);
      // A blank whose next column (in the same word) holds a blank or a slash.
      const std::uint64_t end_pairs = blanks & ((blanks | bytes_equal(word, kSlash)) >> 8);
      if (marks != 0 || end_pairs != 0) {
        if (marks == 0) return false;
        return end_pairs == 0 || first_marked_byte(marks) < first_marked_byte(end_pairs);
      }
      // The eighth column's end pair needs the column after it: the next word
      // starts there.
    }
  }
  for (; p <= column_400; ++p) {
    if (*p == kLoanwordMark) return true;
    if (is_end_pair(p[0], p[1])) return false;
  }
  return false;
}

void exclude_loanwords(LineBuffer& line, std::int32_t entry_start) {
  const std::int64_t start = entry_start;
  std::int64_t first_comma = 0;
  std::int64_t first_mark = 0;
  bool second_mark = false;

  // Examination: the first two synonyms, up to an end pair or a second comma.
  // Columns 1..401 are all inside the buffer, so the loop reads them directly.
  if (start < 1) return;  // columns before the first read as blanks: an end pair at once
  const unsigned char* const columns = line.data();

  for (std::int64_t column = start; column <= kLineColumns; ++column) {
    const unsigned char c = columns[column - 1];
    if (!kExamined[c]) continue;
    if (is_end_pair(c, columns[column])) {
      break;
    }
    if (c == kComma) {
      if (first_comma == 0) {
        first_comma = column;
        continue;
      }
      // A third synonym is dropped whatever it holds.
      cut_at(line, column);
      break;
    }
    if (c == kLoanwordMark) {
      if (first_mark == 0) {
        first_mark = column;
      } else {
        second_mark = true;
      }
    }
  }

  if (first_mark == 0) {
    return;
  }
  if (first_comma == 0 || second_mark) {
    for (std::int64_t column = start; column < start + 3; ++column) {
      set_line_column(line, column, kMissingMark);
    }
    return;
  }
  if (first_comma < first_mark) {
    cut_at(line, first_comma);
    return;
  }
  shift_second_synonym(line, start, first_comma);
}

}  // namespace wlm
