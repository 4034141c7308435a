/*
 * Builds the diagnostic for a failing field: the failure wording, the line, its column or column
 * range, and the field text with unprintable bytes escaped.
 */
#include "records/edit/field_messages.hpp"

namespace wlm {

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // Printable ASCII is kept except the backslash, which becomes \x5C; a newline becomes \x0A.
    if (c >= 32 && c < 127 && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string field_message(FailureCode code, std::int64_t line, std::int64_t first_column,
                          std::int64_t last_column, std::string_view text) {
  std::string m(failure_text(code));
  m += " in line " + std::to_string(line);
  // When the last column is not past the first, a single column is named.
  if (last_column > first_column) {
    m += ", columns " + std::to_string(first_column) + "-" + std::to_string(last_column);
  } else {
    m += ", column " + std::to_string(first_column);
  }
  m += ": \"" + printable(text) + "\"";
  return m;
}

}  // namespace wlm
