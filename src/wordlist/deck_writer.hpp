// The deck itself: control block, language records and the end line, every
// line laid out so that wlmeasure reads it as intended, and after the end
// line, where wlmeasure does not read, how the deck was made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/concepts.hpp"
#include "wordlist/entries.hpp"
#include "wordlist/symbols.hpp"
#include "wordlist/wordlist.hpp"

namespace wlm::wordlist {

struct DeckSettings {
  int min_words = 1;           // the minimum word count of the parameter line
  bool exclude_loans = false;  // the loanword switch
};

// What had to give way so that every word line fits its columns.
struct LineFit {
  long second_forms_dropped = 0;
  long entries_dropped = 0;
};

// Leaves out of `selection` the second form of an entry whose word line
// would pass its columns, and the entry itself when its first form alone
// does.
LineFit fit_entries_to_lines(EntrySelection& selection, const Wordlist& list, const SymbolTable& symbols);

// The language name as the name line holds it and the report shows it: one
// word (blanks and other white space become _), no left brace, no control
// character, not starting with a digit, at most the bytes the report prints.
std::string name_line(const Language& language);

// An ISO 639-3 code as the data line can hold it: three small letters.
bool is_iso_code(std::string_view code);

// A deck, and where in it each language's record begins.
struct WrittenDeck {
  std::string text;
  std::vector<std::int64_t> name_lines;  // the line of each language's name line (from 1), in the selection's order
};

// The deck; `after_end` are the lines written after its end line. A
// language's word lines follow its name line and data line, one per entry
// in the selection's order.
WrittenDeck write_deck(const Wordlist& list, const std::vector<Meaning>& meanings, const EntrySelection& selection,
                       const SymbolTable& symbols, const DeckSettings& settings,
                       const std::vector<std::string>& after_end);

// The symbol table as tab-separated text: symbol, segment, frequency.
std::string mapping_table(const Wordlist& list, const SymbolTable& symbols);

}  // namespace wlm::wordlist
