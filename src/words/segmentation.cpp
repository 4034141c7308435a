#include "words/segmentation.hpp"

#include <cstddef>
#include <cstdint>

#include "words/byte_words.hpp"
#include "words/entry_notation.hpp"
#include "words/loanwords.hpp"

namespace wlm {

namespace {

// The joiner c, a tilde, joins the last two segments, a dollar sign the last
// three, when there are that many; codes[0..count) hold them. Returns the new count,
// or -1 when the sequence has no code yet and only known codes are taken.
// Kept out of line, off the scan's straight path.
template <CodeLookup how>
[[gnu::noinline]] std::int32_t join_segments(unsigned char c, CompositeTables& tables, SegmentCode* codes,
                                             std::int32_t count) {
  static_assert(kJoinTwoSegments == 2 && kJoinThreeSegments == 3, "the pair and triple tables");
  const bool pair = c == kJoinTwo;
  const std::int32_t joined = pair ? kJoinTwoSegments : kJoinThreeSegments;
  if (count < joined) return count;  // nothing to join: the joiner is passed over
  const SegmentCode code = pair ? pair_code<how>(tables, codes, count) : triple_code<how>(tables, codes, count);
  if (code == 0) return -1;
  count -= joined - 1;
  codes[count - 1] = code;
  return count;
}

struct ScanEnd {
  std::int32_t count;         // segments found
  const unsigned char* stop;  // the column that ended the scan, or the one after column 400
  bool complete;              // false when a join found no known code
};

// Scans from the entry start up to column 400 into codes[0..). The entry
// starts at column 3 or later, so at most 398 columns are scanned and the
// count never exceeds the list's 400 codes. A modifier with no segment before
// it is passed over, and so is every byte that is no symbol of the alphabet,
// no modifier and no joiner.
//
// A scan that takes known codes only is a tentative one, made before loanword
// exclusion: it hands out no code, stops at a sequence that has none, and
// stops at a loanword mark too. Kept out of line so that its loop holds its
// values in registers.
template <CodeLookup how>
[[gnu::noinline]] ScanEnd scan_first_synonym(const LineBuffer& line, std::int32_t start,
                                             const SymbolAlphabet& alphabet, CompositeTables& tables,
                                             SegmentCode* codes) {
  const SegmentCode nsym = alphabet.count;
  const std::uint8_t* const position = alphabet.position.data();
  std::int32_t count = 0;
  const unsigned char* const column_1 = line.data();
  const unsigned char* const end = column_1 + kLineColumns;  // just after column 400
  const unsigned char* p = column_1 + (start - 1);
  bool complete = true;
  for (; p < end; ++p) {
    const unsigned char c = *p;
    // A blank ends the entry; a comma ends its first synonym, the only one
    // segmented.
    if (c == kEntryEnd || c == kSynonymEnd) break;
    if constexpr (how == CodeLookup::KnownOnly) {
      if (c == kLoanwordMark) return {count, p, true};  // the examination sees it
    }
    if (c == kModifierOne) {
      if (count != 0) codes[count - 1] += kModifierOneAdds * nsym;
      continue;
    }
    if (c == kModifierTwo) {
      if (count != 0) codes[count - 1] += kModifierTwoAdds * nsym;
      continue;
    }
    if (c == kJoinTwo || c == kJoinThree) {
      const std::int32_t joined = join_segments<how>(c, tables, codes, count);
      if (joined < 0) {
        complete = false;
        break;
      }
      count = joined;
      continue;
    }
    if (const SegmentCode code = position[c]; code != 0) codes[count++] = code;
  }
  return {count, p, complete};
}

}  // namespace

bool is_missing_entry(const LineBuffer& line, std::int32_t start) {
  return is_missing_mark(line_column(line, start), line_column(line, start + 1), line_column(line, start + 2));
}

std::int32_t find_entry_start(const LineBuffer& line) {
  // Column 1 is never looked at. A run of TABs is passed over as a whole; the
  // column after 400 never counts as a TAB.
  std::int32_t start = kLineColumns + 1;
  const unsigned char* const column_1 = line.data();
  const unsigned char* const end = column_1 + kLineColumns;  // just after column 400
  for (const unsigned char* from = column_1 + 1; from < end;) {
    const unsigned char* tab = find_byte(from, end, kGlossEnd);
    if (tab == nullptr) {
      break;
    }
    if (tab + 1 == end || tab[1] != kGlossEnd) {
      start = static_cast<std::int32_t>(tab - column_1) + 2;  // the column after the TAB's
      break;
    }
    from = tab + 1;
  }
  while (start <= kLineColumns) {
    const unsigned char c = line[static_cast<std::size_t>(start - 1)];
    if (c != kEntryBlank && c != kEntrySlash) {
      break;
    }
    ++start;
  }
  return start;
}

void segment_entry(LineBuffer& line, const SymbolAlphabet& alphabet, bool loanword_switch,
                   CompositeTables& tables, SegmentedEntry& entry) {
  const std::int32_t start = find_entry_start(line);
  SegmentCode* const codes = entry.codes.data();
  if (loanword_switch) {
    // Most entries hold no mark, and exclusion then changes nothing the scan
    // reads. So the entry is first scanned tentatively; the columns before
    // its stop hold no blank, comma or mark, nothing the examination acts on,
    // so the examination may start there. Without a mark seen, that scan
    // stands.
    const ScanEnd tentative = scan_first_synonym<CodeLookup::KnownOnly>(line, start, alphabet, tables, codes);
    const LoanwordExamination seen = examine_entry(line, static_cast<std::int32_t>(tentative.stop - line.data()) + 1);
    if (seen.changes_entry()) rewrite_entry(line, start, seen);
    entry.loanwords = seen;
    if (tentative.complete && seen.first_mark == 0) {
      entry.count = is_missing_entry(line, start) ? 0 : tentative.count;
      return;
    }
  }
  entry.count = is_missing_entry(line, start)
                    ? 0
                    : scan_first_synonym<CodeLookup::HandOut>(line, start, alphabet, tables, codes).count;
}

}  // namespace wlm
