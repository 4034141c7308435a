// The word lines a deck gets: for each language, the forms of each chosen
// concept.
#pragma once

#include <cstdint>
#include <vector>

#include "cldf/wordlist.hpp"

namespace wlm::cldf {

struct Entry {
  std::int32_t meaning;                // 1 to 100
  std::vector<const Form*> synonyms;   // the first two forms with segments, in table order
};

struct LanguageEntries {
  std::int32_t language;  // index into Wordlist::languages
  std::vector<Entry> entries;  // by meaning number
};

struct EntrySelection {
  std::vector<LanguageEntries> languages;  // in table order, only those with an entry
  long forms_beyond_second = 0;      // further forms of a concept, left out
  long forms_without_segments = 0;   // forms of chosen concepts that give no segment
  long forms_split = 0;              // written forms split into grapheme clusters
};

// `meaning_concepts[k]` is the concept of meaning k + 1.
EntrySelection select_entries(const Wordlist& list, const std::vector<std::int32_t>& meaning_concepts);

}  // namespace wlm::cldf
