/*
 * Messages show a data value through escaped, which walks the text one character at a time,
 * copying each well-formed character that is no control as its own bytes and writing every other
 * byte as \xNN.
 */
#include "text/message_text.hpp"

#include "text/utf8_text_library.hpp"

namespace wlm::text {

std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  text_library::for_each_character(text, [&](std::size_t start, const text_library::Character& c) {
    if (c.code_point >= 0 && !c.control) {
      out.append(text.substr(start, c.end - start));
      return true;
    }
    // Each byte of the character is shown, so a two-byte control such as U+0085 stands as
    // \xC2\x85.
    for (std::size_t i = start; i < c.end; ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
    return true;
  });
  return out;
}

std::string quoted_value(std::string_view text) { return "\"" + escaped(text) + "\""; }

}  // namespace wlm::text
