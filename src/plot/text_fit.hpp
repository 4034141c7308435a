// Text made to fit a width on the page: cut with an ellipsis, or wrapped
// into lines at its blanks. Widths are the estimate of shown_width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::plot {

// The text as it stands when it fits; else its longest start that fits
// with an ellipsis after it.
std::string cut_to_width(std::string_view text, double width, double font_size);

// The text as it stands when it shows no more than `count` characters;
// else its start with an ellipsis after it, `count` characters in all.
std::string cut_to_characters(std::string_view text, std::size_t count);

// The text in lines no wider than `width`, broken at blanks; a word wider
// than a line is cut.
std::vector<std::string> wrap_to_width(std::string_view text, double width, double font_size);

}  // namespace wlm::plot
