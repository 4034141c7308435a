/*
 * Builds the deck's entries from the word list. Each form whose concept belongs to a chosen
 * meaning and has segments is kept, sorted by language and then meaning, and grouped into one
 * entry per language and meaning, holding at most kFormsPerEntry forms. Forms left out are tallied
 * in the selection. counted_form and counted_entries then read an entry or a language to tell
 * which form wlmeasure counts.
 */
#include "wordlist/entries.hpp"

#include <algorithm>

#include "wordlist/deck_layout.hpp"

namespace wlm::wordlist {

EntrySelection select_entries(const Wordlist& list, const std::vector<Meaning>& meanings) {
  // Maps each concept index to its meaning number. 0 marks a concept no meaning takes, which works
  // because meaning numbers start at 1; a concept listed under two meanings ends up with the later
  // one.
  std::vector<std::int32_t> meaning_of(list.concepts.size(), 0);
  for (const Meaning& meaning : meanings) {
    for (const std::int32_t c : meaning.concepts) meaning_of[static_cast<std::size_t>(c)] = meaning.number;
  }
  const auto meaning_of_form = [&](std::int32_t f) {
    return meaning_of[static_cast<std::size_t>(list.forms[static_cast<std::size_t>(f)].concept_index)];
  };
  EntrySelection selection;
  std::vector<std::int32_t> chosen;
  for (std::size_t f = 0; f < list.forms.size(); ++f) {
    const Form& form = list.forms[f];
    if (meaning_of_form(static_cast<std::int32_t>(f)) == 0) continue;
    if (form.segments.empty()) {
      // A form without segments never reaches an entry. It goes to forms_of_tones_alone when it
      // had tones and to forms_without_segments otherwise.
      ++(form.tones > 0 ? selection.forms_of_tones_alone : selection.forms_without_segments);
      continue;
    }
    chosen.push_back(static_cast<std::int32_t>(f));
  }
  // By language, then meaning; the forms of one entry keep their table order.
  std::stable_sort(chosen.begin(), chosen.end(), [&](std::int32_t a, std::int32_t b) {
    const std::int32_t language_a = list.forms[static_cast<std::size_t>(a)].language;
    const std::int32_t language_b = list.forms[static_cast<std::size_t>(b)].language;
    if (language_a != language_b) return language_a < language_b;
    return meaning_of_form(a) < meaning_of_form(b);
  });
  // Counts every form of the current entry, including those past the limit, so most_forms reports
  // the true maximum. A new language always starts with no entries, so the count is reset there
  // too.
  std::int32_t forms_of_entry = 0;
  for (const std::int32_t f : chosen) {
    const std::int32_t language = list.forms[static_cast<std::size_t>(f)].language;
    const std::int32_t meaning = meaning_of_form(f);
    if (selection.languages.empty() || selection.languages.back().language != language) {
      selection.languages.push_back(LanguageEntries{language, {}});
    }
    std::vector<Entry>& entries = selection.languages.back().entries;
    if (entries.empty() || entries.back().meaning != meaning) {
      entries.push_back(Entry{meaning, {}});
      forms_of_entry = 0;
    }
    selection.most_forms = std::max(selection.most_forms, ++forms_of_entry);
    std::vector<std::int32_t>& forms = entries.back().forms;
    // Forms beyond kFormsPerEntry are only tallied. With a limit of 2, a third and a fourth form
    // of one meaning add 2 to further_forms.
    if (forms.size() >= deck::kFormsPerEntry) {
      ++selection.further_forms;
      continue;
    }
    forms.push_back(f);
  }
  // Both the selection and the loop run in ascending language index, so a single walk with `next`
  // lists every language without an entry, in table order.
  std::size_t next = 0;
  for (std::size_t l = 0; l < list.languages.size(); ++l) {
    if (next < selection.languages.size() && selection.languages[next].language == static_cast<std::int32_t>(l)) {
      ++next;
    } else {
      selection.languages_without_form.push_back(static_cast<std::int32_t>(l));
    }
  }
  return selection;
}

// Without loan exclusion this is the first form. With it, this is the first form not flagged as a
// loan, and nullopt when every form of the entry is a loan.
std::optional<std::int32_t> counted_form(const Entry& entry, const Wordlist& list, bool exclude_loans) {
  for (const std::int32_t f : entry.forms) {
    if (!exclude_loans || !list.forms[static_cast<std::size_t>(f)].loan) return f;
  }
  return std::nullopt;
}

// Counts the entries for which counted_form finds a form, so entries whose forms are all loans
// drop out only when loans are excluded.
std::int32_t counted_entries(const LanguageEntries& language, const Wordlist& list, bool exclude_loans) {
  return static_cast<std::int32_t>(std::count_if(language.entries.begin(), language.entries.end(), [&](const Entry& e) {
    return counted_form(e, list, exclude_loans).has_value();
  }));
}

}  // namespace wlm::wordlist
