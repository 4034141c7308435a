// UTF-8 text as the deck needs it: validity, cutting at a character
// boundary, replacing characters a deck line must not hold, and one normal
// form for segments, so that the same sound written two ways counts once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wlm::cldf {

// The byte offset of the first ill-formed UTF-8 sequence, or npos. Every
// text handed to these functions is shorter than 2 GB (ICU counts with
// 32-bit offsets); files are refused beyond that size when they are read.
std::size_t invalid_utf8_offset(std::string_view bytes);

// The longest start of `text` of at most `max_bytes` bytes that ends at a
// character boundary.
std::string_view cut_at_character(std::string_view text, std::size_t max_bytes);

// `text` with every control character (TAB, CR, LF and the rest, also those
// above ASCII) replaced by `replacement`; with `whitespace_too`, every white
// space character as well. `text` must be valid UTF-8.
std::string replace_controls(std::string_view text, char replacement, bool whitespace_too);

// `text` in Unicode normal form C.
std::string to_nfc(std::string_view text);

// `text` without white space at either end.
std::string_view trim_blanks(std::string_view text);

}  // namespace wlm::cldf
