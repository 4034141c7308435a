// The companion programs' Unicode library in the page: the browser's own text
// functions, called through utf8_text_browser.js (linked into the module).
#include <cstdint>

#include "text/input_error.hpp"
#include "text/utf8_text_library.hpp"

extern "C" {
// Fills `out` with two numbers for each character, its code point and then its byte length with
// kControlFlag and kWhiteSpaceFlag added, and returns how many characters it wrote; this is how
// characters() reads it.
std::int32_t wlm_text_characters(const char* text, std::size_t length, std::int32_t* out);
std::int32_t wlm_text_invalid_utf8_offset(const char* text, std::size_t length);
std::int32_t wlm_text_to_nfc(const char* text, std::size_t length, char* out, std::size_t capacity);
// Fills `out` with the byte offsets where clusters end and returns their count, or a negative
// count when the text is not valid UTF-8; this is how cluster_ends reads it.
std::int32_t wlm_text_cluster_ends(const char* text, std::size_t length, std::int32_t* out);
}

namespace wlm::text::text_library {

namespace {

// What wlm_text_characters adds to a character's byte length.
constexpr std::int32_t kControlFlag = 256;
constexpr std::int32_t kWhiteSpaceFlag = 512;
// The byte length sits in the low eight bits and the flags above them: 514 is a two-byte white
// space character, 258 a two-byte control character.
constexpr std::int32_t kLengthBits = 255;
// Normal form C makes UTF-8 text at most three times as long.
constexpr std::size_t kNfcGrowth = 3;

}  // namespace

std::vector<Character> characters(std::string_view text) {
  // Two slots for each character, and a text has at most one character per byte, so 2 * size is
  // enough.
  std::vector<std::int32_t> found(2 * text.size());
  const std::int32_t count = wlm_text_characters(text.data(), text.size(), found.data());
  std::vector<Character> out;
  out.reserve(static_cast<std::size_t>(count));
  std::size_t end = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t code_point = found[2 * static_cast<std::size_t>(i)];
    const std::int32_t length = found[2 * static_cast<std::size_t>(i) + 1];
    // Ends are running sums of the lengths: lengths 1, 3, 1 give ends 1, 4, 5.
    end += static_cast<std::size_t>(length & kLengthBits);
    out.push_back(Character{end, code_point, (length & kControlFlag) != 0, (length & kWhiteSpaceFlag) != 0});
  }
  return out;
}

std::size_t invalid_utf8_offset(std::string_view text) {
  const std::int32_t offset = wlm_text_invalid_utf8_offset(text.data(), text.size());
  return offset < 0 ? std::string_view::npos : static_cast<std::size_t>(offset);
}

std::string to_nfc(std::string_view text) {
  // Three times the input's size is the most the result may take; a result that needs more comes
  // back as -2.
  std::string out(kNfcGrowth * text.size(), '\0');
  const std::int32_t length = wlm_text_to_nfc(text.data(), text.size(), out.data(), out.size());
  if (length == -1) return std::string(text);
  if (length == -2) throw InputError("cannot normalise a segment: it grows beyond three times its length");
  if (length < 0) throw InputError("cannot normalise a segment: not valid UTF-8");
  out.resize(static_cast<std::size_t>(length));
  return out;
}

struct GraphemeBreaks::State {};

GraphemeBreaks::GraphemeBreaks() : state_(std::make_unique<State>()) {}

GraphemeBreaks::~GraphemeBreaks() = default;

std::vector<std::size_t> GraphemeBreaks::cluster_ends(std::string_view text) {
  std::vector<std::int32_t> found(text.size());
  const std::int32_t count = wlm_text_cluster_ends(text.data(), text.size(), found.data());
  if (count < 0) throw InputError("cannot split a form into grapheme clusters: not valid UTF-8");
  return std::vector<std::size_t>(found.begin(), found.begin() + count);
}

}  // namespace wlm::text::text_library
