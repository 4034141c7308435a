/*
 * Builds a SymbolAlphabet by handing each byte of the string, in order and as an unsigned value,
 * to add_symbol.
 */
#include "support/fixtures.hpp"

namespace wlm::testing {

SymbolAlphabet make_alphabet(std::string_view symbols) {
  SymbolAlphabet alphabet;
  for (const char symbol : symbols) add_symbol(alphabet, static_cast<unsigned char>(symbol));
  return alphabet;
}

}  // namespace wlm::testing
