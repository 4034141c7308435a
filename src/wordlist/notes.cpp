/*
 * Writes the readable notes on a conversion. Each of the seven *_note functions reads the shared
 * NoteInput and returns one line saying what was chosen, how much of the data it concerns and the
 * option that changes it. conversion_notes then adds up to three more lines, only when forms were
 * split into graphemes, forms were dropped for long lines, or ISO codes are malformed. The
 * counted, listed and either helpers build the English, choosing singular only for a count of
 * exactly one. Several notes call counted_form with the deck's exclude_loans, so their figures
 * match the forms the deck counts.
 */
#include "wordlist/notes.hpp"

#include <algorithm>
#include <set>

#include "wordlist/concept_lists.hpp"
#include "wordlist/deck_layout.hpp"

namespace wlm::wordlist {

namespace {

// "1 form", "3 forms".
std::string counted(long count, const std::string& thing, const std::string& things = "") {
  // The plural is `things` when given, otherwise thing plus "s": counted(1, "entry", "entries")
  // gives "1 entry", and counted(0, "form") gives "0 forms", since zero takes the plural.
  return std::to_string(count) + " " + (count == 1 ? thing : things.empty() ? thing + "s" : things);
}

// "1 form has", "3 forms have".
std::string counted(long count, const std::string& thing, const std::string& things, const char* verb_one,
                    const char* verb_more) {
  return counted(count, thing, things) + " " + (count == 1 ? verb_one : verb_more);
}

std::string listed(const std::vector<std::string>& items) {
  std::string text;
  // Joins with ", " and no trailing separator; an empty vector gives an empty string.
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

std::string other_lists(const std::string& chosen) {
  std::vector<std::string> others;
  for (const std::string_view name : kShippedConceptLists) {
    // Keeps every shipped list except the chosen one, for the hint naming other lists.
    if (name != chosen) others.emplace_back(name);
  }
  return listed(others);
}

std::string concepts_note(const NoteInput& in) {
  const ConceptChoice& c = in.concepts;
  const std::size_t found = c.meanings.size();
  std::string note = "concepts: ";
  if (c.source == ConceptSource::FirstWithForms) {
    const std::string order = in.list.parameters_file ? "the order of " + *in.list.parameters_file
                                                      : "the order of their first use in " + in.list.forms_file;
    // With fewer found than asked, the shortfall is stated: asked 200 and found 150 gives "the
    // first 150 of the 200 concepts with forms … ; 50 are left out".
    note += found < c.asked
                ? "the first " + std::to_string(found) + " of the " + counted(static_cast<long>(c.asked), "concept") +
                      " with forms, numbered in " + order + "; " +
                      counted(static_cast<long>(c.asked - found), "is", "are", "left out", "left out")
                : "all " + counted(static_cast<long>(found), "concept") + " with forms, numbered in " + order;
    note += "; this selection follows no standard list, since no concept links to Concepticon; --concepts FILE "
            "chooses concepts of your own";
    return note;
  }
  if (c.source == ConceptSource::ConceptsFile) {
    note += "the " + counted(static_cast<long>(c.asked), "concept") + " of " + c.name +
            " (--concepts), numbered in its order; " + std::to_string(found) + " of them have forms in the data";
  } else {
    // The default list, a list named by --concepts and any other list source differ only in how
    // the list's origin is phrased; the rest of the sentence is shared.
    note += c.source == ConceptSource::DefaultList ? c.name + ", the standard list taken since the concepts link to "
                                                              "Concepticon,"
            : c.source == ConceptSource::NamedList ? c.name + " (--concepts),"
                                                   : "the concept list " + c.name + " (--concepts),";
    note += " matched by Concepticon ID, each item numbered as in the list; " + std::to_string(found) + " of its " +
            counted(static_cast<long>(c.asked), "item") + " have forms in the data";
  }
  if (c.merged > 0) {
    note += " (" + counted(static_cast<long>(c.merged), "meaning stands", "meanings stand") +
            " for two or more concepts of the same Concepticon ID, whose forms are one meaning's)";
  }
  // missing names the concepts that have no forms; when it is empty, the sentence closes with "all
  // of them".
  note += c.missing.empty() ? ", all of them"
                            : "; " + std::to_string(c.missing.size()) +
                                  (c.missing.size() == 1 ? " has none and is" : " have none and are") +
                                  " left out: " + listed(c.missing);
  note += "; --concepts chooses ";
  note += c.source == ConceptSource::DefaultList ? "another list (" + other_lists(c.name) + ") or a file" : "others";
  return note;
}

std::string forms_note(const NoteInput& in) {
  long entries = 0;
  long second_forms = 0;
  long standing_in = 0;
  for (const LanguageEntries& language : in.selection.languages) {
    for (const Entry& entry : language.entries) {
      ++entries;
      if (entry.forms.size() < 2) continue;
      ++second_forms;
      const std::optional<std::int32_t> counted_as = counted_form(entry, in.list, in.deck.exclude_loans);
      if (counted_as && *counted_as == entry.forms[1]) ++standing_in;
    }
  }
  std::string note = "forms: the first form of each language's meaning counts, in " +
                     counted(entries, "entry", "entries") + "; " +
                     counted(second_forms, "entry", "entries", "holds", "hold") +
                     " a second form, which counts only in place of a first form flagged as a loan when loans are "
                     "excluded (--exclude-loans): " +
                     (standing_in == 0 ? std::string("in no entry here")
                                       : "in " + counted(standing_in, "entry", "entries") + " here") +
                     "; " + counted(in.selection.further_forms, "further form") + " left out";
  // The largest count is mentioned only when some meaning had more than two forms.
  if (in.selection.most_forms > 2) {
    note += " (up to " + std::to_string(in.selection.most_forms) + " forms for one meaning)";
  }
  if (in.selection.forms_without_segments > 0) {
    note += "; " + counted(in.selection.forms_without_segments, "form") +
            " without any segment passed over, the next form taking its place";
  }
  return note;
}

// "Loan", "Loan or Borrowed".
std::string either(const std::vector<std::string>& columns) {
  std::string text;
  for (const std::string& column : columns) text += (text.empty() ? "" : " or ") + column;
  return text;
}

// "Loan holds no true value", "neither Loan nor Borrowed holds a true value".
std::string without_true_value(const std::vector<std::string>& columns) {
  // Callers pass only a non-empty list, as columns[0] requires; three columns read "neither A nor
  // B nor C holds a true value".
  if (columns.size() == 1) return columns[0] + " holds no true value";
  std::string text = "neither " + columns[0];
  for (std::size_t i = 1; i < columns.size(); ++i) text += " nor " + columns[i];
  return text + " holds a true value";
}

std::string loans_note(const NoteInput& in) {
  const LoanFlags& loans = in.list.loans;
  // No column was chosen: either none of the looked-for columns exists (passed_over is empty), or
  // each one found holds no true value.
  if (loans.column.empty()) {
    std::string note = "loans: no form is flagged as a loan, since ";
    note += loans.passed_over.empty() ? "the forms table has no column " + either(loans.looked_for)
                                      : without_true_value(loans.passed_over);
    return note + "; --loan-column NAME reads another column";
  }
  long first = 0;
  long second = 0;
  long entries_without_form = 0;
  for (const LanguageEntries& language : in.selection.languages) {
    for (const Entry& entry : language.entries) {
      for (std::size_t i = 0; i < entry.forms.size(); ++i) {
        // Counts flags only among forms that reached the deck, split into first forms and later
        // ones, so the sum can be below loans.flagged, which covers the whole forms table.
        if (in.list.forms[static_cast<std::size_t>(entry.forms[i])].loan) ++(i == 0 ? first : second);
      }
      // Counted under either setting, but reported only when loans are excluded.
      if (!counted_form(entry, in.list, in.deck.exclude_loans)) ++entries_without_form;
    }
  }
  std::string note = "loans: column " + loans.column +
                     (loans.named ? " (--loan-column)"
                      : loans.passed_over.empty() ? ""
                                                  : " (" + without_true_value(loans.passed_over) + ")") +
                     " flags " + counted(loans.flagged, "form") + " of the data, " + std::to_string(first + second) +
                     " of them in the deck (" + counted(first, "first form") + ", " + counted(second, "second form") +
                     ")";
  if (in.deck.exclude_loans) {
    note += "; loans are not counted (--exclude-loans), which leaves " +
            counted(entries_without_form, "entry", "entries") + " without a form";
  } else {
    note += "; counted like other forms (--exclude-loans leaves them out)";
  }
  if (!loans.named) note += "; --loan-column NAME reads another column";
  return note;
}

std::string tones_note(const NoteInput& in) {
  std::set<std::int32_t> concepts;
  // Gathers the concept indices behind every selected meaning, so the scan below ignores forms of
  // other concepts.
  for (const Meaning& meaning : in.concepts.meanings) concepts.insert(meaning.concepts.begin(), meaning.concepts.end());
  long tones = 0;
  std::set<std::int32_t> languages;
  for (const LanguageEntries& language : in.selection.languages) {
    for (const Entry& entry : language.entries) {
      for (const std::int32_t f : entry.forms) {
        const std::int32_t form_tones = in.list.forms[static_cast<std::size_t>(f)].tones;
        tones += form_tones;
        if (form_tones > 0) languages.insert(language.language);
      }
    }
  }
  // Adds forms whose segment list is empty yet holds tones, when their concept is among the
  // selected ones; their languages count toward the note's language total.
  for (const Form& form : in.list.forms) {
    if (form.segments.empty() && form.tones > 0 && concepts.count(form.concept_index) > 0) {
      tones += form.tones;
      languages.insert(form.language);
    }
  }
  if (tones == 0) {
    // With no tones found, the setting changes only the wording.
    return std::string("tones: none in the forms of the deck") +
           (in.list.tones_kept ? " (--keep-tones counts them as segments)"
                          : " (they would be left out; --keep-tones counts them as segments)");
  }
  const std::string where = ", in " + counted(static_cast<long>(languages.size()), "language");
  if (in.list.tones_kept) return "tones: " + std::to_string(tones) + " counted as segments (--keep-tones)" + where;
  std::string note = "tones: " + std::to_string(tones) + " left out of the forms of the deck" + where;
  if (in.selection.forms_of_tones_alone > 0) {
    note += "; " + counted(in.selection.forms_of_tones_alone, "form") +
            " of tones alone passed over, the next form taking its place";
  }
  return note + "; --keep-tones counts tones as segments";
}

std::string languages_note(const NoteInput& in) {
  const std::size_t in_deck = in.selection.languages.size();
  // The total is the deck's languages plus those without forms: 40 in the deck and 3 without gives
  // "40 of the 43 languages".
  const std::size_t all = in_deck + in.selection.languages_without_form.size();
  const std::string table = in.list.languages_file ? *in.list.languages_file : "the forms table";
  std::string note = "languages: " + std::to_string(in_deck) + " of the " +
                     counted(static_cast<long>(all), "language") + " of " + table +
                     " have forms of these meanings and stand in the deck";
  if (in.selection.languages_without_form.empty()) return note;
  std::vector<std::string> names;
  for (const std::int32_t l : in.selection.languages_without_form) {
    names.push_back(name_line(in.list.languages[static_cast<std::size_t>(l)]));
  }
  return note + "; " + std::to_string(names.size()) + (names.size() == 1 ? " has none and is" : " have none and are") +
         " left out: " + listed(names);
}

std::string minimum_note(const NoteInput& in) {
  std::vector<std::string> under;
  for (const LanguageEntries& language : in.selection.languages) {
    const std::int32_t words = counted_entries(language, in.list, in.deck.exclude_loans);
    // A language under the minimum stays in the deck; the note lists it with the number of its
    // entries that keep a counted form.
    if (words >= in.deck.min_words) continue;
    under.push_back(name_line(in.list.languages[static_cast<std::size_t>(language.language)]) + " (" +
                    std::to_string(words) + ")");
  }
  std::string note = "minimum word count: " + std::to_string(in.deck.min_words);
  // Without --min-words, the text explains the figure as half the meanings rounded up (7 for 13
  // meanings); the number printed is always in.deck.min_words.
  note += in.min_words_given ? " (--min-words)"
                             : ", half the " + counted(static_cast<long>(in.concepts.meanings.size()), "meaning") +
                                   " rounded up (--min-words N sets another)";
  if (under.empty()) return note + "; no language of the deck is under it";
  // An empty `things` makes counted fall back to thing plus "s", giving "2 languages of the deck
  // are".
  return note + "; " + counted(static_cast<long>(under.size()), "language", "", "of the deck is", "of the deck are") +
         " under it and not reported, each with its meanings that keep a form" +
         (in.deck.exclude_loans ? " once loans are excluded" : "") + ": " + listed(under);
}

std::string segments_note(const NoteInput& in) {
  const SymbolTable& s = in.symbols;
  return "segments: " + std::to_string(s.order.size()) + " distinct in the deck, " + std::to_string(s.singles) +
         " written as single symbols, " + std::to_string(s.pairs) + " as pairs joined by " + deck::kJoinTwo + ", " +
         std::to_string(s.triples) + " as triples joined by " + deck::kJoinThree +
         "; the boundary markers + _ # are no segments and a token a/b is the segment b; --mapping FILE lists "
         "the symbols";
}

}  // namespace

std::vector<std::string> conversion_notes(const NoteInput& in) {
  // The seven core notes always appear, in this order; the extra ones below are appended only when
  // their count is above zero.
  std::vector<std::string> notes = {concepts_note(in), forms_note(in),     loans_note(in),    tones_note(in),
                                    languages_note(in), minimum_note(in), segments_note(in)};
  long split = 0;
  long invalid_iso_codes = 0;
  for (const LanguageEntries& language : in.selection.languages) {
    for (const Entry& entry : language.entries) {
      // split_into_graphemes is summed over every form held by the deck's entries.
      for (const std::int32_t f : entry.forms) split += in.list.forms[static_cast<std::size_t>(f)].split_into_graphemes;
    }
    const std::string& iso = in.list.languages[static_cast<std::size_t>(language.language)].iso_code;
    // An empty ISO code is not counted; only a non-empty code that fails is_iso_code is.
    if (!iso.empty() && !is_iso_code(iso)) ++invalid_iso_codes;
  }
  if (split > 0) {
    notes.push_back("forms without segments: " + counted(split, "form") +
                    " of the deck split into Unicode grapheme clusters, having no segments of their own");
  }
  // One note covers both kinds of dropped form and appears when either count is non-zero.
  if (in.fit.second_forms_dropped + in.fit.entries_dropped > 0) {
    notes.push_back("long lines: " + counted(in.fit.second_forms_dropped, "second form") + " and " +
                    counted(in.fit.entries_dropped, "first form") + " left out, their word line would pass " +
                    std::to_string(deck::kLineBytes) + " columns");
  }
  if (invalid_iso_codes > 0) {
    notes.push_back("ISO codes: " + counted(invalid_iso_codes, "code") +
                    " that are not three small letters left blank in the data lines");
  }
  return notes;
}

}  // namespace wlm::wordlist
