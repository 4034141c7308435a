// Fixed limits of wlmeasure-plot, in one place.
#pragma once

#include <cstddef>

namespace wlm::plot {

// The largest magnitude a plotted value may have keeps axis arithmetic and
// coordinates well inside double precision.
inline constexpr double kMaxMagnitude = 1e12;
inline constexpr std::size_t kShownFieldBytes = 40;  // of a faulty field quoted in a message

// Characters of a colour group's name in the legend; a longer name is cut
// and ends in an ellipsis.
inline constexpr std::size_t kLegendNameCharacters = 28;

}  // namespace wlm::plot
