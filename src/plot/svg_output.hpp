// The plot onto standard output: whole, or not at all in a file.
#pragma once

#include <string>
#include <string_view>

namespace wlm::plot {

// Writes all bytes to the descriptor. "" when they went out, or when the
// reader has gone (a closed pipe: nobody is left to read the rest);
// otherwise the system's text for what stopped them. A regular file that a
// failing write left ending in part of the bytes is cut back to where the
// write began, so that no cut SVG is left behind.
std::string write_whole(int fd, std::string_view bytes);

}  // namespace wlm::plot
