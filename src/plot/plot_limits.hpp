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

// The table's columns a message about a missing one names; the rest are
// counted.
inline constexpr std::size_t kListedColumns = 20;

// The values of the dataset or concepts column the subtitle names, each cut
// as a legend entry is; the rest are counted.
inline constexpr std::size_t kNamedSources = 3;

}  // namespace wlm::plot
