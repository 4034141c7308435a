// The deck itself: control block, language records and the end line, every
// line laid out so that wlmeasure reads it as intended.
#pragma once

#include <string>
#include <vector>

#include "cldf/entries.hpp"
#include "cldf/symbols.hpp"
#include "cldf/wordlist.hpp"

namespace wlm::cldf {

struct DeckSettings {
  int min_words = 1;           // the minimum word count of the parameter line
  bool exclude_loans = false;  // the loanword switch
};

struct Deck {
  std::string text;
  std::vector<std::string> notes;  // what was left out or changed, for standard error
};

Deck write_deck(const Wordlist& list, const std::vector<std::int32_t>& meaning_concepts,
                const EntrySelection& selection, const SymbolTable& symbols, const DeckSettings& settings);

// The symbol table as tab-separated text: symbol, segment, frequency.
std::string mapping_table(const Wordlist& list, const SymbolTable& symbols);

}  // namespace wlm::cldf
