/*
 * Picks the word lines of a deck. It numbers the chosen concepts, then drops forms of other
 * concepts and forms without segments, counting the ones without segments. It sorts the rest by
 * language and meaning, then groups them into one LanguageEntries per language and one Entry per
 * meaning. Each entry keeps at most kSynonymsWritten forms and counts the ones it leaves out.
 */
#include "cldf/entries.hpp"

#include <algorithm>

#include "limits.hpp"

namespace wlm::cldf {

EntrySelection select_entries(const Wordlist& list, const std::vector<std::int32_t>& meaning_concepts) {
  // Meaning number for each concept index, or 0 when the concept is not chosen. With
  // meaning_concepts {7, 3}, concept 7 gets 1 and concept 3 gets 2; a concept listed twice keeps
  // its last number.
  std::vector<std::int32_t> meaning_of(list.concepts.size(), 0);
  for (std::size_t k = 0; k < meaning_concepts.size(); ++k) {
    meaning_of[static_cast<std::size_t>(meaning_concepts[k])] = static_cast<std::int32_t>(k + 1);
  }
  EntrySelection selection;
  std::vector<const Form*> chosen;
  for (const Form& form : list.forms) {
    if (meaning_of[static_cast<std::size_t>(form.concept_index)] == 0) continue;
    if (form.segments.empty()) {
      ++selection.forms_without_segments;
      continue;
    }
    chosen.push_back(&form);
  }
  // By language, then meaning; forms of one entry keep their table order.
  std::stable_sort(chosen.begin(), chosen.end(), [&](const Form* a, const Form* b) {
    if (a->language != b->language) return a->language < b->language;
    return meaning_of[static_cast<std::size_t>(a->concept_index)] < meaning_of[static_cast<std::size_t>(b->concept_index)];
  });
  for (const Form* form : chosen) {
    const std::int32_t meaning = meaning_of[static_cast<std::size_t>(form->concept_index)];
    // Because chosen is sorted by language, a new LanguageEntries starts exactly when the language
    // changes, and a new Entry exactly when the meaning changes.
    if (selection.languages.empty() || selection.languages.back().language != form->language) {
      selection.languages.push_back(LanguageEntries{form->language, {}});
    }
    std::vector<Entry>& entries = selection.languages.back().entries;
    if (entries.empty() || entries.back().meaning != meaning) entries.push_back(Entry{meaning, {}});
    std::vector<const Form*>& synonyms = entries.back().synonyms;
    // A form past the limit still opens its entry but is only counted, so no entry holds more than
    // kSynonymsWritten forms.
    if (synonyms.size() >= static_cast<std::size_t>(kSynonymsWritten)) {
      ++selection.forms_beyond_second;
      continue;
    }
    synonyms.push_back(form);
    // Split forms are counted only when they are kept.
    if (form->split_into_graphemes) ++selection.forms_split;
  }
  return selection;
}

}  // namespace wlm::cldf
