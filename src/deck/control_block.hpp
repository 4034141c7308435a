// The control block: run parameters, meaning list and symbol alphabet.
#pragma once

#include <array>
#include <cstdint>

#include "deck/record_layouts.hpp"
#include "limits.hpp"
#include "records/io/input_unit.hpp"
#include "words/alphabet.hpp"
#include "words/line_buffer.hpp"

namespace wlm {

struct RunParameters {
  std::int32_t synonym_limit = 1;        // always 1 once the parameter line is read
  std::int32_t minimum_word_count = 0;
  std::int32_t date_limit = 0;
  float negated_date_limit = 0.0f;       // -D, negated as an integer, then converted
  std::int32_t loanword_switch = 0;
  // Meaning slot table: entry k holds the meaning-list statement that named
  // meaning k, or 0. Entry 0 is never set.
  std::array<std::int32_t, kMaxMeaningNumber + 1> meaning_slot{};
};

// The parameter line, the meaning-list format and the meaning list.
RunParameters read_run_parameters(InputUnit& in, const DeckLayouts& layouts);

// The alphabet lines and the separator line (read into the line buffer).
void read_symbol_alphabet(InputUnit& in, const DeckLayouts& layouts, SymbolAlphabet& alphabet, LineBuffer& line);

}  // namespace wlm
