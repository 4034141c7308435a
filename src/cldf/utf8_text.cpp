/*
 * UTF-8 helpers built on ICU. One template walks text character by character with U8_NEXT, and the
 * validity check, the control-character replacement, the escaping and the all-code-points test are
 * built on it. cut_at_character steps back over continuation bytes on its own. to_nfc normalises
 * with ICU's NFC instance, trim_blanks strips ASCII white space, and GraphemeSplitter keeps one
 * character break iterator for splitting into clusters. Ill-formed bytes show up as negative code
 * points, and each helper chooses what to do with them.
 */
#include "cldf/utf8_text.hpp"

#include <unicode/brkiter.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "cldf/cldf_error.hpp"

namespace wlm::cldf {

namespace {

// Calls `visit(start, end, c)` for each character of `text` in turn: its
// byte offsets and its code point (negative for an ill-formed sequence).
// Stops early when `visit` returns false.
template <typename Visit>
void for_each_character(std::string_view text, Visit visit) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c = 0;
    // U8_NEXT moves i past at least one byte even for an ill-formed sequence, so the walk always
    // ends.
    U8_NEXT(s, i, length, c);
    if (!visit(static_cast<std::size_t>(start), static_cast<std::size_t>(i), c)) return;
  }
}

}  // namespace

std::size_t invalid_utf8_offset(std::string_view bytes) {
  std::size_t bad = std::string_view::npos;
  for_each_character(bytes, [&](std::size_t start, std::size_t, UChar32 c) {
    // The walk stops at the first bad character, so bad is its offset; it stays npos for valid or
    // empty text.
    if (c < 0) bad = start;
    return c >= 0;
  });
  return bad;
}

// For "aé" (bytes 61 C3 A9) and max_bytes 2, byte 2 is a continuation byte, so end steps back to 1
// and "a" is returned; a lead byte at max_bytes is cut at directly.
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
  for_each_character(text, [&](std::size_t start, std::size_t end, UChar32 c) {
    // Each ill-formed sequence, as U8_NEXT consumed it, becomes one replacement character; with
    // whitespace_too, white space is replaced as well.
    if (c < 0 || u_iscntrl(c) || (whitespace_too && u_isUWhiteSpace(c))) {
      out += replacement;
    } else {
      out.append(text.substr(start, end - start));
    }
    return true;
  });
  return out;
}

std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for_each_character(text, [&](std::size_t start, std::size_t end, UChar32 c) {
    if (c >= 0 && !u_iscntrl(c)) {
      out.append(text.substr(start, end - start));
      return true;
    }
    // Control characters and ill-formed bytes are written byte by byte as \xHH in upper-case hex:
    // a tab becomes \x09.
    for (std::size_t i = start; i < end; ++i) {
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

bool every_code_point(std::string_view text, bool (*test)(char32_t)) {
  // Empty text gives false; otherwise each character sets all, and the walk stops at the first
  // failure.
  bool all = !text.empty();
  for_each_character(text, [&](std::size_t, std::size_t, UChar32 c) {
    all = c >= 0 && test(static_cast<char32_t>(c));
    return all;
  });
  return all;
}

std::string to_nfc(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) throw CldfError(std::string("Unicode data not available: ") + u_errorName(status));
  const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
  // Text already in NFC is returned as an unchanged copy without running the normaliser.
  if (nfc->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return std::string(text);
  std::string out;
  icu::StringByteSink<std::string> sink(&out);
  // The status is reset because ICU calls return at once when handed a failure status, which a
  // failed isNormalizedUTF8 check would leave.
  status = U_ZERO_ERROR;
  nfc->normalizeUTF8(0, piece, sink, nullptr, status);
  if (U_FAILURE(status)) throw CldfError(std::string("cannot normalise a segment: ") + u_errorName(status));
  return out;
}

std::string_view trim_blanks(std::string_view text) {
  // Only ASCII blanks are stripped; all-blank or empty text gives an empty view.
  const char* blanks = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

struct GraphemeSplitter::Iterator {
  std::unique_ptr<icu::BreakIterator> breaks;
};

GraphemeSplitter::GraphemeSplitter() : iterator_(std::make_unique<Iterator>()) {
  UErrorCode status = U_ZERO_ERROR;
  // The root locale gives language-neutral cluster boundaries; failure throws here rather than in
  // split.
  iterator_->breaks.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !iterator_->breaks) {
    throw CldfError(std::string("cannot split forms into grapheme clusters: ") + u_errorName(status));
  }
}

GraphemeSplitter::~GraphemeSplitter() = default;

std::vector<std::string> GraphemeSplitter::split(std::string_view text) {
  std::vector<std::string> clusters;
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
  icu::BreakIterator& breaks = *iterator_->breaks;
  breaks.setText(unicode);
  std::int32_t start = breaks.first();
  // Each pair of neighbouring boundaries is one cluster; the increment moves start forward, so the
  // continue still advances.
  for (std::int32_t end = breaks.next(); end != icu::BreakIterator::DONE; start = end, end = breaks.next()) {
    // Clusters starting with white space are dropped; every other cluster is kept as ICU gives it,
    // without normalisation.
    if (u_isUWhiteSpace(unicode.char32At(start))) continue;
    std::string cluster;
    unicode.tempSubStringBetween(start, end).toUTF8String(cluster);
    clusters.push_back(std::move(cluster));
  }
  return clusters;
}

}  // namespace wlm::cldf
