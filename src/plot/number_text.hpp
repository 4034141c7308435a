// Numbers as the plot writes them: fixed decimals, a point as the decimal
// mark whatever the locale, and never a negative zero.
#pragma once

#include <string>

namespace wlm::plot {

std::string fixed(double value, int decimals);

// A coordinate or length in the SVG: two decimals.
inline std::string coordinate(double value) { return fixed(value, 2); }

// About three significant digits, for the fitted line's coefficients.
std::string significant(double value);

}  // namespace wlm::plot
