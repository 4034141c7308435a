// A form's segments: from its segments cell, or, when it has none, from the
// grapheme clusters of the form itself. Boundary markers are no segments;
// tones are none either unless they are kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::wordlist {

// A token is a tone when each of its characters is a tone letter
// (U+02E5-U+02E9, U+A700-U+A71F), a superscript or subscript digit, or an
// ASCII digit: the ways transcriptions write tones as tokens of their own.
bool is_tone(std::string_view token);

struct FormSegments {
  std::vector<std::string> segments;  // each in normal form C
  std::int32_t tones = 0;             // tone tokens met, kept among the segments or not
};

// Turns the tokens of one form into its segments: the boundary markers
// + _ # and empty tokens are left out, and so are tones unless `keep_tones`.
class SegmentReader {
 public:
  explicit SegmentReader(bool keep_tones) : keep_tones_(keep_tones) {}

  // The tokens of a segments cell, split at `separator` (not empty); a token
  // a/b (source/target notation) stands for b.
  FormSegments of_cell(std::string_view cell, std::string_view separator) const;
  // The grapheme clusters of a written form.
  FormSegments of_clusters(const std::vector<std::string>& clusters) const;

 private:
  void add_token(std::string_view token, FormSegments& form) const;

  bool keep_tones_;
};

}  // namespace wlm::wordlist
