// How a reader of any format makes a Wordlist: it hands over the languages
// and concepts of their tables, then each form with the IDs of its language
// and concept, its text and its segments, in the order of its tables. The
// builder holds the rules that are no format's own: an ID stands once in
// its table; a form names a language and a concept of their tables (where
// there is no such table, each ID becomes one as forms first name it); a
// form's segments are those of its segments cell, or else the grapheme
// clusters of its text, less boundary markers and tones; the loan flags
// come from the first column that holds a true value.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/loans.hpp"
#include "wordlist/wordlist.hpp"

namespace wlm::wordlist {

// A language's cells as its table writes them; blanks around them do not count.
struct LanguageCells {
  std::string_view id, name, iso_code, glottocode;
};

struct ConceptCells {
  std::string_view id, name, concepticon_id, concepticon_gloss;
};

struct FormCells {
  std::string_view language_id, concept_id, id, text;
  std::string_view segments;   // the form's segments, split at `separator`; blank when it has none
  std::string_view separator;  // not empty
  long line = 0;               // where the form's record starts in the forms table
};

class WordlistBuilder {
 public:
  WordlistBuilder(std::string forms_file, bool keep_tones);
  ~WordlistBuilder();
  WordlistBuilder(const WordlistBuilder&) = delete;
  WordlistBuilder& operator=(const WordlistBuilder&) = delete;

  // The table of languages: its file, its header and where each field of
  // the identity stands in it (-1 for none).
  void begin_languages(std::string file, std::vector<std::string> header,
                       const std::array<int, kIdentityFields>& identity);
  // A language of that table, from its record at `line`, kept whole.
  // Throws InputError when its ID is empty or stands twice.
  void add_language(const LanguageCells& cells, long line, std::vector<std::string> record);

  // The table of concepts.
  void begin_concepts(std::string file);
  void add_concept(const ConceptCells& cells, long line);

  // Throws InputError when the form names no language or concept, or one
  // that is not in its table.
  void add_form(const FormCells& cells);

  // The word list, its forms flagged as loans by `columns` (each column's
  // cells one per form, in the order of the forms).
  Wordlist finish(const LoanColumns& columns);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace wlm::wordlist
