/*
 * Renders bytes readably for test messages: CR, LF and tab as escapes, printable ASCII as it is,
 * and every other byte as \x and two hex digits.
 */
#include "support/shown_bytes.hpp"

#include <cstdio>

namespace wlm::testing {

std::string shown(std::string_view bytes, bool break_lines) {
  std::string s;
  for (const unsigned char c : bytes) {
    if (c == '\r') {
      s += "\\r";
    } else if (c == '\n') {
      // With break_lines, "a\nb" shows as a\n followed by a real line break, then b.
      s += break_lines ? "\\n\n" : "\\n";
    } else if (c == '\t') {
      s += "\\t";
    } else if (c >= 32 && c < 127) {
      s += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      s += buf;
    }
  }
  return s;
}

}  // namespace wlm::testing
