/*
 * Records the check's findings, keeping only the first kFindingsWrittenPerKind of each kind while
 * still counting every one, then writes the kept ones in deck order and names how many of each
 * kind were left out. The remaining helpers turn deck bytes into readable text for the finding
 * messages: printable ASCII stands as itself, and every other byte becomes a tag.
 */
#include "deck/check_findings.hpp"

#include <algorithm>
#include <cstdio>

namespace wlm {
namespace {

// How the summary names the findings of each kind that were not written.
constexpr std::array<std::string_view, kFindingKinds> kKindNames = {
    "ends of the run with lines after it",
    "characters that are no symbol",
    "modifiers or joiners with nothing to act on",
    "word lines without a TAB",
    "word lines with a meaning number above 100",
    "meanings given twice",
    "data lines whose fields look moved",
    "empty language names",
    "language names cut at a blank",
    "language names cut inside a character",
    "word lines before the first name line",
    "alphabet lines with more than one character",
    "alphabet ends at a line with text",
    "symbols that are part of a longer character",
    "repeated symbols",
    "symbols the word notation uses",
    "byte-order marks",
    "carriage returns without a line feed",
    "parameter lines with numbers outside their columns",
};

// Maps TAB to "<TAB>", bytes 32 to 126 to themselves, and every other byte to a hex tag; for
// example, byte 200 gives "<0xC8>".
std::string escaped(unsigned char c) {
  if (c == '\t') return "<TAB>";
  if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
  char text[8];
  std::snprintf(text, sizeof text, "<0x%02X>", c);
  return text;
}

}  // namespace

void Findings::add(FindingKind kind, std::int64_t line, std::int64_t first_column, std::int64_t last_column,
                   std::string text) {
  const auto k = static_cast<std::size_t>(kind);
  ++total_;
  // counts_ grows for every finding, even past the limit, so that not_written can report the
  // surplus; only findings within the limit are stored.
  if (++counts_[k] > static_cast<std::int64_t>(kFindingsWrittenPerKind)) return;
  // The last column is raised to at least the first, so a range never runs backward; first 5 with
  // last 3 is written as 5-5.
  kept_.push_back({kind, line, first_column, std::max(first_column, last_column), std::move(text)});
}

void Findings::write_lines(std::string& out) const {
  std::vector<const Finding*> order;
  for (const Finding& f : kept_) order.push_back(&f);
  // Sorts pointers so the findings are not copied; the stable sort keeps findings at the same line
  // and column in the order they were added.
  std::stable_sort(order.begin(), order.end(), [](const Finding* a, const Finding* b) {
    return a->line != b->line ? a->line < b->line : a->first_column < b->first_column;
  });
  for (const Finding* f : order) {
    out += "line " + std::to_string(f->line) + ", columns " + std::to_string(f->first_column) + "-" +
           std::to_string(f->last_column) + ": " + f->text + "\n";
  }
}

std::string Findings::not_written() const {
  std::string text;
  for (std::size_t k = 0; k < kFindingKinds; ++k) {
    // A kind counted N times leaves N minus the limit unwritten; kinds at or under the limit add
    // nothing, so an empty result means nothing was dropped.
    const std::int64_t beyond = counts_[k] - static_cast<std::int64_t>(kFindingsWrittenPerKind);
    if (beyond > 0) text += "    " + std::string(kKindNames[k]) + ": " + std::to_string(beyond) + "\n";
  }
  return text;
}

std::string shown(std::string_view bytes) {
  std::string text = "\"";
  for (unsigned char c : bytes) text += escaped(c);
  return text + "\"";
}

// Trims only blanks, not TABs; a view that is empty or all blanks comes back empty.
std::string_view without_trailing_blanks(std::string_view data) {
  const std::size_t end = data.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : data.substr(0, end + 1);
}

std::string shown_line(std::string_view data) {
  constexpr std::size_t kShownBytes = 60;
  const std::string_view text = without_trailing_blanks(data);
  // After trimming, a line over 60 bytes shows its first 60 bytes quoted, with "..." placed after
  // the closing quote.
  if (text.size() <= kShownBytes) return shown(text);
  return shown(text.substr(0, kShownBytes)) + "...";
}

// Names six punctuation characters in words; any other byte goes through shown_byte.
std::string character_name(unsigned char byte) {
  switch (byte) {
    case '"': return "the double quote";
    case '*': return "the asterisk";
    case '~': return "the tilde";
    case '$': return "the dollar sign";
    case ',': return "the comma";
    case '%': return "the percent sign";
    default: return shown_byte(byte);
  }
}

// A printable byte comes back quoted, so 'a' gives "a" with its quotes; any other byte gives a
// bare tag such as <TAB>.
std::string shown_byte(unsigned char byte) {
  return byte >= 32 && byte < 127 ? shown(std::string_view(reinterpret_cast<const char*>(&byte), 1))
                                  : escaped(byte);
}

}  // namespace wlm
