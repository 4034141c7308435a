// A word list as the deck needs it: its languages, concepts and forms, each
// form already turned into its segments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cldf/table_layout.hpp"

namespace wlm::cldf {

struct Language {
  std::string id;
  std::string name;        // empty when the table gives none
  std::string iso_code;    // ISO 639-3, as the table gives it
  std::string glottocode;
};

struct Concept {
  std::string id;
  std::string name;
  std::string concepticon_id;
  std::string concepticon_gloss;
};

using SegmentId = std::int32_t;  // index into Wordlist::segment_names

struct Form {
  std::int32_t language;       // index into Wordlist::languages
  std::int32_t concept_index;  // index into Wordlist::concepts
  std::vector<SegmentId> segments;
  bool loan;
  bool split_into_graphemes;  // the form had no segments of its own
};

struct Wordlist {
  std::string forms_file;        // for messages
  std::vector<Language> languages;  // in table order, or in order of first use
  std::vector<Concept> concepts;    // the same
  bool has_parameter_table = false;
  std::vector<Form> forms;          // in table order
  std::vector<std::string> segment_names;  // distinct segments, in order of first appearance
};

// Reads the tables of `layout`. Throws CldfError on a missing file or
// column, bad CSV, and a form that names a language or concept its table
// lacks.
Wordlist load_wordlist(const WordlistLayout& layout);

}  // namespace wlm::cldf
