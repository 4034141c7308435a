/*
 * Chooses the meanings a deck measures from a word list's concepts. choose_concepts first marks
 * which concepts have a form with a segment. It then takes the meanings from the request's file or
 * list name when one is given, else from the default shipped list when the word list links to the
 * Concepticon, else from the first concepts with forms. Each path builds a ConceptChoice whose
 * meanings hold only concepts with forms, whose missing names the rest, and whose asked counts
 * what was asked for. An empty choice fails with InputError.
 */
#include "wordlist/concepts.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <system_error>

#include "text/input_error.hpp"
#include "text/message_text.hpp"
#include "text/text_file.hpp"
#include "text/utf8_text.hpp"
#include "wordlist/concept_lists.hpp"
#include "wordlist/deck_layout.hpp"

namespace wlm::wordlist {

using text::InputError;
using text::line_length;
using text::quoted_value;
using text::read_text_file;
using text::require_utf8;
using text::trim_blanks;
using text::without_byte_order_mark;

namespace {

// The gloss a meaning shows: the Concepticon gloss, else the concept's name, else its ID.
const std::string& gloss_of(const Concept& c) {
  if (!c.concepticon_gloss.empty()) return c.concepticon_gloss;
  return c.name.empty() ? c.id : c.name;
}

// Which concepts have a form with a segment.
std::vector<bool> concepts_with_forms(const Wordlist& list) {
  std::vector<bool> has_form(list.concepts.size(), false);
  for (const Form& form : list.forms) {
    // Each form's concept_index must index list.concepts; forms without segments do not count.
    if (!form.segments.empty()) has_form[static_cast<std::size_t>(form.concept_index)] = true;
  }
  return has_form;
}

// Adds the meaning when one of its concepts has a form, else names it missing.
void add_meaning(ConceptChoice& choice, Meaning meaning, const std::vector<bool>& has_form) {
  const bool found = std::any_of(meaning.concepts.begin(), meaning.concepts.end(),
                                 [&](std::int32_t c) { return has_form[static_cast<std::size_t>(c)]; });
  if (!found) {
    choice.missing.push_back(meaning.gloss);
    return;
  }
  // merged counts the kept meanings that gather several concepts of the word list.
  if (meaning.concepts.size() > 1) ++choice.merged;
  choice.meanings.push_back(std::move(meaning));
}

ConceptChoice first_with_forms(const Wordlist& list, const std::vector<bool>& has_form) {
  ConceptChoice choice;
  choice.source = ConceptSource::FirstWithForms;
  for (std::size_t c = 0; c < list.concepts.size(); ++c) {
    if (!has_form[c]) continue;
    // asked counts every concept with a form, including those past kMaxMeanings that are left out.
    ++choice.asked;
    if (choice.meanings.size() == static_cast<std::size_t>(deck::kMaxMeanings)) continue;
    // Numbers run 1, 2, 3 in the word list's order of concepts.
    choice.meanings.push_back(Meaning{static_cast<std::int32_t>(choice.meanings.size() + 1),
                                      gloss_of(list.concepts[c]), {static_cast<std::int32_t>(c)}});
  }
  return choice;
}

ConceptChoice from_list(const Wordlist& list, const ConceptList& concept_list, ConceptSource source,
                        const std::vector<bool>& has_form) {
  if (!list.links_to_concepticon()) {
    throw InputError("the concepts of " + list.parameters_file.value_or(list.forms_file) +
                     " link to no Concepticon ID, so the concept list " + concept_list.name +
                     " cannot be matched; name the concepts in a file instead, one ID a line");
  }
  // The keys view strings held in list.concepts, which outlives the map; several concepts may
  // share one Concepticon ID.
  std::map<std::string_view, std::vector<std::int32_t>> by_concepticon_id;
  for (std::size_t c = 0; c < list.concepts.size(); ++c) {
    const std::string& id = list.concepts[c].concepticon_id;
    if (!id.empty()) by_concepticon_id[id].push_back(static_cast<std::int32_t>(c));
  }
  ConceptChoice choice;
  choice.source = source;
  choice.name = concept_list.name;
  choice.asked = concept_list.items.size();
  for (const ConceptListItem& item : concept_list.items) {
    // An item with an empty CONCEPTICON_ID finds nothing, since empty IDs are never keys, and so
    // it lands in missing.
    const auto found = by_concepticon_id.find(item.concepticon_id);
    add_meaning(choice,
                Meaning{item.number, item.gloss,
                        found == by_concepticon_id.end() ? std::vector<std::int32_t>{} : found->second},
                has_form);
  }
  // Meanings are put in order of their numbers, whatever the list's row order.
  std::sort(choice.meanings.begin(), choice.meanings.end(),
            [](const Meaning& a, const Meaning& b) { return a.number < b.number; });
  return choice;
}

// The concepts a line of a concepts file names: the concept of that ID, or
// every concept of that Concepticon ID, or of that Concepticon gloss.
std::vector<std::int32_t> concepts_named(const Wordlist& list, std::string_view name) {
  const auto all_with = [&](auto key) {
    std::vector<std::int32_t> found;
    for (std::size_t c = 0; c < list.concepts.size(); ++c) {
      if (key(list.concepts[c]) == name) found.push_back(static_cast<std::int32_t>(c));
    }
    return found;
  };
  // The kinds of name are tried in turn and the first kind with a match wins: a line equal to one
  // concept's ID never also picks concepts by gloss.
  std::vector<std::int32_t> found = all_with([](const Concept& c) -> const std::string& { return c.id; });
  if (found.empty()) found = all_with([](const Concept& c) -> const std::string& { return c.concepticon_id; });
  if (found.empty()) found = all_with([](const Concept& c) -> const std::string& { return c.concepticon_gloss; });
  return found;
}

ConceptChoice from_concepts_file(const Wordlist& list, std::string_view text, const std::string& file,
                                 const std::vector<bool>& has_form) {
  require_utf8(text, file);
  text = without_byte_order_mark(text);
  ConceptChoice choice;
  choice.source = ConceptSource::ConceptsFile;
  choice.name = file;
  std::vector<long> line_of_concept(list.concepts.size(), 0);
  std::vector<std::string> problems;
  // Blank lines are skipped but counted, so the line numbers in messages are those of the file.
  for (long line = 1; !text.empty(); ++line) {
    const std::size_t length = line_length(text);
    const std::string_view name = trim_blanks(text.substr(0, length));
    text.remove_prefix(length);
    if (name.empty()) continue;
    const std::vector<std::int32_t> found = concepts_named(list, name);
    if (found.empty()) {
      problems.push_back("line " + std::to_string(line) + " " + quoted_value(name) + " names no concept");
      continue;
    }
    for (const std::int32_t c : found) {
      long& first_line = line_of_concept[static_cast<std::size_t>(c)];
      // A concept named twice is noted and the scan goes on, so all such lines are reported
      // together.
      if (first_line != 0) {
        problems.push_back("line " + std::to_string(line) + " " + quoted_value(name) + " names concept " +
                           quoted_value(list.concepts[static_cast<std::size_t>(c)].id) + " again (first in line " +
                           std::to_string(first_line) + ")");
      } else {
        first_line = line;
      }
    }
    // Once more than kMaxMeanings lines have named a concept, the file is refused at once rather
    // than after the scan.
    if (++choice.asked > static_cast<std::size_t>(deck::kMaxMeanings)) {
      throw InputError(file + " line " + std::to_string(line) + ": more than " + std::to_string(deck::kMaxMeanings) +
                       " concepts; a deck holds at most " + std::to_string(deck::kMaxMeanings) + " meanings");
    }
    add_meaning(choice,
                Meaning{static_cast<std::int32_t>(choice.asked),
                        gloss_of(list.concepts[static_cast<std::size_t>(found[0])]), found},
                has_form);
  }
  if (!problems.empty()) {
    std::string message = file + ": " + std::to_string(problems.size()) +
                          " of its lines name no concept or one named " +
                          "before (concepts are named by ID, Concepticon ID or Concepticon gloss): ";
    for (std::size_t i = 0; i < problems.size(); ++i) message += (i > 0 ? "; " : "") + problems[i];
    throw InputError(message);
  }
  // A file with only blank lines ends here.
  if (choice.asked == 0) throw InputError(file + ": names no concept (one concept a line)");
  return choice;
}

ConceptChoice requested(const Wordlist& list, const ConceptRequest& request, const std::vector<bool>& has_form) {
  const std::string& name = *request.concepts;
  std::error_code ec;
  // An existing path comes first, so a file whose name equals a shipped list's name is read
  // instead of that list.
  const bool exists = std::filesystem::exists(name, ec);
  if (!exists && !is_shipped_list(name)) {
    std::string lists;
    for (const std::string_view shipped : kShippedConceptLists)
      lists += (lists.empty() ? "" : ", ") + std::string(shipped);
    throw InputError(name + ": no such file, and no concept list of that name (" + lists + ")");
  }
  if (exists) {
    const std::string text = read_text_file(name);
    // A file with the CONCEPTICON_ID and NUMBER header is a concept list; any other file names one
    // concept per line.
    if (is_concept_list_text(text)) {
      return from_list(list, parse_concept_list(text, name, name), ConceptSource::ListFile, has_form);
    }
    return from_concepts_file(list, text, name, has_form);
  }
  return from_list(list, read_shipped_list(name, request.list_folders), ConceptSource::NamedList, has_form);
}

}  // namespace

ConceptChoice choose_concepts(const Wordlist& list, const ConceptRequest& request) {
  const std::vector<bool> has_form = concepts_with_forms(list);
  ConceptChoice choice;
  if (request.concepts) {
    choice = requested(list, request, has_form);
  } else if (list.links_to_concepticon()) {
    choice = from_list(list, read_shipped_list(kDefaultConceptList, request.list_folders), ConceptSource::DefaultList,
                       has_form);
  } else {
    choice = first_with_forms(list, has_form);
  }
  if (choice.meanings.empty()) {
    throw InputError(choice.source == ConceptSource::FirstWithForms
                        ? list.forms_file + ": no form has a segment; the deck would measure nothing"
                        : "no concept of " + choice.name + " has a form in " + list.forms_file +
                              "; the deck would measure nothing (choose others with --concepts)");
  }
  return choice;
}

}  // namespace wlm::wordlist
