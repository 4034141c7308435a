// A form's segments: from its segments cell, or, when it has none, from the
// grapheme clusters of the form itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::cldf {

// The segments of a segments cell: the tokens between separators, without
// the boundary markers + _ # (not sounds), a token a/b (source/target
// notation) standing for b; each in normal form C.
std::vector<std::string> segments_of_cell(std::string_view cell, std::string_view separator);

// Splits forms into Unicode grapheme clusters; white space and the boundary
// markers are not segments. Holds ICU's break iterator, made once.
class GraphemeSplitter {
 public:
  GraphemeSplitter();
  ~GraphemeSplitter();
  GraphemeSplitter(const GraphemeSplitter&) = delete;
  GraphemeSplitter& operator=(const GraphemeSplitter&) = delete;

  std::vector<std::string> split(std::string_view form);

 private:
  struct Iterator;
  std::unique_ptr<Iterator> iterator_;
};

}  // namespace wlm::cldf
