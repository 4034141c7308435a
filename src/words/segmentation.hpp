// Segmentation of a word entry: the first synonym after the gloss's TAB
// becomes a list of segment codes.
#pragma once

#include <array>
#include <cstdint>

#include "limits.hpp"
#include "words/alphabet.hpp"
#include "words/composite_codes.hpp"
#include "words/line_buffer.hpp"

namespace wlm {

struct SegmentedEntry {
  std::int32_t count = 0;  // segments found; every segment is kept
  // The segment code list, numbered from 1 like its 400 slots: slots[1..count].
  // slots[0] is scratch space that the scan writes while the list is empty.
  std::array<SegmentCode, kLineColumns + 1> slots{};
  float entry_total = 0.0f;     // always 0.0
  float synonym_count = 1.0f;   // always 1.0

  // The list as an array from slot 1.
  const SegmentCode* codes() const { return slots.data() + 1; }
};

// The column where the word entry starts: after the first TAB in columns
// 2..400 that is not followed by another TAB, past any blanks and slashes.
// 401 when the line has no such TAB or nothing but blanks and slashes after it.
std::int32_t find_entry_start(const LineBuffer& line);

// Segments the word entry of a word line. With the loanword switch on, the
// entry is first rewritten by loanword exclusion (only when a loanword mark
// stands in it: without one, exclusion could only cut a third synonym, which
// the scan never reads). Slots above entry.count hold nothing of meaning.
void segment_entry(LineBuffer& line, const SymbolAlphabet& alphabet, bool loanword_switch,
                   CompositeTables& tables, SegmentedEntry& entry);

}  // namespace wlm
