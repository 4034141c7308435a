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

// The same join where the joined sequence already has its code; false when
// it has none yet, since handing one out would change the run's numbering.
[[gnu::noinline]] bool join_known_segments(unsigned char c, const CompositeTables& tables, const SegmentCode* slots,
                                           ScanState& state) {
  const std::int32_t n = state.count;
  SegmentCode code = 0;
  if (c == kJoinTwo && n >= 2) {
    code = tables.known_pair(slots[n - 1], slots[n]);
    state.count = n - 1;
  } else if (c == kJoinThree && n >= 3) {
    code = tables.known_triple(slots[n - 2], slots[n - 1], slots[n]);
    state.count = n - 2;
  } else {
    return true;  // too few segments: the joiner is passed over
  }
  state.last = code;
  return code != 0;
}

// How the scan treats joins and loanword marks.
enum class ScanMode {
  HandOutCodes,  // the scan of record: new sequences get their codes
  Tentative,     // before loanword exclusion: stops at a mark or at a sequence without a code
};

struct ScanEnd {
  std::int32_t count;          // segments found
  const unsigned char* stop;   // the blank or comma that ended the scan, or the end of column 400
  bool complete;               // false when a tentative scan stopped early
};

// Scans from the entry start up to column 400 into slots[1..]. The entry
// starts at column 3 or later, so at most 398 columns are scanned and the
// count never exceeds the 400 slots of the list.
//
// The code of the last segment is kept in `last` and stored when the next
// segment begins or a join needs it; while the list is empty, a modifier
// changes only `last`, which the first symbol replaces (its store goes to the
// scratch slot 0). Every byte that is no symbol of the alphabet, no modifier
// and no joiner is passed over. Kept out of line so that its loop holds its
// values in registers.
template <ScanMode mode>
[[gnu::noinline]] ScanEnd scan_first_synonym(const LineBuffer& line, std::int32_t start,
                                             const SymbolAlphabet& alphabet, CompositeTables& tables,
                                             SegmentCode* slots) {
  const SegmentCode nsym = alphabet.count;
  const std::uint8_t* const position = alphabet.position.data();
  std::int32_t count = 0;
  SegmentCode last = 0;
  const unsigned char* const end = line.data() + kLineColumns;  // just after column 400
  const unsigned char* p = line.data() + (start - 1);
  for (; p < end; ++p) {
    const unsigned char c = *p;
    // A blank ends the entry; a comma ends its first synonym, the only one
    // segmented.
    if (c == kBlank || c == kComma) break;
    if constexpr (mode == ScanMode::Tentative) {
      if (c == kLoanwordMark) return {count, p, false};
    }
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
      ScanState joined{count, last};
      if constexpr (mode == ScanMode::HandOutCodes) {
        joined = join_segments(c, tables, slots, joined);
      } else if (!join_known_segments(c, tables, slots, joined)) {
        return {count, p, false};
      }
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
  return {count, p, true};
}

// Three capital X letters mark a missing entry. The test may look past
// column 400: the spare columns take part, and beyond them all is blank.
bool is_missing_entry(const LineBuffer& line, std::int32_t start) {
  return line_column(line, start) == kMissingMark && line_column(line, start + 1) == kMissingMark &&
         line_column(line, start + 2) == kMissingMark;
}

// After a complete tentative scan, which met no mark, no comma and no blank
// before `stop`: whether a mark may stand in the rest of the text that
// loanword exclusion examines. That text ends at the first blank followed by
// a blank or a slash, and takes marks from columns up to 400 only.
bool mark_may_follow(const LineBuffer& line, const unsigned char* stop) {
  const unsigned char* const end = line.data() + kLineColumns;
  if (stop >= end) return false;  // the scan saw every column up to 400
  if (*stop == kBlank && (stop[1] == kBlank || stop[1] == kSlash)) return false;  // stop[1] is at most column 401
  return holds_loanword_mark(line, static_cast<std::int32_t>(stop - line.data()) + 1);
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
  if (loanword_switch) {
    // Most entries hold no mark, and exclusion then changes nothing the scan
    // reads. So the entry is first scanned tentatively, handing out no code;
    // when neither it nor the rest of the examined text holds a mark, that
    // scan stands. Otherwise the entry is excluded and scanned for good.
    if (!is_missing_entry(line, start)) {
      const ScanEnd tentative =
          scan_first_synonym<ScanMode::Tentative>(line, start, alphabet, tables, entry.slots.data());
      if (tentative.complete && !mark_may_follow(line, tentative.stop)) {
        entry.count = tentative.count;
        return;
      }
    }
    if (holds_loanword_mark(line, start)) exclude_loanwords(line, start);
  }
  if (is_missing_entry(line, start)) return;
  entry.count = scan_first_synonym<ScanMode::HandOutCodes>(line, start, alphabet, tables, entry.slots.data()).count;
}

}  // namespace wlm
