#include "words/loanwords.hpp"

#include <cstdint>
#include <cstddef>

#include "limits.hpp"
#include "words/byte_words.hpp"
#include "words/entry_notation.hpp"

namespace wlm {

namespace {

constexpr unsigned char kSlash = kEntrySlash;
constexpr unsigned char kComma = kSynonymEnd;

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

// One column of the examination; false when the examination stops there.
bool examine_column(std::int32_t column, unsigned char c, unsigned char next, LoanwordExamination& seen) {
  if (c == kBlank) return !is_end_pair(c, next);
  if (c == kComma) {
    if (seen.first_comma != 0) {
      // A third synonym is dropped whatever it holds.
      seen.second_comma = column;
      return false;
    }
    seen.first_comma = column;
  } else if (c == kLoanwordMark) {
    if (seen.first_mark == 0) {
      seen.first_mark = column;
    } else {
      seen.second_mark = true;
    }
  }
  return true;
}

// Eight columns at a time, from the one in byte 0 of `word`; `next_word`
// holds the eight columns after the first. The bytes that hold a comma or a
// mark, and those where an end pair starts.
struct ExaminedBytes {
  std::uint64_t marks_and_commas;
  std::uint64_t end_pairs;
};

ExaminedBytes examined_bytes(std::uint64_t word, std::uint64_t next_word) {
  const std::uint64_t next_ends = bytes_equal(next_word, kBlank) | bytes_equal(next_word, kSlash);
  return {bytes_equal(word, kComma) | bytes_equal(word, kLoanwordMark), bytes_equal(word, kBlank) & next_ends};
}

// The last column from which nine columns still lie inside the buffer.
constexpr std::int32_t kLastWordColumn = kLineBufferColumns - 8;

}  // namespace

LoanwordExamination examine_entry(const LineBuffer& line, std::int32_t from) {
  LoanwordExamination seen;
  // Columns before the first read as blanks: an end pair at once.
  if (from < 1 || from > kLineColumns) return seen;
  // Columns 1..401 are all inside the buffer, so the loops read them directly.
  // The first column on its own: segmentation starts the examination where
  // its scan stopped, most often at the end pair that ends the entry. Then
  // eight at a time where whole words fit, looking only at the columns that
  // may matter.
  const unsigned char* const columns = line.data();
  std::int32_t column = from;
  if (!examine_column(column, columns[column - 1], columns[column], seen)) return seen;
  ++column;
  if constexpr (kWordSearch) {
    for (; column <= kLastWordColumn; column += 8) {
      const unsigned char* const p = columns + (column - 1);
      const ExaminedBytes bytes = examined_bytes(load_word(p), load_word(p + 1));
      // The commas and marks before the first end pair, if the word holds one.
      std::uint64_t marked = bytes.marks_and_commas;
      if (bytes.end_pairs != 0) marked &= (bytes.end_pairs & (0 - bytes.end_pairs)) - 1;
      for (; marked != 0; marked &= marked - 1) {
        const std::int32_t at = column + first_marked_byte(marked);
        if (at > kLineColumns) return seen;
        if (!examine_column(at, columns[at - 1], columns[at], seen)) return seen;
      }
      if (bytes.end_pairs != 0) return seen;
    }
  }
  for (; column <= kLineColumns; ++column) {
    if (!examine_column(column, columns[column - 1], columns[column], seen)) break;
  }
  return seen;
}

void rewrite_entry(LineBuffer& line, std::int32_t entry_start, const LoanwordExamination& seen) {
  if (!seen.changes_entry()) return;
  if (seen.second_comma != 0) cut_at(line, seen.second_comma);
  if (seen.first_mark == 0) return;
  const std::int64_t start = entry_start;
  if (seen.first_comma == 0 || seen.second_mark) {
    for (std::int64_t column = start; column < start + kMissingMarkLength; ++column) {
      set_line_column(line, column, kMissingMark);
    }
    return;
  }
  if (seen.first_comma < seen.first_mark) {
    cut_at(line, seen.first_comma);
    return;
  }
  shift_second_synonym(line, start, seen.first_comma);
}

void exclude_loanwords(LineBuffer& line, std::int32_t entry_start) {
  rewrite_entry(line, entry_start, examine_entry(line, entry_start));
}

}  // namespace wlm
