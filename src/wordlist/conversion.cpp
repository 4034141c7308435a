/*
 * Runs the whole conversion on a word list moved in by the caller, keeping each step's result in
 * the returned Conversion. Concepts are chosen, entries selected, symbols assigned, over-long word
 * lines trimmed, notes gathered and the deck written, in that order, since each step reads the
 * results before it. Every InputError is thrown before any deck text is made.
 */
#include "wordlist/conversion.hpp"

#include <utility>

#include "text/input_error.hpp"
#include "wordlist/notes.hpp"

#ifndef WLM_VERSION
#define WLM_VERSION "unknown"
#endif

namespace wlm::wordlist {

using text::InputError;

namespace {

// Looks only at the forms select_entries kept, first or second of an entry, not at every form of
// the list; it runs before line fitting drops any second form.
bool any_loan_in_deck(const Conversion& c) {
  for (const LanguageEntries& language : c.selection.languages) {
    for (const Entry& entry : language.entries) {
      for (const std::int32_t f : entry.forms) {
        if (c.list.forms[static_cast<std::size_t>(f)].loan) return true;
      }
    }
  }
  return false;
}

}  // namespace

// Half the meanings, rounded up: 7 meanings give (7 + 1) / 2 = 4, 100 give 50, and 0 gives 0.
int default_min_words(std::size_t meanings) { return static_cast<int>((meanings + 1) / 2); }

Conversion convert(Wordlist list, const ConversionSettings& settings) {
  Conversion c;
  c.list = std::move(list);
  c.concepts = choose_concepts(c.list, ConceptRequest{settings.concepts, settings.concept_list_folders});
  c.selection = select_entries(c.list, c.concepts.meanings);
  if (c.selection.languages.empty()) {
    throw InputError("no language has a form of the chosen meanings; the deck would measure nothing");
  }
  if (settings.exclude_loans && !any_loan_in_deck(c)) {
    throw InputError(
        std::string("--exclude-loans, but no first or second form in the deck is flagged as a loan") +
        (c.list.loans.column.empty() ? " (no column flags loans; --loan-column NAME names the one that does)"
                                     : " (column " + c.list.loans.column + ")") +
        ": the report would claim an exclusion that was never made");
  }
  // Symbols are assigned from the selection before fitting, while the notes and the deck below see
  // the selection as fit_entries_to_lines leaves it, since fitting edits c.selection in place.
  c.symbols = assign_symbols(c.list, c.selection);
  const LineFit fit = fit_entries_to_lines(c.selection, c.list, c.symbols);
  // An explicit minimum wins; otherwise the default comes from the meanings that have a form in
  // the data, not from the items asked for.
  c.deck_settings = DeckSettings{settings.min_words.value_or(default_min_words(c.concepts.meanings.size())),
                                 settings.exclude_loans};
  c.notes = conversion_notes(
      NoteInput{c.list, c.concepts, c.selection, c.symbols, fit, c.deck_settings, settings.min_words.has_value()});
  std::vector<std::string> after_end = {"This deck was made by wlmeasure-cldf " + std::string(WLM_VERSION) +
                                        " from " + settings.source +
                                        "; wlmeasure stops at the empty line above and reads none of these lines."};
  // Each note is written after the end line with the program prefix, where wlmeasure reads
  // nothing.
  for (const std::string& note : c.notes) after_end.push_back(std::string(kProgramPrefix) + note);
  WrittenDeck deck = write_deck(c.list, c.concepts.meanings, c.selection, c.symbols, c.deck_settings, after_end);
  c.deck = std::move(deck.text);
  c.name_lines = std::move(deck.name_lines);
  return c;
}

}  // namespace wlm::wordlist
