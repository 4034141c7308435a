// The notation of a word entry: the characters that mean something in a word
// line besides the symbols of the alphabet. Segmentation, loanword exclusion,
// the check and wlmeasure-cldf all read them from here; it needs nothing but
// the standard library, so the companion programs include it as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace wlm {

// The entry begins after the gloss's TAB (a run of TABs counts as one),
// past any blanks and slashes right after it.
inline constexpr unsigned char kGlossEnd = '\t';
inline constexpr unsigned char kEntryBlank = ' ';
inline constexpr unsigned char kEntrySlash = '/';

// A blank ends the entry.
inline constexpr unsigned char kEntryEnd = kEntryBlank;

// Three capital X letters at the entry start: the entry is missing.
inline constexpr unsigned char kMissingMark = 'X';
inline constexpr int kMissingMarkLength = 3;

constexpr bool is_missing_mark(unsigned char first, unsigned char second, unsigned char third) {
  return first == kMissingMark && second == kMissingMark && third == kMissingMark;
}

// What a character of the notation does inside the entry.
enum class NotationRole {
  EndsSynonym,    // ends the first synonym, the only one counted
  MarksLoanword,  // marks its synonym as a loanword (with the loanword switch on)
  Modifies,       // adds a multiple of NSYM to the code of the segment before it
  Joins,          // joins the segments before it into one composite segment
};

struct NotationCharacter {
  unsigned char character;
  NotationRole role;
  // The segments before it that it acts on (it is passed over with fewer):
  // one for a modifier, two or three for a joiner, none otherwise.
  std::int32_t segments;
  // A modifier adds this many times NSYM to the segment's code.
  std::int32_t nsym_multiple;
  std::string_view name;  // "the double quote"
  std::string_view does;  // "modifies the segment before it"
};

inline constexpr std::array<NotationCharacter, 6> kNotationCharacters = {{
    {',', NotationRole::EndsSynonym, 0, 0, "the comma", "ends the first synonym"},
    {'%', NotationRole::MarksLoanword, 0, 0, "the percent sign", "marks a loanword"},
    {'"', NotationRole::Modifies, 1, 1, "the double quote", "modifies the segment before it"},
    {'*', NotationRole::Modifies, 1, 2, "the asterisk", "modifies the segment before it"},
    {'~', NotationRole::Joins, 2, 0, "the tilde", "joins the two segments before it"},
    {'$', NotationRole::Joins, 3, 0, "the dollar sign", "joins the three segments before it"},
}};

// The row of a character of the notation, or nullptr for any other byte.
constexpr const NotationCharacter* notation_character(unsigned char c) {
  for (const NotationCharacter& n : kNotationCharacters) {
    if (n.character == c) return &n;
  }
  return nullptr;
}

inline constexpr unsigned char kSynonymEnd = kNotationCharacters[0].character;
inline constexpr unsigned char kLoanwordMark = kNotationCharacters[1].character;
inline constexpr unsigned char kModifierOne = kNotationCharacters[2].character;
inline constexpr std::int32_t kModifierOneAdds = kNotationCharacters[2].nsym_multiple;
inline constexpr unsigned char kModifierTwo = kNotationCharacters[3].character;
inline constexpr std::int32_t kModifierTwoAdds = kNotationCharacters[3].nsym_multiple;
inline constexpr unsigned char kJoinTwo = kNotationCharacters[4].character;
inline constexpr std::int32_t kJoinTwoSegments = kNotationCharacters[4].segments;
inline constexpr unsigned char kJoinThree = kNotationCharacters[5].character;
inline constexpr std::int32_t kJoinThreeSegments = kNotationCharacters[5].segments;

// Whether a character never becomes a segment, whatever the alphabet holds:
// the blank, the comma, the modifiers and joiners, and the loanword mark
// while the loanword switch is on.
constexpr bool never_a_segment(unsigned char c, bool loanword_switch) {
  if (c == kEntryEnd) return true;
  const NotationCharacter* n = notation_character(c);
  return n != nullptr && (n->role != NotationRole::MarksLoanword || loanword_switch);
}

}  // namespace wlm
