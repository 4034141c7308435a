// Numbers as the plot writes them: fixed decimals, a point as the decimal
// mark whatever the locale, and never a negative zero.
#pragma once

#include <string>

namespace wlm::plot {

std::string fixed(double value, int decimals);

}  // namespace wlm::plot
