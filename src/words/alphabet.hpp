// The symbol alphabet: the one-byte segment symbols of the run, whose 1-based
// positions are their base codes.
#pragma once

#include <array>
#include <cstdint>

#include "limits.hpp"

namespace wlm {

struct SymbolAlphabet {
  std::int32_t count = 0;                    // NSYM
  std::array<std::uint8_t, 256> position{};  // 1-based position of the first symbol equal to a byte, 0 if none
};

// Appends a symbol. A symbol already present keeps its first position in the
// lookup. A full alphabet is left unchanged (callers never append to one).
void add_symbol(SymbolAlphabet& alphabet, unsigned char symbol);

// The position (1..NSYM) of the first symbol equal to c, or 0 when none is.
inline std::int32_t symbol_code(const SymbolAlphabet& alphabet, unsigned char c) {
  return alphabet.position[c];
}

}  // namespace wlm
