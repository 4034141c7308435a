// Text from the table made safe for an SVG file: any bytes in, well-formed
// UTF-8 XML character data out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wlm::plot {

// Decodes UTF-8, replacing each byte that does not begin a valid sequence
// (and each character XML does not allow) by U+FFFD, turns TAB, LF and CR
// into blanks, and escapes & < > " ' so that the result fits in character
// data and in attribute values alike.
std::string xml_text(std::string_view bytes);

// The number of characters the text shows once made safe.
std::size_t shown_length(std::string_view bytes);

}  // namespace wlm::plot
