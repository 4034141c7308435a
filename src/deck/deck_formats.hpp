// The layouts of the deck's own lines.
#pragma once

#include "records/format.hpp"

namespace wlm {

// The kinds of deck line, in the order the deck holds them; a language line
// is a name line or a word line, told apart once it has been read.
enum class DeckRecord { Parameters, MeaningFormat, MeaningList, Alphabet, Separator, LanguageLine, Data };

// A line read into the line buffer: columns 1-400, one character each.
const ParsedFormat& line_buffer_format();

}  // namespace wlm
