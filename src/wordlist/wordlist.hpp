// A word list as the deck needs it, whatever format it was read from: its
// languages, concepts and forms, each form already turned into its segments
// and flagged as a loan or not. A reader of a format makes it through a
// WordlistBuilder (wordlist_builder.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "wordlist/loans.hpp"

namespace wlm::wordlist {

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
  std::int32_t language = 0;       // index into Wordlist::languages
  std::int32_t concept_index = 0;  // index into Wordlist::concepts
  std::vector<SegmentId> segments;  // the segments counted: no boundary markers, no tones unless kept
  std::int32_t tones = 0;           // tone tokens of the form, kept or left out
  bool loan = false;
  bool split_into_graphemes = false;  // the form had no segments of its own
  long line = 0;                      // where its record starts in the forms table
  std::string id;                     // the form's ID, its text and its segments as the table writes them
  std::string text;
  std::string segments_cell;
};

// The fields of a language's identity in the measured tables, in their order there.
enum class IdentityField : std::size_t { Id, Glottocode, Iso, Name };
inline constexpr std::size_t kIdentityFields = 4;

struct Wordlist {
  std::string forms_file;  // for messages and notes
  std::vector<Language> languages;  // in table order, or in order of first use
  // The table of languages as it stands: its header, where each field of
  // the identity stands in it (-1 for none), and each language's record.
  // All empty without such a table.
  std::vector<std::string> language_columns;
  std::array<int, kIdentityFields> language_identity{};
  std::vector<std::vector<std::string>> language_records;
  std::vector<Concept> concepts;    // the same
  std::optional<std::string> languages_file;   // the tables, where there are any
  std::optional<std::string> parameters_file;
  std::deque<Form> forms;  // in table order; a deque, so that growing never copies them all
  std::vector<std::string> segment_names;  // distinct segments, in order of first appearance
  LoanFlags loans;
  bool tones_kept = false;  // tones were read as segments

  // True when at least one concept is linked to Concepticon.
  bool links_to_concepticon() const;
};

}  // namespace wlm::wordlist
