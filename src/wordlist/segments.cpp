#include "wordlist/segments.hpp"

#include "text/utf8_text.hpp"

namespace wlm::wordlist {

using text::every_code_point;
using text::to_nfc;

namespace {

// Marks of word and morpheme boundaries, not sounds.
bool is_boundary_marker(std::string_view token) { return token == "+" || token == "_" || token == "#"; }

bool is_tone_character(char32_t c) {
  return (c >= 0x02E5 && c <= 0x02E9)                  // tone letters ˥ ˦ ˧ ˨ ˩
         || (c >= 0xA700 && c <= 0xA71F)               // modifier tone letters
         || c == 0x00B9 || c == 0x00B2 || c == 0x00B3  // superscript ¹ ² ³
         || c == 0x2070 || (c >= 0x2074 && c <= 0x2079)  // superscript ⁰ ⁴-⁹
         || (c >= 0x2080 && c <= 0x2089)               // subscript ₀-₉
         || (c >= U'0' && c <= U'9');
}

}  // namespace

bool is_tone(std::string_view token) { return every_code_point(token, is_tone_character); }

void SegmentReader::add_token(std::string_view token, FormSegments& form) const {
  if (token.empty() || is_boundary_marker(token)) return;
  if (is_tone(token)) {
    ++form.tones;
    if (!keep_tones_) return;
  }
  form.segments.push_back(to_nfc(token));
}

FormSegments SegmentReader::of_cell(std::string_view cell, std::string_view separator) const {
  FormSegments form;
  while (!cell.empty()) {
    const std::size_t end = cell.find(separator);
    std::string_view token = cell.substr(0, end);
    // a/b: the source a is written b in this transcription; b is the sound.
    if (const std::size_t slash = token.rfind('/'); slash != std::string_view::npos) token.remove_prefix(slash + 1);
    add_token(token, form);
    cell = end == std::string_view::npos ? std::string_view() : cell.substr(end + separator.size());
  }
  return form;
}

FormSegments SegmentReader::of_clusters(const std::vector<std::string>& clusters) const {
  FormSegments form;
  for (const std::string& cluster : clusters) add_token(cluster, form);
  return form;
}

}  // namespace wlm::wordlist
