// The scatter plot as a standalone SVG document.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/languages.hpp"

namespace wlm::plot {

struct PlotOptions {
  bool fit = false;  // draw the least-squares line and give its equation
};

struct Plot {
  std::string svg;
  std::vector<std::size_t> labels_left_out;  // the languages whose labels found no place, in table order
};

// The same data always gives the same bytes.
Plot render_svg(const PlotData& data, const PlotOptions& options);

}  // namespace wlm::plot
