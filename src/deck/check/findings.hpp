// The findings of --check: what stands where in the deck and what the run
// does with it, one line each. At most a few of each kind are kept for
// writing, as whole lines in deck order; the rest are only counted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wlm {

enum class FindingKind {
  LinesNeverRead,
  NoSymbol,
  NothingToModify,
  NoTab,
  MeaningAbove100,
  MeaningTwice,
  DataLineMoved,
  EmptyName,
  NameCutAtBlank,
  NameCutInCharacter,
  WordLineBeforeName,
  AlphabetLineText,
  AlphabetEndsWithText,
  AlphabetHighByte,
  AlphabetRepeated,
  AlphabetNotation,
  ByteOrderMark,
  LoneCarriageReturn,
  ParameterLine,
  WordLineAsDataLine,
  AlphabetOnOneLine,
  MeaningNumberTooLong,
  EntryPastLastColumn,
};
inline constexpr std::size_t kFindingKinds = static_cast<std::size_t>(FindingKind::EntryPastLastColumn) + 1;

// Findings of one kind written at most; the rest are counted in the summary.
inline constexpr std::size_t kFindingsWrittenPerKind = 3;

// How the summary names the findings of a kind that were not written.
std::string_view finding_kind_name(FindingKind kind);

class Findings {
 public:
  void add(FindingKind kind, std::int64_t line, std::int64_t first_column, std::int64_t last_column,
           std::string_view text);
  bool any() const { return total_ > 0; }
  std::int64_t total() const { return total_; }
  std::int64_t count(FindingKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

  // The kept findings in deck order (by line, then column), each a whole
  // line "line N, columns A-B: TEXT" ended by LF, made when it was found.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  struct Place {
    std::int64_t line;
    std::int64_t column;
  };
  std::vector<std::string> lines_;
  std::vector<Place> places_;  // of lines_, in the same order
  std::array<std::int64_t, kFindingKinds> counts_{};
  std::int64_t total_ = 0;
};

// A byte as the findings show it, written into out (room for
// kShownByteBytes): printable ASCII as it stands, a TAB as <TAB>, any other
// byte as its value (<0xC5>). Returns the bytes written; allocates nothing.
inline constexpr std::size_t kShownByteBytes = 6;
std::size_t show_byte_into(unsigned char byte, char* out);

// Deck text for a finding, in double quotes, each byte shown as above.
std::string shown(std::string_view bytes);

// One byte as a finding names it: "y", or <0xC5> for a byte that is not
// printable ASCII (in quotes only when printable). Allocates nothing.
struct ShownByte {
  std::array<char, kShownByteBytes + 2> bytes{};
  std::size_t size = 0;
  std::string_view text() const { return {bytes.data(), size}; }
};
ShownByte shown_byte(unsigned char byte);

// A character of the word notation by its name ("the asterisk"); any other
// byte as shown_byte gives it.
std::string character_name(unsigned char byte);

// A deck line for a finding: without its trailing blanks, cut after 60
// bytes (then followed by "...").
std::string shown_line(std::string_view data);

// The text of a line without its trailing blanks.
std::string_view without_trailing_blanks(std::string_view data);

// The byte in a column (from 1) of a line's data; a blank past its end.
inline unsigned char column_of(std::string_view data, std::int64_t column) {
  if (column < 1 || column > static_cast<std::int64_t>(data.size())) return ' ';
  return static_cast<unsigned char>(data[static_cast<std::size_t>(column - 1)]);
}

}  // namespace wlm
