#include "words/segmentation.hpp"

#include <cstddef>
#include <cstdint>

#include "words/byte_words.hpp"
#include "words/loanwords.hpp"

namespace wlm {

namespace {

constexpr unsigned char kTab = '\t';
constexpr unsigned char kSlash = '/';
constexpr unsigned char kMissingMark = 'X';
constexpr unsigned char kComma = ',';
constexpr unsigned char kSecondModifier = '"';  // adds NSYM to the last segment
constexpr unsigned char kThirdModifier = '*';   // adds 2 * NSYM
constexpr unsigned char kJoinTwo = '~';
constexpr unsigned char kJoinThree = '$';

struct ScanState {
  std::int32_t count;  // segments so far
  SegmentCode last;    // the code of the last one
};

// A tilde joins the last two segments, a dollar sign the last three, when
// there are that many; slots[1..count] hold them. Kept out of line, off the
// scan's straight path.
[[gnu::noinline]] ScanState join_segments(unsigned char c, CompositeTables& tables, const SegmentCode* slots,
                                          ScanState state) {
  if (c == kJoinTwo && state.count >= 2) return {state.count - 1, pair_code(tables, slots + 1, state.count)};
  if (c == kJoinThree && state.count >= 3) return {state.count - 2, triple_code(tables, slots + 1, state.count)};
  return state;
}

// Scans from the entry start up to column 400 into slots[1..] and returns the
// segment count. The entry starts at column 3 or later, so at most 398
// columns are scanned and the count never exceeds the 400 slots of the list.
//
// The code of the last segment is kept in `last` and stored when the next
// segment begins or a join needs it; while the list is empty, a modifier
// changes only `last`, which the first symbol replaces (its store goes to the
// scratch slot 0). Every byte that is no symbol of the alphabet, no modifier
// and no joiner is passed over. Kept out of line so that its loop holds its
// values in registers.
[[gnu::noinline]] std::int32_t scan_first_synonym(const LineBuffer& line, std::int32_t start,
                                                  const SymbolAlphabet& alphabet, CompositeTables& tables,
                                                  SegmentCode* slots) {
  const SegmentCode nsym = alphabet.count;
  const std::uint8_t* const position = alphabet.position.data();
  std::int32_t count = 0;
  SegmentCode last = 0;
  const unsigned char* const end = line.data() + kLineColumns;  // just after column 400
  for (const unsigned char* p = line.data() + (start - 1); p < end; ++p) {
    const unsigned char c = *p;
    // A blank ends the entry; a comma ends its first synonym, the only one
    // segmented.
    if (c == kBlank || c == kComma) break;
    if (c == kSecondModifier) {
      last += nsym;
      continue;
    }
    if (c == kThirdModifier) {
      last += 2 * nsym;
      continue;
    }
    if (c == kJoinTwo || c == kJoinThree) {
      slots[count] = last;
      const ScanState joined = join_segments(c, tables, slots, ScanState{count, last});
      count = joined.count;
      last = joined.last;
      continue;
    }
    if (const SegmentCode code = position[c]; code != 0) {
      slots[count] = last;
      last = code;
      ++count;
    }
  }
  slots[count] = last;
  return count;
}

}  // namespace

std::int32_t find_entry_start(const LineBuffer& line) {
  // Column 1 is never looked at. A run of TABs is passed over as a whole; the
  // column after 400 never counts as a TAB.
  std::int32_t start = kLineColumns + 1;
  const unsigned char* const column_1 = line.data();
  const unsigned char* const end = column_1 + kLineColumns;  // just after column 400
  for (const unsigned char* from = column_1 + 1; from < end;) {
    const unsigned char* tab = find_byte(from, end, kTab);
    if (tab == nullptr) {
      break;
    }
    if (tab + 1 == end || tab[1] != kTab) {
      start = static_cast<std::int32_t>(tab - column_1) + 2;  // the column after the TAB's
      break;
    }
    from = tab + 1;
  }
  while (start <= kLineColumns) {
    const unsigned char c = line[static_cast<std::size_t>(start - 1)];
    if (c != kBlank && c != kSlash) {
      break;
    }
    ++start;
  }
  return start;
}

void segment_entry(LineBuffer& line, const SymbolAlphabet& alphabet, bool loanword_switch,
                   CompositeTables& tables, SegmentedEntry& entry) {
  entry.synonym_count = 1.0f;
  entry.entry_total = 0.0f;
  entry.count = 0;

  const std::int32_t start = find_entry_start(line);
  if (loanword_switch && holds_loanword_mark(line, start)) {
    exclude_loanwords(line, start);
  }

  // Three capital X letters mark a missing entry. The test may look past
  // column 400: the spare columns take part, and beyond them all is blank.
  if (line_column(line, start) == kMissingMark && line_column(line, start + 1) == kMissingMark &&
      line_column(line, start + 2) == kMissingMark) {
    return;
  }

  entry.count = scan_first_synonym(line, start, alphabet, tables, entry.slots.data());
}

}  // namespace wlm
