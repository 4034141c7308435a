// The tables of a CLDF word list read into the word list: the
// LanguageTable, the ParameterTable and the FormTable as a layout names
// them and their columns.
#pragma once

#include "formats/cldf/table_layout.hpp"
#include "formats/reader.hpp"
#include "wordlist/wordlist.hpp"

namespace wlm::formats::cldf {

// Reads the tables of `layout`. Throws InputError on a missing file or
// column, bad CSV, a record with other fields than its header, a loan value
// that is neither true nor false, and a form that names a language or
// concept its table lacks.
wordlist::Wordlist read_tables(const WordlistLayout& layout, const ReadSettings& settings);

}  // namespace wlm::formats::cldf
