// The quotient of two whole numbers as the float nearest to it.
#pragma once

#include <cstdint>

namespace wlm {

// The float nearest to numerator / denominator (ties to the even one),
// rounded once from the exact quotient. The denominator must not be 0.
float nearest_float_quotient(std::uint64_t numerator, std::uint64_t denominator);

}  // namespace wlm
