// What the control block fixes for the whole run.
#pragma once

#include <array>
#include <cstdint>

#include "limits.hpp"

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

}  // namespace wlm
