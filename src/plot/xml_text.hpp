// Text from the table made safe for an SVG file: any bytes in, well-formed
// UTF-8 XML character data out; and how wide such text shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wlm::plot {

// Decodes UTF-8, replacing each byte that does not begin a valid sequence
// (and each character XML does not allow) by U+FFFD, turns TAB, LF and CR
// into blanks, shows each invisible format character (such as U+202E,
// which would write the rest of a name from right to left) as its code,
// "<U+202E>", and escapes & < > " ' so that the result fits in character
// data and in attribute values alike.
std::string xml_text(std::string_view bytes);

// The number of characters the text shows once made safe (a format
// character as the characters of its code).
std::size_t shown_length(std::string_view bytes);

// How wide the text shows at the font size: an estimate that errs on the
// wide side, so that text laid out by it stays where it is put.
double shown_width(std::string_view bytes, double font_size);

// The bytes of the characters that show as the first `count` characters
// (fewer when the text is shorter); a character, or the code a format
// character shows as, is never split.
std::string_view leading_characters(std::string_view bytes, std::size_t count);

}  // namespace wlm::plot
