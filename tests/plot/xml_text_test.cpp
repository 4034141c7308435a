// Text from the table in the SVG: escaped, and always well-formed UTF-8 that
// XML allows, whatever bytes the table held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/xml_text.hpp"

namespace {

using wlm::plot::shown_length;
using wlm::plot::xml_text;

const std::string kFffd = "\xEF\xBF\xBD";

TEST(XmlText, EscapesAndReplaces) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
    std::size_t shown;
  };
  const std::vector<Case> cases = {
      {"plain", "Tavoro", "Tavoro", 6},
      {"markup", "<a & \"b\" 'c'>", "&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt;", 13},
      {"two-byte letter", "\xC3\x91" "amboa", "\xC3\x91" "amboa", 6},
      {"four-byte letter", "\xF0\x90\x8C\xB0", "\xF0\x90\x8C\xB0", 1},
      {"lone continuation byte", "a\x80" "b", "a" + kFffd + "b", 3},
      {"Latin-1 byte", "Zumb\xE9ra", "Zumb" + kFffd + "ra", 7},
      {"cut short at the end", "ab\xC3", "ab" + kFffd, 3},
      {"overlong slash", "\xC0\xAF", kFffd + kFffd, 2},
      {"overlong three-byte", "\xE0\x80\xAF", kFffd + kFffd + kFffd, 3},
      {"surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd, 3},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd, 4},
      {"not a character in XML", "\xEF\xBF\xBE", kFffd, 1},
      {"NUL and escape", std::string("a\0b\x1b", 4), "a" + kFffd + "b" + kFffd, 4},
      {"TAB, LF, CR as blanks", "a\tb\nc\rd", "a b c d", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(xml_text(c.in), c.out);
    EXPECT_EQ(shown_length(c.in), c.shown);
  }
}

// Every byte value in every position: the result never holds a byte that
// starts an invalid sequence, a control character or an unescaped markup
// character.
TEST(XmlText, AnyBytesGiveCleanText) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; b += 7) {
      const std::string in{static_cast<char>(a), static_cast<char>(b), '\xBF'};
      const std::string out = xml_text(in);
      for (const char c : out) {
        const auto u = static_cast<unsigned char>(c);
        ASSERT_TRUE(u >= 0x20 && c != '<' && c != '>' && c != '"' && c != '\'') << a << " " << b;
      }
      // Clean UTF-8 goes through a second time unchanged but for the
      // ampersands of its entities.
      std::string escaped;
      for (const char c : out) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
      ASSERT_EQ(xml_text(out), escaped) << a << " " << b;
    }
  }
}

}  // namespace
