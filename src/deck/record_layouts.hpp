// The layouts of the deck's own lines, in one place, each parsed once into a
// value the run owns. The meaning-list lines are the exception: the deck
// itself gives their layout in its second line.
#pragma once

#include "records/notation/plain_format.hpp"

namespace wlm {

// The kinds of deck line, in the order the deck holds them; a language line
// is a name line or a word line, told apart once it has been read.
enum class DeckRecord { Parameters, MeaningFormat, MeaningList, Alphabet, Separator, LanguageLine, Data };

struct DeckLayouts {
  // The parameter line: synonym field in columns 1-6, minimum word count in
  // 7-12, date limit in 13-18, loanword switch in 19-24.
  RecordFormat parameter_line = prepare_format("(12I6)");
  // A line read into the line buffer (the meaning-list format's line, the
  // separator, name and word lines): columns 1-400, one character each.
  RecordFormat line = prepare_format("(400A1)");
  // An alphabet line: the symbol in column 1.
  RecordFormat alphabet_line = prepare_format("(A1,I4)");
  // A data line: class in columns 1-2, population in 19-30, ISO code in 40-42.
  RecordFormat data_line = prepare_format("(I2,16X,F12.0,9X,A3)");
};

}  // namespace wlm
