// The check's reading of word lines and of the entries the run segmented.
// The entry is read from the line buffer after loanword exclusion has
// rewritten it, with the run's alphabet, so that it shows what the run
// counted; columns are given as they stand in the deck.
#include <algorithm>
#include <string>
#include <vector>

#include "deck/check_mode.hpp"

namespace wlm {
namespace {

constexpr unsigned char kTab = '\t';

std::string_view line_text(const LineBuffer& line) {
  return {reinterpret_cast<const char*>(line.data()), static_cast<std::size_t>(kLineColumns)};
}

bool ends_synonym(unsigned char c) { return c == ' ' || c == ','; }

// The columns of the leading digits (the meaning number).
std::int64_t digits_end(const LineBuffer& line) {
  std::int64_t last = 1;
  while (last < 3 && line[static_cast<std::size_t>(last)] >= '0' && line[static_cast<std::size_t>(last)] <= '9') {
    ++last;
  }
  return last;
}

// The language name as the name line gives it.
std::string name_of(const LineBuffer& name_line) {
  std::string name;
  for (int i = 0; i < kLanguageNameLength; ++i) {
    const unsigned char c = name_line[static_cast<std::size_t>(i)];
    if (c == '{' || c == kTab || c == ' ') break;
    name.push_back(static_cast<char>(c));
  }
  return name;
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
  while (comma <= kLineColumns && line_column(deck, comma) != ',') ++comma;
  std::int64_t source = comma + 1;
  while (source <= kLineColumns && line_column(deck, source) == ' ') ++source;
  return source <= kLineColumns ? source - start : 0;
}

// The run's own find_entry_start. The plain run's walk must stay its one
// caller for the compiler to inline it there; the check takes in a copy.
[[gnu::flatten, gnu::noinline]] std::int32_t entry_start_in_copy(const LineBuffer& line) { return find_entry_start(line); }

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
  if (meaning > kMaxMeaningNumber) {
    findings_.add(FindingKind::MeaningAbove100, at, 1, number_end,
                  "meaning number " + std::to_string(meaning) +
                      " lies above 100; the run ignores the line like a meaning that is not in the list");
  }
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
  if (text.find(static_cast<char>(kTab), 1) != std::string_view::npos) return;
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

void CheckMode::check_entry(const LineBuffer& line, const SegmentedEntry& entry) {
  const std::int64_t start = entry_start_;
  if (start > kLineColumns || alphabet_ == nullptr) return;
  if (line_column(line, start) == 'X' && line_column(line, start + 1) == 'X' && line_column(line, start + 2) == 'X') {
    return;  // marked missing, in the deck or by loanword exclusion
  }
  const std::int64_t offset = deck_offset(word_line_, line, start);
  std::int64_t end = start;
  while (end <= kLineColumns && !ends_synonym(line_column(line, end))) ++end;
  const std::string entry_text = shown(std::string_view(reinterpret_cast<const char*>(line.data()) + (start - 1),
                                                        static_cast<std::size_t>(end - start)));
  const std::int64_t at = record_line_;

  std::vector<unsigned char> passed_over;
  bool percent = false;
  std::int32_t segments = 0;
  for (std::int64_t c = start; c < end; ++c) {
    const unsigned char b = line_column(line, c);
    const std::int64_t column = c + offset;
    if (b == '"' || b == '*' || b == '~' || b == '$') {
      const std::int32_t needed = b == '~' ? 2 : b == '$' ? 3 : 1;
      if (segments < needed) {
        findings_.add(FindingKind::NothingToModify, at, column, column,
                      character_name(b) + " in the entry " + entry_text + " has " +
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
    if (b == '%' && !loanword_switch_) {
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
    const bool lands = segments > 0 && last + 1 < end && (next == '"' || next == '*');
    findings_.add(FindingKind::NoSymbol, at, column, last + offset,
                  shown(std::string_view(reinterpret_cast<const char*>(line.data()) + (c - 1),
                                         static_cast<std::size_t>(last - c + 1))) +
                      " in the entry " + entry_text + " is no symbol of the alphabet; the run passes over it" +
                      (lands ? ", and " + character_name(next) + " after it modifies the segment before it" : ""));
    c = last;
  }
  if (entry.count > 0) {
    for (unsigned char b : passed_over) ++counts_.no_symbol_bytes[b];
  }
  if (percent) ++counts_.percent_entries;
}

}  // namespace wlm
