/*
 * Findings::add counts every finding by kind and in total, but keeps only the first
 * kFindingsWrittenPerKind of each kind. It inserts each kept one as a finished text line into
 * lines_ at the place a binary search finds in places_, so the two vectors stay parallel and
 * sorted by line, then column. show_byte_into turns a deck byte into finding text in a fixed
 * buffer. shown, shown_byte, shown_line and character_name build on it for the texts the check
 * writes.
 */
#include "deck/check/findings.hpp"

#include <algorithm>

#include "words/entry_notation.hpp"

namespace wlm {
namespace {

// Indexed by the FindingKind value, so each name must stand at the same position as its kind in
// the enum.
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
    "word lines where a data line belongs",
    "alphabets written on one line",
    "meaning numbers of more than three digits",
    "entries that run past column 400",
};

}  // namespace

std::string_view finding_kind_name(FindingKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

void Findings::add(FindingKind kind, std::int64_t line, std::int64_t first_column, std::int64_t last_column,
                   std::string_view text) {
  const auto k = static_cast<std::size_t>(kind);
  ++total_;
  // The counters go up before the cap is tested, so total() and count() include the findings that
  // are not written; the fourth finding of a kind is counted but not kept.
  if (++counts_[k] > static_cast<std::int64_t>(kFindingsWrittenPerKind)) return;
  // After the kept findings of the same place or before it.
  const Place place{line, first_column};
  // upper_bound places a new finding after the kept ones with the same line and column, so
  // findings at one place stay in the order they were added.
  const auto at = std::upper_bound(places_.begin(), places_.end(), place, [](const Place& a, const Place& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  const auto index = at - places_.begin();
  places_.insert(at, place);
  // The last column is raised to the first when it is smaller: first 5 with last 3 is written as
  // "columns 5-5".
  lines_.insert(lines_.begin() + index, "line " + std::to_string(line) + ", columns " + std::to_string(first_column) +
                                            "-" + std::to_string(std::max(first_column, last_column)) + ": " +
                                            std::string(text) + "\n");
}

std::size_t show_byte_into(unsigned char c, char* out) {
  if (c == '\t') {
    std::copy_n("<TAB>", 5, out);
    return 5;
  }
  if (c >= 32 && c < 127) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  constexpr char kHex[] = "0123456789ABCDEF";
  // The high and low nibbles pick the two hex digits: 0xC5 gives "<0xC5>", exactly kShownByteBytes
  // bytes.
  const char text[kShownByteBytes] = {'<', '0', 'x', kHex[c >> 4], kHex[c & 15], '>'};
  std::copy_n(text, kShownByteBytes, out);
  return kShownByteBytes;
}

std::string shown(std::string_view bytes) {
  std::string text = "\"";
  char byte[kShownByteBytes];
  for (unsigned char c : bytes) text.append(byte, show_byte_into(c, byte));
  return text + "\"";
}

ShownByte shown_byte(unsigned char byte) {
  ShownByte s;
  const bool printable = byte >= 32 && byte < 127;
  // Only the one-byte printable form gets quotes (3 bytes). A TAB (below 32) gives "<TAB>" and any
  // other byte "<0x..>", both unquoted, which fits the array of kShownByteBytes + 2.
  if (printable) s.bytes[s.size++] = '"';
  s.size += show_byte_into(byte, s.bytes.data() + s.size);
  if (printable) s.bytes[s.size++] = '"';
  return s;
}

std::string_view without_trailing_blanks(std::string_view data) {
  const std::size_t end = data.find_last_not_of(' ');
  // An empty or all-blank text gives an empty view. Only the space is trimmed; TABs stay.
  return end == std::string_view::npos ? std::string_view() : data.substr(0, end + 1);
}

std::string shown_line(std::string_view data) {
  constexpr std::size_t kShownBytes = 60;
  const std::string_view text = without_trailing_blanks(data);
  // The cut is by bytes, so it may fall inside a character of several bytes; those bytes are shown
  // in hex either way.
  if (text.size() <= kShownBytes) return shown(text);
  return shown(text.substr(0, kShownBytes)) + "...";
}

std::string character_name(unsigned char byte) {
  if (const NotationCharacter* n = notation_character(byte)) return std::string(n->name);
  return std::string(shown_byte(byte).text());
}

}  // namespace wlm
