// Which concepts become the deck's meanings, with which numbers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "wordlist/wordlist.hpp"

namespace wlm::wordlist {

struct Meaning {
  std::int32_t number = 0;            // 1 to 100
  std::string gloss;                  // for the meaning list and the word lines
  std::vector<std::int32_t> concepts;  // the concepts whose forms are this meaning's, in table order
};

enum class ConceptSource {
  DefaultList,     // the standard list taken because the concepts link to Concepticon
  NamedList,       // a shipped list named with --concepts
  ListFile,        // a file in the format of the concept lists
  ConceptsFile,    // a file of concepts, one a line
  FirstWithForms,  // the first concepts with forms: no standard list
};

struct ConceptChoice {
  ConceptSource source = ConceptSource::FirstWithForms;
  std::string name;               // the list's name or the file's path
  std::vector<Meaning> meanings;  // those with a form in the data, by number
  std::size_t asked = 0;          // items of the list, concepts of the file, concepts with forms
  std::vector<std::string> missing;  // glosses of the items without a form in the data
  std::size_t merged = 0;         // meanings that stand for more than one concept
};

struct ConceptRequest {
  std::optional<std::string> concepts;  // --concepts: a file, or the name of a shipped list
  std::vector<std::filesystem::path> list_folders;  // where the shipped lists lie
};

// The meanings of the deck. A list's item stands for every concept whose
// Concepticon ID is the item's, and its number is the item's NUMBER; a line
// of a concepts file names a concept by its ID, or every concept of a
// Concepticon ID or gloss, and its number is its place among the file's
// concepts. Without a request: the default list when the concepts link to
// Concepticon, else the first 100 concepts with a form, numbered in order.
// Items without a form in the data are left out and named in `missing`.
// Throws InputError when a list cannot be matched, a file names unknown or
// repeated concepts (all of them in one message) or more than 100, and when
// no meaning is left.
ConceptChoice choose_concepts(const Wordlist& list, const ConceptRequest& request);

}  // namespace wlm::wordlist
