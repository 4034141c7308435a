// A word list turned into a deck, in memory: every step's result is kept,
// so that a caller sees which form counted for each language and meaning,
// as well as the deck's text and the notes on how it was made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/concepts.hpp"
#include "wordlist/deck_writer.hpp"
#include "wordlist/entries.hpp"
#include "wordlist/symbols.hpp"
#include "wordlist/wordlist.hpp"

namespace wlm::wordlist {

// What every line the program writes on standard error begins with.
inline constexpr std::string_view kProgramPrefix = "wlmeasure-cldf: ";

struct ConversionSettings {
  std::string source;                   // the word list as the command line names it
  std::optional<std::string> concepts;  // a concepts file, or the name of a shipped list
  std::vector<std::filesystem::path> concept_list_folders;  // where the shipped lists lie
  std::optional<int> min_words;         // else half the meanings, rounded up
  bool exclude_loans = false;
};

struct Conversion {
  Wordlist list;
  ConceptChoice concepts;
  EntrySelection selection;  // the forms written for each language and meaning
  SymbolTable symbols;
  DeckSettings deck_settings;
  std::vector<std::string> notes;  // one line per choice, without the program's name
  std::string deck;
  std::vector<std::int64_t> name_lines;  // the deck line of each language's name line, as in `selection`
};

// The default minimum word count of a deck of `meanings` meanings.
int default_min_words(std::size_t meanings);

// Throws InputError for every word list that gives no sound deck: unknown
// concepts, a deck with no language, --exclude-loans where no form of the
// deck is flagged.
Conversion convert(Wordlist list, const ConversionSettings& settings);

}  // namespace wlm::wordlist
