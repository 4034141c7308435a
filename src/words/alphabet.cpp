/*
 * Appends a symbol by raising the count, and records the 1-based position for a byte only the
 * first time it is seen.
 */
#include "words/alphabet.hpp"

#include <cstddef>

namespace wlm {

void add_symbol(SymbolAlphabet& alphabet, unsigned char symbol) {
  if (alphabet.count < 0 || alphabet.count >= kMaxSymbols) {
    return;
  }
  ++alphabet.count;
  if (alphabet.position[symbol] == 0) {
    alphabet.position[symbol] = static_cast<std::uint8_t>(alphabet.count);
  }
}

}  // namespace wlm
