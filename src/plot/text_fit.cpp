/*
 * Fits text to a width or a number of characters, counting in shown characters through xml_text,
 * so that a cut never splits a character or the code a format character shows as. cut_to_width
 * finds the longest start that still fits by halving; wrap_to_width fills each line word by word
 * and hands a word that overflows a line alone to cut_to_width.
 */
#include "plot/text_fit.hpp"

#include <algorithm>

#include "plot/xml_text.hpp"

namespace wlm::plot {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace

std::string cut_to_width(std::string_view text, double width, double font_size) {
  if (shown_width(text, font_size) <= width) return std::string(text);
  // The longest start that fits, found by halving: widths grow with length.
  std::size_t fits = 0;
  // Start with fits at 0 and too_long at the full length: 10 characters tries 5 first. A start of
  // 0 characters is never tested, so the bare ellipsis comes back even when it is wider than the
  // width.
  std::size_t too_long = shown_length(text);
  while (too_long - fits > 1) {
    const std::size_t middle = fits + (too_long - fits) / 2;
    const std::string tried = std::string(leading_characters(text, middle)) + std::string(kEllipsis);
    if (shown_width(tried, font_size) <= width) {
      fits = middle;
    } else {
      too_long = middle;
    }
  }
  return std::string(leading_characters(text, fits)) + std::string(kEllipsis);
}

std::string cut_to_characters(std::string_view text, std::size_t count) {
  if (shown_length(text) <= count) return std::string(text);
  // With count 1 the result is the ellipsis alone.
  if (count == 0) return "";
  return std::string(leading_characters(text, count - 1)) + std::string(kEllipsis);
}

std::vector<std::string> wrap_to_width(std::string_view text, double width, double font_size) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // A run of blanks counts as one break and blanks at either end are dropped; only ' ' splits
    // words.
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    at = end;
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (shown_width(longer, font_size) <= width) {
      line = longer;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line = cut_to_width(word, width, font_size);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace wlm::plot
