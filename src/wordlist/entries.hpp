// The word lines a deck gets: for each language, the forms of each meaning,
// and which of them wlmeasure counts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "wordlist/concepts.hpp"
#include "wordlist/wordlist.hpp"

namespace wlm::wordlist {

struct Entry {
  std::int32_t meaning = 0;        // its number, 1 to 100
  std::vector<std::int32_t> forms;  // indices into Wordlist::forms: the first two with a segment, in table order
};

struct LanguageEntries {
  std::int32_t language = 0;    // index into Wordlist::languages
  std::vector<Entry> entries;   // by meaning number
};

struct EntrySelection {
  std::vector<LanguageEntries> languages;            // in table order, those with an entry
  std::vector<std::int32_t> languages_without_form;  // the others, in table order
  long further_forms = 0;            // forms of an entry after its first two, left out
  std::int32_t most_forms = 0;       // the most forms one language has for one meaning
  long forms_without_segments = 0;   // forms of the meanings that give no segment at all
  long forms_of_tones_alone = 0;     // forms of the meanings left without a segment once tones are left out
};

// A language's forms of each meaning in table order, those without a
// segment passed over (the next form takes the place of such a form).
EntrySelection select_entries(const Wordlist& list, const std::vector<Meaning>& meanings);

// The form wlmeasure counts for an entry: the first, or with loans excluded
// the first of the two that is no loan; none when both are loans.
std::optional<std::int32_t> counted_form(const Entry& entry, const Wordlist& list, bool exclude_loans);

// The number of a language's entries that keep a form: its NW in the report.
std::int32_t counted_entries(const LanguageEntries& language, const Wordlist& list, bool exclude_loans);

}  // namespace wlm::wordlist
