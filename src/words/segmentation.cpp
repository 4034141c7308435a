#include "words/segmentation.hpp"

#include <array>
#include <cstddef>
#include <cstring>

#include "words/loanwords.hpp"

namespace wlm {

namespace {

constexpr unsigned char kTab = '\t';
constexpr unsigned char kSlash = '/';
constexpr unsigned char kMissingMark = 'X';

// The characters that act before any alphabet lookup: blank, comma, double
// quote, asterisk, tilde and dollar sign.
constexpr std::array<bool, 256> kSpecialCharacters = [] {
  std::array<bool, 256> special{};
  for (const char* p = " ,\"*~$"; *p != '\0'; ++p) {
    special[static_cast<unsigned char>(*p)] = true;
  }
  return special;
}();

// Scans from the entry start up to column 400 and returns the segment count.
// The entry starts at column 3 or later, so at most 398 columns are scanned and
// the count never exceeds the 400 slots of the list.
std::int32_t scan_first_synonym(const LineBuffer& line, std::int32_t start,
                                const SymbolAlphabet& alphabet, CompositeTables& tables,
                                SegmentCode* codes) {
  const SegmentCode nsym = alphabet.count;
  std::int32_t count = 0;
  for (std::int32_t column = start; column <= kLineColumns; ++column) {
    const unsigned char c = line[static_cast<std::size_t>(column - 1)];
    if (!kSpecialCharacters[c]) {
      // Most characters: a symbol, or one the alphabet lacks and that is skipped.
      const std::int32_t code = symbol_code(alphabet, c);
      if (code != 0) {
        codes[count] = code;
        ++count;
      }
      continue;
    }
    switch (c) {
      case ' ':
      case ',':
        // A blank ends the entry; a comma ends its first synonym, the only
        // one segmented.
        return count;
      case '"':
        if (count > 0) {
          codes[count - 1] += nsym;
        }
        break;
      case '*':
        if (count > 0) {
          codes[count - 1] += 2 * nsym;
        }
        break;
      case '~':
        if (count >= 2) {
          const SegmentCode joined = pair_code(tables, codes, count);
          --count;
          codes[count - 1] = joined;
        }
        break;
      case '$':
        if (count >= 3) {
          const SegmentCode joined = triple_code(tables, codes, count);
          count -= 2;
          codes[count - 1] = joined;
        }
        break;
      default:
        break;
    }
  }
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
    const auto* tab = static_cast<const unsigned char*>(
        std::memchr(from, kTab, static_cast<std::size_t>(end - from)));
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
    exclude_loanwords(line, start);
  }

  // Three capital X letters mark a missing entry. The test may look past
  // column 400: the spare columns take part, and beyond them all is blank.
  if (line_column(line, start) == kMissingMark && line_column(line, start + 1) == kMissingMark &&
      line_column(line, start + 2) == kMissingMark) {
    return;
  }

  entry.count = scan_first_synonym(line, start, alphabet, tables, entry.codes.data());
}

}  // namespace wlm
