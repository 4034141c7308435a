// What the companion programs' Unicode operations take from a Unicode
// library, and nothing more: the characters of a text with the two
// properties asked about, the check of a whole text, normal form C and the
// ends of grapheme clusters. Two builds provide it: ICU in the programs
// (utf8_text_icu.cpp), the browser's own text functions in the page
// (utf8_text_browser.cpp). utf8_text.cpp and message_text.cpp make every
// operation of their headers from these, so that each rule of the text
// handling has one home in both builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::text::text_library {

// One character of a text, or one ill-formed sequence: the longest start of
// a well-formed sequence there, or a single byte when there is none.
struct Character {
  std::size_t end = 0;          // the byte after it
  std::int32_t code_point = -1;  // -1 for an ill-formed sequence
  bool control = false;         // Cc, Cf, Zl or Zp (a control or format character, a line or paragraph separator)
  bool white_space = false;     // the White_Space property
};

// The characters of `text` in order, each ending where the next begins.
std::vector<Character> characters(std::string_view text);

// Calls `visit(start, character)` for each character of `text` in turn;
// stops early when `visit` returns false.
template <typename Visit>
void for_each_character(std::string_view text, Visit visit) {
  std::size_t start = 0;
  for (const Character& c : characters(text)) {
    if (!visit(start, c)) return;
    start = c.end;
  }
}

// The byte offset of the first ill-formed sequence, or npos.
std::size_t invalid_utf8_offset(std::string_view text);

// Valid UTF-8 `text` in normal form C.
std::string to_nfc(std::string_view text);

// Finds the grapheme clusters of texts; made once, used for many texts.
class GraphemeBreaks {
 public:
  GraphemeBreaks();
  ~GraphemeBreaks();
  GraphemeBreaks(const GraphemeBreaks&) = delete;
  GraphemeBreaks& operator=(const GraphemeBreaks&) = delete;

  // The byte offsets where the grapheme clusters of valid UTF-8 `text` end,
  // in order (the last is the text's size).
  std::vector<std::size_t> cluster_ends(std::string_view text);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace wlm::text::text_library
