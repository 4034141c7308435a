/*
 * Checks that a SymbolAlphabet maps a byte to the 1-based position of its first equal symbol and
 * any other byte to 0. Symbols are appended in order, through make_alphabet or add_symbol, until
 * kMaxSymbols are held.
 */
#include "words/alphabet.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "support/fixtures.hpp"

namespace wlm {
namespace {

using testing::make_alphabet;

TEST(SymbolAlphabet, CodeIsThePositionOfTheFirstEqualSymbol) {
  // The seven bytes are all counted, even the second 'a', so 0xE9 takes code 7 although only six
  // distinct bytes stand before it.
  const SymbolAlphabet alphabet = make_alphabet("ptkaAa\xE9");
  EXPECT_EQ(alphabet.count, 7);

  struct Case {
    unsigned char c;
    std::int32_t code;
  };
  const Case cases[] = {
      {'p', 1}, {'t', 2}, {'k', 3},
      {'a', 4},     // repeated at position 6: the first position wins
      {'A', 5},     // case matters
      {0xE9, 7},    // bytes above 127 are symbols like any other
      {'P', 0}, {'x', 0}, {' ', 0}, {0, 0}, {0xFF, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(symbol_code(alphabet, c.c), c.code) << "byte " << int{c.c};
  }
}

TEST(SymbolAlphabet, EmptyAlphabetKnowsNoByte) {
  // A default alphabet answers 0 even for byte 0, so its unused slots never match a zero byte.
  const SymbolAlphabet alphabet;
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(symbol_code(alphabet, static_cast<unsigned char>(c)), 0) << c;
  }
}

TEST(SymbolAlphabet, FullAlphabetTakesNoMoreSymbols) {
  SymbolAlphabet alphabet;
  for (int i = 0; i < kMaxSymbols; ++i) {
    add_symbol(alphabet, static_cast<unsigned char>(100 + i));
  }
  EXPECT_EQ(alphabet.count, kMaxSymbols);
  EXPECT_EQ(symbol_code(alphabet, static_cast<unsigned char>(100 + kMaxSymbols - 1)), kMaxSymbols);

  // Once kMaxSymbols are held, add_symbol drops the new byte without an error. The count stays put
  // and the byte keeps code 0.
  add_symbol(alphabet, '!');
  EXPECT_EQ(alphabet.count, kMaxSymbols);
  EXPECT_EQ(symbol_code(alphabet, '!'), 0);
}

}  // namespace
}  // namespace wlm
