// The check's reading of word lines and of the entries the run segmented.
// The entry is read from the line buffer after loanword exclusion has
// rewritten it, with the run's alphabet, so that it shows what the run
// counted; columns are given as they stand in the deck.
#include <algorithm>
#include <string>
#include <vector>

#include "deck/check/mode.hpp"
#include "deck/deck_lines.hpp"
#include "words/entry_notation.hpp"

namespace wlm {
namespace {

std::string_view line_text(const LineBuffer& line) {
  return {reinterpret_cast<const char*>(line.data()), static_cast<std::size_t>(kLineColumns)};
}

std::string_view columns_text(const LineBuffer& line, std::int64_t first, std::int64_t end) {
  return {reinterpret_cast<const char*>(line.data()) + (first - 1), static_cast<std::size_t>(end - first)};
}

bool ends_synonym(unsigned char c) { return c == kEntryEnd || c == kSynonymEnd; }

bool is_modifier(unsigned char c) {
  const NotationCharacter* n = notation_character(c);
  return n != nullptr && n->role == NotationRole::Modifies;
}

// The last column of the meaning number (column 1 when it has no digit).
std::int64_t digits_end(const LineBuffer& line) {
  return std::max(1, read_meaning_number(line.data()).digits);
}

// The language name as the name line gives it.
std::string name_of(const LineBuffer& name_line) {
  return std::string(reinterpret_cast<const char*>(name_line.data()),
                     static_cast<std::size_t>(language_name_length(name_line.data())));
}

// How far the text the run scanned from the entry start P stands from where
// it stood in the deck: 0, unless loanword exclusion moved the second
// synonym to P, which it copies from the first non-blank column after the
// first comma.
std::int64_t deck_offset(const LineBuffer& deck, const LineBuffer& scanned, std::int64_t start) {
  std::int64_t end = start;
  while (end <= kLineColumns && !ends_synonym(line_column(scanned, end))) ++end;
  bool same = end > kLineColumns || ends_synonym(line_column(deck, end));
  for (std::int64_t c = start; same && c < end; ++c) same = line_column(deck, c) == line_column(scanned, c);
  if (same) return 0;
  std::int64_t comma = start;
  while (comma <= kLineColumns && line_column(deck, comma) != kSynonymEnd) ++comma;
  std::int64_t source = comma + 1;
  while (source <= kLineColumns && line_column(deck, source) == kEntryBlank) ++source;
  return source <= kLineColumns ? source - start : 0;
}

// The run's own find_entry_start. The plain run's walk must stay its one
// caller for the compiler to inline it there; the check takes in a copy.
[[gnu::flatten, gnu::noinline]] std::int32_t entry_start_in_copy(const LineBuffer& line) { return find_entry_start(line); }

// At most this many bytes of an entry cut at the last column are shown on
// either side of the cut.
constexpr std::size_t kShownAtCut = 20;

}  // namespace

void CheckMode::on_word_line(const LineBuffer& line, std::int32_t meaning, bool selected) {
  const std::int64_t at = record_line_;
  const std::int64_t number_end = digits_end(line);
  if (!name_line_seen_) {
    if (!language_open_) ++counts_.languages_read;
    language_open_ = true;
    findings_.add(FindingKind::WordLineBeforeName, at, 1, number_end,
                  "a word line " + shown_line(line_text(line)) +
                      " before the first name line; the run counts it for a language without a name or ISO code");
  }
  check_meaning_digits(line, meaning, selected);
  if (!selected) {
    ++counts_.word_lines_not_selected;
    return;
  }
  const auto slot = static_cast<std::size_t>(meaning);
  if (meanings_seen_[slot]) {
    const std::string language = name_line_seen_ ? " for " + shown(name_of(name_line_)) : "";
    findings_.add(FindingKind::MeaningTwice, at, 1, number_end,
                  "meaning " + std::to_string(meaning) + " a second time" + language + " (first in line " +
                      std::to_string(meaning_line_[slot]) + "); the run counts both entries");
  } else {
    meanings_seen_[slot] = true;
    meaning_line_[slot] = at;
  }

  word_line_ = line;
  entry_start_ = entry_start_in_copy(line);
  const std::string_view text = line_text(line);
  if (text.find(static_cast<char>(kGlossEnd), 1) != std::string_view::npos) return;
  // Blanks where the TAB belongs: the first run of two or more before more text.
  const std::string_view shown_text = without_trailing_blanks(text);
  const std::size_t blanks = shown_text.find("  ");
  const std::string effect = "; the run finds no entry and counts nothing for meaning " + std::to_string(meaning);
  if (blanks != std::string_view::npos) {
    const std::size_t after = shown_text.find_first_not_of(' ', blanks);
    findings_.add(FindingKind::NoTab, at, static_cast<std::int64_t>(blanks) + 1, static_cast<std::int64_t>(after),
                  "no TAB after the gloss, blanks where it belongs in " + shown_line(text) + effect);
  } else {
    findings_.add(FindingKind::NoTab, at, 1, std::max<std::int64_t>(1, static_cast<std::int64_t>(shown_text.size())),
                  "no TAB after the gloss in " + shown_line(text) + effect);
  }
}

// A meaning number of more than three digits is read from its first three;
// one above 100 has no meaning in the list.
void CheckMode::check_meaning_digits(const LineBuffer& line, std::int32_t meaning, bool selected) {
  const std::int64_t at = record_line_;
  const std::int64_t number_end = digits_end(line);
  std::int64_t digits = number_end;
  while (digits < kLineColumns && is_decimal_digit(line[static_cast<std::size_t>(digits)])) ++digits;
  if (digits > kMeaningNumberDigits) {
    const std::string read = std::to_string(meaning);
    const std::string effect = selected ? "counts the line for meaning " + read
                               : meaning > kMaxMeaningNumber
                                   ? "ignores the line, as no meaning above " + std::to_string(kMaxMeaningNumber) + " is counted"
                                   : "ignores the line like a meaning that is not in the list";
    findings_.add(FindingKind::MeaningNumberTooLong, at, 1, digits,
                  "the meaning number " + shown(columns_text(line, 1, digits + 1)) + " has " +
                      std::to_string(digits) + " digits; the run reads only columns 1-" +
                      std::to_string(kMeaningNumberDigits) + ", meaning " + read + ", and " + effect);
    return;
  }
  if (meaning > kMaxMeaningNumber) {
    findings_.add(FindingKind::MeaningAbove100, at, 1, number_end,
                  "meaning number " + std::to_string(meaning) + " lies above " + std::to_string(kMaxMeaningNumber) +
                      "; the run ignores the line like a meaning that is not in the list");
  }
}

void CheckMode::check_entry(const LineBuffer& line, const SegmentedEntry& entry) {
  const std::int64_t start = entry_start_;
  if (start > kLineColumns || alphabet_ == nullptr) return;
  if (is_missing_entry(line, static_cast<std::int32_t>(start))) return;  // in the deck or by loanword exclusion
  const std::int64_t offset = deck_offset(word_line_, line, start);
  std::int64_t end = start;
  while (end <= kLineColumns && !ends_synonym(line_column(line, end))) ++end;
  const std::string entry_text = shown(columns_text(line, start, end));
  const std::int64_t at = record_line_;

  std::vector<unsigned char> passed_over;
  bool percent = false;
  std::int32_t segments = 0;
  for (std::int64_t c = start; c < end; ++c) {
    const unsigned char b = line_column(line, c);
    const std::int64_t column = c + offset;
    if (const NotationCharacter* n = notation_character(b);
        n != nullptr && (n->role == NotationRole::Modifies || n->role == NotationRole::Joins)) {
      const std::int32_t needed = n->segments;
      if (segments < needed) {
        findings_.add(FindingKind::NothingToModify, at, column, column,
                      std::string(n->name) + " in the entry " + entry_text + " has " +
                          (needed == 1 ? "no segment before it to modify"
                                       : "fewer than " + std::to_string(needed) + " segments before it to join") +
                          "; the run ignores it");
      } else {
        segments -= needed - 1;
      }
      continue;
    }
    if (symbol_code(*alphabet_, b) != 0) {
      ++segments;
      continue;
    }
    passed_over.push_back(b);
    if (b == kLoanwordMark && !loanword_switch_) {
      percent = true;
      continue;
    }
    // The bytes of a character of several bytes are one finding.
    std::int64_t last = c;
    while (b >= 0x80 && last + 1 < end && line_column(line, last + 1) >= 0x80 &&
           symbol_code(*alphabet_, line_column(line, last + 1)) == 0) {
      passed_over.push_back(line_column(line, ++last));
    }
    const unsigned char next = line_column(line, last + 1);
    const bool lands = segments > 0 && last + 1 < end && is_modifier(next);
    findings_.add(FindingKind::NoSymbol, at, column, last + offset,
                  shown(columns_text(line, c, last + 1)) + " in the entry " + entry_text +
                      " is no symbol of the alphabet; the run passes over it" +
                      (lands ? ", and " + character_name(next) + " after it modifies the segment before it" : ""));
    c = last;
  }
  if (entry.count > 0) {
    for (unsigned char b : passed_over) ++counts_.no_symbol_bytes[b];
  }
  if (percent) ++counts_.percent_entries;
  check_entry_end(line, start, end, offset);
}

// An entry that runs on past column 400 is cut there: the run never reads the
// rest of the line.
void CheckMode::check_entry_end(const LineBuffer& line, std::int64_t start, std::int64_t end, std::int64_t offset) {
  if (end <= kLineColumns || offset != 0) return;
  const std::string_view beyond = raw_data_beyond();
  std::size_t lost = 0;
  while (lost < beyond.size() && !ends_synonym(static_cast<unsigned char>(beyond[lost]))) ++lost;
  if (lost == 0) return;
  const std::int64_t kept_from = std::max<std::int64_t>(start, kLineColumns + 1 - static_cast<std::int64_t>(kShownAtCut));
  const bool more_kept = kept_from > start;
  const bool more_lost = lost > kShownAtCut;
  lost = std::min(lost, kShownAtCut);
  findings_.add(FindingKind::EntryPastLastColumn, record_line_, kLineColumns + 1,
                kLineColumns + static_cast<std::int64_t>(lost),
                "the entry runs on past column " + std::to_string(kLineColumns) + ": the run reads it up to column " +
                    std::to_string(kLineColumns) + ", where it ends with " +
                    std::string(more_kept ? "..." : "") + shown(columns_text(line, kept_from, kLineColumns + 1)) +
                    ", and never reads " + shown(beyond.substr(0, lost)) + (more_lost ? "..." : "") + " after it");
}

}  // namespace wlm
