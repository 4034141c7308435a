#include "report/float_quotient.hpp"

#include <cmath>

namespace wlm {

float nearest_float_quotient(std::uint64_t numerator, std::uint64_t denominator) {
  if (numerator == 0) return 0.0f;
  // Long division, one bit at a time, until the quotient has at least 26
  // significant bits: the float's 24, the rounding bit and one below it.
  constexpr std::uint64_t kEnoughBits = std::uint64_t{1} << 25;
  std::uint64_t quotient = numerator / denominator;
  std::uint64_t remainder = numerator % denominator;
  int scale = 0;
  while (quotient < kEnoughBits) {
    // Twice the remainder reaches the denominator exactly when the remainder
    // reaches the rest of it; doubling it may not fit in 64 bits.
    const std::uint64_t rest = denominator - remainder;
    const bool bit = remainder >= rest;
    remainder = bit ? remainder - rest : 2 * remainder;
    quotient = 2 * quotient + (bit ? 1 : 0);
    ++scale;
  }
  // What the division leaves over goes into the lowest bit, which lies below
  // the rounding bit: the conversion then rounds as the exact quotient would.
  if (remainder != 0) quotient |= 1;
  return std::ldexp(static_cast<float>(quotient), -scale);
}

}  // namespace wlm
