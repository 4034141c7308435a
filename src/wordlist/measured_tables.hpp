// The measured tables of wlmeasure-cldf: the deck it made, measured in the
// same process through the core's library, as the table of languages
// (`--tsv`: a row per reported language) or of entries (`--entries`: a row
// per word line of the deck), each row with the data's identity of its
// language in front and the run's own fields after it, byte for byte.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "deck/library.hpp"
#include "wordlist/conversion.hpp"
#include "wordlist/language_columns.hpp"

namespace wlm::wordlist {

// The columns a table of `mode` puts after the language columns: those of
// `wlmeasure --tsv` from mwl on; or the entry's meaning number, its
// concept's ParameterTable ID and Concepticon gloss, the counted form's
// Form and Segments as the forms table writes them, and the run's segments,
// counted and loan.
std::span<const std::string_view> measured_columns(RunMode mode);

// The table, header first. Throws InputError when the deck fails to run.
std::string measured_table(const Conversion& conversion, RunMode mode, const LanguageColumns& columns);

}  // namespace wlm::wordlist
