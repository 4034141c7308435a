// The layouts of the deck's own lines (deck_lines.hpp), each parsed once into
// a value the run owns. The meaning-list lines are the exception: the deck
// itself gives their layout in its second line.
#pragma once

#include "deck/deck_lines.hpp"
#include "records/notation/plain_format.hpp"

namespace wlm {

struct DeckLayouts {
  RecordFormat parameter_line = prepare_format(kParameterLineLayout);
  RecordFormat line = prepare_format(kLineLayout);
  RecordFormat alphabet_line = prepare_format(kAlphabetLineLayout);
  RecordFormat data_line = prepare_format(kDataLineLayout);
};

}  // namespace wlm
