// Segmentation of a word entry: the first synonym after the gloss's TAB
// becomes a list of segment codes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "limits.hpp"
#include "words/alphabet.hpp"
#include "words/composite_codes.hpp"
#include "words/line_buffer.hpp"
#include "words/loanwords.hpp"

namespace wlm {

struct SegmentedEntry {
  std::int32_t count = 0;  // segments found; every segment is kept
  // With the loanword switch on: what the examination for loanword marks
  // found in the entry before it was rewritten. Left as it is with the
  // switch off.
  LoanwordExamination loanwords;
  // The segment codes in codes[0..count); at most one per column.
  std::array<SegmentCode, kLineColumns> codes{};

  std::span<const SegmentCode> segments() const { return {codes.data(), static_cast<std::size_t>(count)}; }
};

// The column where the word entry starts: after the first TAB in columns
// 2..400 that is not followed by another TAB, past any blanks and slashes.
// 401 when the line has no such TAB or nothing but blanks and slashes after it.
std::int32_t find_entry_start(const LineBuffer& line);

// Whether the entry from column `start` holds the missing mark. The test may
// look past column 400: the spare columns take part, and beyond them all is
// blank.
bool is_missing_entry(const LineBuffer& line, std::int32_t start);

// Segments the word entry of a word line. With the loanword switch on, the
// entry is first rewritten by loanword exclusion. Codes past entry.count hold
// nothing of meaning.
void segment_entry(LineBuffer& line, const SymbolAlphabet& alphabet, bool loanword_switch,
                   CompositeTables& tables, SegmentedEntry& entry);

}  // namespace wlm
