// Which concepts become the deck's meanings, and in which order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cldf/wordlist.hpp"

namespace wlm::cldf {

struct ConceptChoice {
  std::vector<std::int32_t> concepts;  // meaning number k + 1 is concept concepts[k]
  std::vector<std::string> notes;      // for standard error
};

// Without a file: the first 100 concepts that have a form with segments,
// in table order (or order of first use), and a note on how many were left
// out. With a file: one concept per line, by ID, Concepticon ID or
// Concepticon gloss, in the file's order; an unknown or repeated concept, or
// more than 100, is an error.
ConceptChoice choose_concepts(const Wordlist& list, const std::optional<std::filesystem::path>& concepts_file);

}  // namespace wlm::cldf
