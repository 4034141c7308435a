// How the companion programs' messages show a value: whole, on one line,
// each control character and each byte that is no part of a character as
// \xNN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/message_text.hpp"

namespace {

TEST(MessageText, ControlsAndIllFormedBytesAreShownAsHex) {
  struct Case {
    const char* what;
    std::string value;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"plain text", "Tavoro", "Tavoro"},
      {"characters beyond ASCII", "\xC5\x8B" "a\xCC\x83", "\xC5\x8B" "a\xCC\x83"},
      {"NUL, TAB, escape, delete", std::string("a\0b\tc\x1B[2J\x7F", 10), "a\\x00b\\x09c\\x1B[2J\\x7F"},
      {"line ends", "a\r\nb", "a\\x0D\\x0Ab"},
      {"a C1 control and a format character", "a\xC2\x85" "b\xE2\x80\x8B", "a\\xC2\\x85b\\xE2\\x80\\x8B"},
      {"a byte that begins no character", "a\xFF" "b", "a\\xFFb"},
      {"a character cut short", "ab\xC5", "ab\\xC5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(wlm::text::escaped(c.value), c.shown);
  }
  EXPECT_EQ(wlm::text::quoted_value("a\tb"), "\"a\\x09b\"");
}

}  // namespace
