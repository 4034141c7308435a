// The companion programs' Unicode library in the program: ICU.
#include <unicode/brkiter.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "text/input_error.hpp"
#include "text/utf8_text_library.hpp"

namespace wlm::text::text_library {

namespace {

// Every text handed here is shorter than 2 GB (offsets are counted in 32
// bits); files are refused beyond that size when they are read.
std::int32_t length_of(std::string_view text) { return static_cast<std::int32_t>(text.size()); }

}  // namespace

std::vector<Character> characters(std::string_view text) {
  std::vector<Character> out;
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::int32_t length = length_of(text);
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    // U8_NEXT moves i past one character, or past an ill-formed sequence with c set negative, so i
    // is that character's end and every byte lands in some Character.
    U8_NEXT(s, i, length, c);
    // Properties are asked only for a real code point; an ill-formed sequence gets -1 and neither
    // flag.
    out.push_back(Character{static_cast<std::size_t>(i), c < 0 ? -1 : c, c >= 0 && u_iscntrl(c) != 0,
                            c >= 0 && u_isUWhiteSpace(c) != 0});
  }
  return out;
}

std::size_t invalid_utf8_offset(std::string_view text) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::int32_t length = length_of(text);
  std::int32_t i = 0;
  while (i < length) {
    // The offset reported is where the bad sequence starts, not where U8_NEXT stops after it.
    const std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return static_cast<std::size_t>(start);
  }
  return std::string_view::npos;
}

std::string to_nfc(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) throw InputError(std::string("Unicode data not available: ") + u_errorName(status));
  const icu::StringPiece piece(text.data(), length_of(text));
  // A text already in normal form C comes back as a plain copy, without going through the
  // normaliser.
  if (nfc->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return std::string(text);
  std::string out;
  icu::StringByteSink<std::string> sink(&out);
  // The quick check may have left a failure status, for instance on ill-formed input; it is
  // cleared so that normalizeUTF8 reports its own outcome.
  status = U_ZERO_ERROR;
  nfc->normalizeUTF8(0, piece, sink, nullptr, status);
  if (U_FAILURE(status)) throw InputError(std::string("cannot normalise a segment: ") + u_errorName(status));
  return out;
}

struct GraphemeBreaks::State {
  std::unique_ptr<icu::BreakIterator> breaks;
};

GraphemeBreaks::GraphemeBreaks() : state_(std::make_unique<State>()) {
  UErrorCode status = U_ZERO_ERROR;
  // One iterator for the root locale serves every later call of cluster_ends.
  state_->breaks.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !state_->breaks) {
    throw InputError(std::string("cannot split forms into grapheme clusters: ") + u_errorName(status));
  }
}

GraphemeBreaks::~GraphemeBreaks() = default;

std::vector<std::size_t> GraphemeBreaks::cluster_ends(std::string_view text) {
  // The iterator reads the UTF-8 bytes in place, so its offsets are byte offsets.
  UErrorCode status = U_ZERO_ERROR;
  // With nullptr, ICU allocates a new UText, which must be closed on every path after this.
  UText* utext = utext_openUTF8(nullptr, text.data(), length_of(text), &status);
  if (U_FAILURE(status)) throw InputError(std::string("cannot split a form into grapheme clusters: ") + u_errorName(status));
  icu::BreakIterator& breaks = *state_->breaks;
  // setText replaces the text of the shared iterator, so calls on one GraphemeBreaks must not
  // overlap.
  breaks.setText(utext, status);
  std::vector<std::size_t> ends;
  if (U_SUCCESS(status)) {
    // The boundaries after first() leave out offset 0, so each one is a cluster's end; an empty
    // text yields none.
    breaks.first();
    for (std::int32_t end = breaks.next(); end != icu::BreakIterator::DONE; end = breaks.next()) {
      ends.push_back(static_cast<std::size_t>(end));
    }
  }
  // Closed before the status is checked, so a failed setText does not leak the UText.
  utext_close(utext);
  if (U_FAILURE(status)) throw InputError(std::string("cannot split a form into grapheme clusters: ") + u_errorName(status));
  return ends;
}

}  // namespace wlm::text::text_library
