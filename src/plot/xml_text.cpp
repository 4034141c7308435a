#include "plot/xml_text.hpp"

#include <array>
#include <cstdint>

namespace wlm::plot {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character starting at bytes[at] and the number of bytes it takes; an
// invalid sequence (overlong, a surrogate, beyond U+10FFFF, cut short) gives
// U+FFFD for its first byte alone.
std::pair<char32_t, std::size_t> decode(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  if (bytes.size() - at < length) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(at + i);
    if ((next & 0xC0) != 0x80) return {kReplacement, 1};
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {kReplacement, 1};
  return {value, length};
}

// Characters an XML 1.0 document may not hold.
bool allowed_in_xml(char32_t c) {
  return c >= 0x20 && c != 0xFFFE && c != 0xFFFF;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The format characters (general category Cf) of Unicode 15.0, as its
// DerivedGeneralCategory.txt lists them: they take no room of their own
// and change how the text around them shows (U+202E writes what follows
// from right to left), so that a name holding one would not read as it is.
struct CodeRange {
  char32_t first;
  char32_t last;
};
constexpr CodeRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool is_format_character(char32_t c) {
  for (const CodeRange& range : kFormatCharacters) {
    if (c < range.first) return false;
    if (c <= range.last) return true;
  }
  return false;
}

// What one character of the bytes shows as: a format character as
// "<U+202E>", its code in upper-case hex with four digits at least; TAB,
// LF and CR as a blank; a character XML does not allow as U+FFFD; any
// other as itself.
struct Shown {
  std::size_t bytes = 0;  // of the source character
  std::array<char32_t, 12> characters{};
  std::size_t count = 0;
};

Shown shown_at(std::string_view bytes, std::size_t at) {
  auto [c, length] = decode(bytes, at);
  Shown shown;
  shown.bytes = length;
  const auto put = [&shown](char32_t k) { shown.characters[shown.count++] = k; };
  if (c == '\t' || c == '\n' || c == '\r') {
    put(' ');
  } else if (!allowed_in_xml(c)) {
    put(kReplacement);
  } else if (is_format_character(c)) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    put('<'), put('U'), put('+');
    for (int shift = c > 0xFFFFF ? 20 : c > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4) put(kDigits[(c >> shift) & 0xF]);
    put('>');
  } else {
    put(c);
  }
  return shown;
}

template <typename Visit>
void for_each_shown(std::string_view bytes, Visit visit) {
  for (std::size_t at = 0; at < bytes.size();) {
    const Shown shown = shown_at(bytes, at);
    for (std::size_t k = 0; k < shown.count; ++k) visit(shown.characters[k]);
    at += shown.bytes;
  }
}

// The width of a character in a sans-serif face, in units of the font
// size, rounded up by class: narrow letters and marks, wide letters, capitals,
// digits, other letters, East Asian characters that take a full square.
double character_width(char32_t c) {
  static constexpr std::string_view kNarrow = " .,:;'!|ijlftr()[]{}`";
  static constexpr std::string_view kWide = "mwMW@%";
  if (c < 0x80) {
    const char a = static_cast<char>(c);
    if (kNarrow.find(a) != std::string_view::npos) return 0.45;
    if (kWide.find(a) != std::string_view::npos) return 1.0;
    if (a >= 'A' && a <= 'Z') return 0.78;
    if (a >= '0' && a <= '9') return 0.66;
    if (a >= 'a' && a <= 'z') return 0.65;
    return 0.8;
  }
  const bool full_square = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
  return full_square ? 1.0 : 0.8;
}

}  // namespace

std::string xml_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for_each_shown(bytes, [&out](char32_t c) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: append_utf8(out, c);
    }
  });
  return out;
}

std::size_t shown_length(std::string_view bytes) {
  std::size_t n = 0;
  for_each_shown(bytes, [&n](char32_t) { ++n; });
  return n;
}

double shown_width(std::string_view bytes, double font_size) {
  double width = 0;
  for_each_shown(bytes, [&width](char32_t c) { width += character_width(c); });
  return width * font_size;
}

std::string_view leading_characters(std::string_view bytes, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t shown = 0; at < bytes.size();) {
    const Shown next = shown_at(bytes, at);
    if (shown + next.count > count) break;
    shown += next.count;
    at += next.bytes;
  }
  return bytes.substr(0, at);
}

}  // namespace wlm::plot
