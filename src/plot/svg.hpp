// The scatter plot as a standalone SVG document.
#pragma once

#include <string>

#include "plot/languages.hpp"

namespace wlm::plot {

enum class LabelText { kName, kIso };

// The same data always gives the same bytes.
std::string render_svg(const PlotData& data, LabelText label_text);

}  // namespace wlm::plot
