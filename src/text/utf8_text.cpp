/*
 * Holds the UTF-8 rules that the tables and messages rely on, most of them built on the text
 * library's walk over characters. GraphemeSplitter keeps its break iterator behind a pointer, and
 * every call to split on the same splitter uses it again.
 */
#include "text/utf8_text.hpp"

#include "text/utf8_text_library.hpp"

namespace wlm::text {

std::size_t invalid_utf8_offset(std::string_view bytes) { return text_library::invalid_utf8_offset(bytes); }

// A continuation byte at max_bytes means that a character would be cut, so that character is
// dropped whole: "aé" (61 C3 A9) cut to 2 bytes meets A9, steps back to 1 and gives "a".
std::string_view cut_at_character(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t end = max_bytes;
  // Step back over continuation bytes (10xxxxxx) to the start of a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string replace_controls(std::string_view text, char replacement, bool whitespace_too) {
  std::string out;
  out.reserve(text.size());
  text_library::for_each_character(text, [&](std::size_t start, const text_library::Character& c) {
    if (c.code_point < 0 || c.control || (whitespace_too && c.white_space)) {
      out += replacement;
    } else {
      out.append(text.substr(start, c.end - start));
    }
    return true;
  });
  return out;
}

// An empty text gives false, and the first ill-formed byte or failing code point makes the result
// false.
bool every_code_point(std::string_view text, bool (*test)(char32_t)) {
  bool all = !text.empty();
  text_library::for_each_character(text, [&](std::size_t, const text_library::Character& c) {
    all = c.code_point >= 0 && test(static_cast<char32_t>(c.code_point));
    return all;
  });
  return all;
}

std::string to_nfc(std::string_view text) { return text_library::to_nfc(text); }

std::string_view trim_blanks(std::string_view text) {
  const char* blanks = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

struct GraphemeSplitter::Iterator {
  text_library::GraphemeBreaks breaks;
};

GraphemeSplitter::GraphemeSplitter() : iterator_(std::make_unique<Iterator>()) {}

GraphemeSplitter::~GraphemeSplitter() = default;

// A cluster that begins with white space is no segment and is left out.
std::vector<std::string> GraphemeSplitter::split(std::string_view text) {
  std::vector<std::string> clusters;
  const std::vector<std::size_t> ends = iterator_->breaks.cluster_ends(text);
  const std::vector<text_library::Character> characters = text_library::characters(text);
  auto first = characters.begin();  // the first character of the cluster
  std::size_t start = 0;
  // After each cluster, first moves past every character that ends within it, so it points at the
  // next cluster's first character: "a b" gives "a", " " and "b", and only "a" and "b" are kept.
  for (const std::size_t end : ends) {
    if (first != characters.end() && !first->white_space) clusters.emplace_back(text.substr(start, end - start));
    while (first != characters.end() && first->end <= end) ++first;
    start = end;
  }
  return clusters;
}

}  // namespace wlm::text
