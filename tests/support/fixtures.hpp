// Small values the tests of several layers build their cases from.
#pragma once

#include <string_view>

#include "words/alphabet.hpp"

namespace wlm::testing {

// An alphabet of the given symbols, in order.
SymbolAlphabet make_alphabet(std::string_view symbols);

}  // namespace wlm::testing
