// Every Unicode operation of the companion programs, behind one small
// interface: UTF-8 validity, cutting at a character boundary, replacing
// characters a deck line must not hold, code points, normal form C and
// grapheme clusters (and, in message_text.hpp, how a message shows a value).
// Only the files of this folder know the library that does the work.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::text {

// The byte offset of the first ill-formed UTF-8 sequence, or npos. Every
// text handed to these functions is shorter than 2 GB (offsets are counted
// in 32 bits); files are refused beyond that size when they are read.
std::size_t invalid_utf8_offset(std::string_view bytes);

// The longest start of `text` of at most `max_bytes` bytes that ends at a
// character boundary.
std::string_view cut_at_character(std::string_view text, std::size_t max_bytes);

// `text` with every control character (TAB, CR, LF and the rest, also those
// above ASCII) and every ill-formed byte replaced by `replacement`; with
// `whitespace_too`, every white space character as well.
std::string replace_controls(std::string_view text, char replacement, bool whitespace_too);

// True when `text` is not empty and `test` holds for each of its code
// points. `text` must be valid UTF-8.
bool every_code_point(std::string_view text, bool (*test)(char32_t));

// `text` in Unicode normal form C.
std::string to_nfc(std::string_view text);

// `text` without ASCII white space at either end.
std::string_view trim_blanks(std::string_view text);

// Splits text into its grapheme clusters (what a reader takes for one
// character), leaving out white space. Made once, used for many texts.
class GraphemeSplitter {
 public:
  GraphemeSplitter();
  ~GraphemeSplitter();
  GraphemeSplitter(const GraphemeSplitter&) = delete;
  GraphemeSplitter& operator=(const GraphemeSplitter&) = delete;

  std::vector<std::string> split(std::string_view text);

 private:
  struct Iterator;
  std::unique_ptr<Iterator> iterator_;
};

}  // namespace wlm::text
