/*
 * Each function parses its fixed layout once, on its first call, into a function-local static and
 * returns a reference to it afterward.
 */
#include "deck/control_block.hpp"

namespace wlm {

const ParsedFormat& parameter_line_format() {
  static const ParsedFormat format = parse_format("(12I6)");
  return format;
}

const ParsedFormat& alphabet_line_format() {
  static const ParsedFormat format = parse_format("(A1,I4)");
  return format;
}

const ParsedFormat& line_buffer_format() {
  static const ParsedFormat format = parse_format("(400A1)");
  return format;
}

}  // namespace wlm
