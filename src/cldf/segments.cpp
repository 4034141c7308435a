/*
 * Turns a form into the segment strings the deck counts. segments_of_cell splits a segments cell
 * on its separator and keeps the part after the last '/' of each token. GraphemeSplitter instead
 * cuts a written form into grapheme clusters, using one ICU character break iterator made in the
 * constructor and reused by each split. Both pass every token through add_segment, which drops
 * empty tokens and the markers + _ # and puts the rest in NFC.
 */
#include "cldf/segments.hpp"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "cldf/cldf_error.hpp"
#include "cldf/utf8_text.hpp"

namespace wlm::cldf {

namespace {

// Marks of word and morpheme boundaries, not sounds.
bool is_boundary_marker(std::string_view token) { return token == "+" || token == "_" || token == "#"; }

// Adds `token` as a segment unless it is empty or a boundary marker.
void add_segment(std::string_view token, std::vector<std::string>& segments) {
  // Empty tokens come from doubled, leading or trailing separators.
  if (token.empty() || is_boundary_marker(token)) return;
  segments.push_back(to_nfc(token));
}

}  // namespace

std::vector<std::string> segments_of_cell(std::string_view cell, std::string_view separator) {
  std::vector<std::string> segments;
  while (!cell.empty()) {
    // With separator " ", the cell "t  a" gives the tokens "t", "" and "a", and the empty one is
    // dropped.
    const std::size_t end = cell.find(separator);
    std::string_view token = cell.substr(0, end);
    // When no separator is left, this token is the last and the loop ends.
    cell = end == std::string_view::npos ? std::string_view() : cell.substr(end + separator.size());
    // a/b: the source a is written b in this transcription; b is the sound.
    if (const std::size_t slash = token.rfind('/'); slash != std::string_view::npos) token.remove_prefix(slash + 1);
    // For example "p/b" gives "b", while "x/" gives an empty token that add_segment drops.
    add_segment(token, segments);
  }
  return segments;
}

struct GraphemeSplitter::Iterator {
  std::unique_ptr<icu::BreakIterator> breaks;
};

GraphemeSplitter::GraphemeSplitter() : iterator_(std::make_unique<Iterator>()) {
  UErrorCode status = U_ZERO_ERROR;
  // The root locale gives language-neutral cluster boundaries; failure to make the iterator throws
  // at construction, not at split time.
  iterator_->breaks.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !iterator_->breaks) {
    throw CldfError(std::string("cannot split forms into grapheme clusters: ") + u_errorName(status));
  }
}

GraphemeSplitter::~GraphemeSplitter() = default;

std::vector<std::string> GraphemeSplitter::split(std::string_view form) {
  std::vector<std::string> segments;
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(form.data(), static_cast<std::int32_t>(form.size())));
  icu::BreakIterator& breaks = *iterator_->breaks;
  breaks.setText(text);
  std::int32_t start = breaks.first();
  // Each pair of neighbouring boundaries [start, end) is one cluster; the loop's increment moves
  // start to end, so the continue below still advances.
  for (std::int32_t end = breaks.next(); end != icu::BreakIterator::DONE; start = end, end = breaks.next()) {
    // Only the cluster's first code point is tested for white space.
    if (u_isUWhiteSpace(text.char32At(start))) continue;
    std::string cluster;
    text.tempSubStringBetween(start, end).toUTF8String(cluster);
    add_segment(cluster, segments);
  }
  return segments;
}

}  // namespace wlm::cldf
