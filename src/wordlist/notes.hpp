// The notes on how a deck was made: a line for each choice, saying what was
// chosen, how much of the data it concerns and the option that changes it.
// They go to standard error and, the same lines, after the deck's end line.
#pragma once

#include <string>
#include <vector>

#include "wordlist/concepts.hpp"
#include "wordlist/deck_writer.hpp"
#include "wordlist/entries.hpp"
#include "wordlist/symbols.hpp"
#include "wordlist/wordlist.hpp"

namespace wlm::wordlist {

struct NoteInput {
  const Wordlist& list;
  const ConceptChoice& concepts;
  const EntrySelection& selection;
  const SymbolTable& symbols;
  const LineFit& fit;
  const DeckSettings& deck;
  bool min_words_given;  // the minimum came from --min-words
};

// One line per choice, without the program's name in front.
std::vector<std::string> conversion_notes(const NoteInput& input);

}  // namespace wlm::wordlist
