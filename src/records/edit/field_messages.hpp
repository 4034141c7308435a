// Wording of the diagnostics of field and format failures: they name the
// deck line, and for a field its columns and its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/failure/failure.hpp"

namespace wlm {

// `text` with bytes that would not print shown as \xNN.
std::string printable(std::string_view text);

// "invalid integer in line 14, columns 1-2: \"x1\""
std::string field_message(FailureCode code, std::int64_t line, std::int64_t first_column,
                          std::int64_t last_column, std::string_view text);

}  // namespace wlm
