/*
 * Decides which concepts of a wordlist become the deck's meanings, and in which order. Without a
 * file, it takes concepts that have at least one segmented form, in table order, up to
 * kMaxMeaningNumber. With a file, it resolves each non-blank line to one concept through
 * concepts_named. Both paths return concept indices in meaning order along with notes for standard
 * error. The file path throws CldfError on a line it cannot resolve, on a repeat or on too many
 * concepts.
 */
#include "cldf/concepts.hpp"

#include <functional>
#include <sstream>
#include <string_view>

#include "cldf/cldf_error.hpp"
#include "cldf/text_file.hpp"
#include "cldf/utf8_text.hpp"
#include "limits.hpp"

namespace wlm::cldf {

namespace {

ConceptChoice first_concepts_with_forms(const Wordlist& list) {
  // A concept counts only if some form with at least one segment points at it. Each concept_index
  // must lie within list.concepts, since it indexes has_form directly.
  std::vector<bool> has_form(list.concepts.size(), false);
  for (const Form& form : list.forms) {
    if (!form.segments.empty()) has_form[static_cast<std::size_t>(form.concept_index)] = true;
  }
  ConceptChoice choice;
  std::size_t left_out = 0;
  for (std::size_t c = 0; c < list.concepts.size(); ++c) {
    if (!has_form[c]) continue;
    // With a limit of 100 and 130 concepts that have forms, the first 100 in table order are taken
    // and the note reads "30 of 130".
    if (choice.concepts.size() < static_cast<std::size_t>(kMaxMeaningNumber)) {
      choice.concepts.push_back(static_cast<std::int32_t>(c));
    } else {
      ++left_out;
    }
  }
  if (left_out > 0) {
    choice.notes.push_back(std::to_string(left_out) + " of " + std::to_string(choice.concepts.size() + left_out) +
                           " concepts with forms left out: a deck holds " + std::to_string(kMaxMeaningNumber) +
                           " meanings, the first " + std::to_string(kMaxMeaningNumber) +
                           " are taken; choose others with --concepts FILE");
  }
  return choice;
}

// The concepts a line of the concepts file names, by one of the keys in turn.
std::vector<std::int32_t> concepts_named(const Wordlist& list, std::string_view name) {
  // The keys are tried in this order, and the first key that matches any concept wins. So a line
  // equal to some concept's ID is never also looked up by gloss.
  const std::function<const std::string&(const Concept&)> keys[] = {
      [](const Concept& c) -> const std::string& { return c.id; },
      [](const Concept& c) -> const std::string& { return c.concepticon_id; },
      [](const Concept& c) -> const std::string& { return c.concepticon_gloss; },
  };
  for (const auto& key : keys) {
    std::vector<std::int32_t> found;
    for (std::size_t c = 0; c < list.concepts.size(); ++c) {
      if (key(list.concepts[c]) == name) found.push_back(static_cast<std::int32_t>(c));
    }
    // Every concept matching the winning key is returned, in table order.
    if (!found.empty()) return found;
  }
  return {};
}

ConceptChoice concepts_from_file(const Wordlist& list, const std::filesystem::path& path) {
  const std::string text = read_text_file(path);
  require_utf8(text, path);
  ConceptChoice choice;
  // Zero marks a concept not yet chosen; lines count from 1, so a stored line is never zero.
  std::vector<long> line_of_concept(list.concepts.size(), 0);
  std::istringstream lines{std::string(without_byte_order_mark(text))};
  std::string raw;
  const std::string file = path.string();
  for (long line = 1; std::getline(lines, raw); ++line) {
    const std::string_view name = trim_blanks(raw);
    // Blank lines are skipped after trimming but still counted, so line numbers in messages match
    // the file.
    if (name.empty()) continue;
    const std::string where = file + " line " + std::to_string(line);
    const std::vector<std::int32_t> found = concepts_named(list, name);
    if (found.empty()) {
      throw CldfError(where + ": no concept has the ID, Concepticon ID or Concepticon gloss " + std::string(name));
    }
    const std::int32_t chosen = found.front();
    if (found.size() > 1) {
      choice.notes.push_back(where + ": " + std::string(name) + " names " + std::to_string(found.size()) +
                             " concepts; the first, " + list.concepts[static_cast<std::size_t>(chosen)].id +
                             ", is taken");
    }
    long& first_line = line_of_concept[static_cast<std::size_t>(chosen)];
    // A concept reached twice is an error naming the line that first chose it, even through
    // different keys such as its ID and its gloss.
    if (first_line != 0) {
      throw CldfError(where + ": concept " + list.concepts[static_cast<std::size_t>(chosen)].id +
                      " is already chosen in line " + std::to_string(first_line));
    }
    first_line = line;
    choice.concepts.push_back(chosen);
    // This is checked after the push, so the error names the first line past the limit.
    if (choice.concepts.size() > static_cast<std::size_t>(kMaxMeaningNumber)) {
      throw CldfError(where + ": more than " + std::to_string(kMaxMeaningNumber) +
                      " concepts; a deck holds at most " + std::to_string(kMaxMeaningNumber) + " meanings");
    }
  }
  return choice;
}

}  // namespace

ConceptChoice choose_concepts(const Wordlist& list, const std::optional<std::filesystem::path>& concepts_file) {
  return concepts_file ? concepts_from_file(list, *concepts_file) : first_concepts_with_forms(list);
}

}  // namespace wlm::cldf
