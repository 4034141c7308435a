// The layouts of the deck's own lines.
#pragma once

#include "records/format.hpp"

namespace wlm {

// A line read into the line buffer: columns 1-400, one character each.
const ParsedFormat& line_buffer_format();

}  // namespace wlm
