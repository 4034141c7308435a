// A CLDF Wordlist turned into a deck, in memory: every step's result is
// kept, so that a caller sees which form counted for each language and
// meaning, as well as the deck's text and the notes on how it was made.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cldf/concepts.hpp"
#include "cldf/deck_writer.hpp"
#include "cldf/entries.hpp"
#include "cldf/symbols.hpp"
#include "cldf/wordlist.hpp"

namespace wlm::cldf {

// What every line the program writes on standard error begins with.
inline constexpr std::string_view kProgramPrefix = "wlmeasure-cldf: ";

struct ConvertSettings {
  std::filesystem::path path;           // a metadata file, or a forms table without one
  std::optional<std::string> concepts;  // a concepts file, or the name of a shipped list
  std::vector<std::filesystem::path> concept_list_folders;  // where the shipped lists lie
  std::optional<std::string> loan_column;
  std::optional<int> min_words;         // else half the meanings, rounded up
  bool exclude_loans = false;
  bool keep_tones = false;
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

// Throws CldfError for every input that gives no sound deck: bad tables,
// unknown concepts, a deck with no language, --exclude-loans where no form
// of the deck is flagged.
Conversion convert_wordlist(const ConvertSettings& settings);

// Whether `path` names a metadata file rather than a forms table.
bool is_metadata_file(const std::filesystem::path& path);

}  // namespace wlm::cldf
