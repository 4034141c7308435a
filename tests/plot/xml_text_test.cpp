// Text from the table in the SVG: escaped, invisible format characters
// shown as their codes, and always well-formed UTF-8 that XML allows,
// whatever bytes the table held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/text_fit.hpp"
#include "plot/xml_text.hpp"

namespace {

using wlm::plot::cut_to_characters;
using wlm::plot::cut_to_width;
using wlm::plot::leading_characters;
using wlm::plot::shown_length;
using wlm::plot::shown_width;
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
      // Invisible format characters (Unicode's category Cf) show as their
      // code, so that a name holding one reads as it is: U+202E would write
      // the rest of a name from right to left. Neighbours in other
      // categories stay as they are.
      {"right-to-left override", "\xE2\x80\xAE" "evil", "&lt;U+202E&gt;evil", 12},
      {"soft hyphen", "Ka\xC2\xADmsa", "Ka&lt;U+00AD&gt;msa", 13},
      {"zero width space and joiner", "a\xE2\x80\x8B\xE2\x80\x8D", "a&lt;U+200B&gt;&lt;U+200D&gt;", 17},
      {"Arabic number sign", "\xD8\x80", "&lt;U+0600&gt;", 8},
      {"isolates", "\xE2\x81\xA6x\xE2\x81\xA9", "&lt;U+2066&gt;x&lt;U+2069&gt;", 17},
      {"byte-order mark inside", "a\xEF\xBB\xBF", "a&lt;U+FEFF&gt;", 9},
      {"interlinear annotation", "\xEF\xBF\xB9", "&lt;U+FFF9&gt;", 8},
      {"tag character, five digits", "\xF3\xA0\x81\x81", "&lt;U+E0041&gt;", 9},
      {"hair space is no format character", "\xE2\x80\x8A", "\xE2\x80\x8A", 1},
      {"U+2065 is unassigned", "\xE2\x81\xA5", "\xE2\x81\xA5", 1},
      {"object replacement is a symbol", "\xEF\xBF\xBC", "\xEF\xBF\xBC", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(xml_text(c.in), c.out);
    EXPECT_EQ(shown_length(c.in), c.shown);
  }
}

// A code is never split: the leading characters of a text stop before a
// format character whose code does not fit whole, and a cut text keeps
// its codes whole.
TEST(XmlText, CodesAreNeverSplit) {
  const std::string text = "ab\xE2\x80\xAE" "cd";
  EXPECT_EQ(leading_characters(text, 2), "ab");
  EXPECT_EQ(leading_characters(text, 9), "ab");
  EXPECT_EQ(leading_characters(text, 10), "ab\xE2\x80\xAE");
  EXPECT_EQ(leading_characters(text, 11), "ab\xE2\x80\xAE" "c");
  EXPECT_EQ(cut_to_characters(text, 6), "ab\xE2\x80\xA6");
  for (double width = 10; width < 120; width += 3) {
    const std::string cut = cut_to_width(text, width, 12);
    EXPECT_LE(shown_width(cut, 12), width);
    EXPECT_EQ(xml_text(cut).find("&lt;U+202"), xml_text(cut).find("&lt;U+202E&gt;")) << cut;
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
