// The scatter plot as a standalone SVG document.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/languages.hpp"

namespace wlm::plot {

enum class LabelText { kName, kIso };

struct PlotOptions {
  LabelText label = LabelText::kName;
  bool fit = false;  // draw the least-squares line and give its equation
};

struct Plot {
  std::string svg;
  std::vector<std::size_t> labels_left_out;  // the languages whose labels found no place, in table order
};

// What a language's label shows: its ISO code, or its name when it has no
// code or names are asked for; a name shows its `_` as blanks.
std::string label_text(const Language& language, LabelText label);

// The same data always gives the same bytes.
Plot render_svg(const PlotData& data, const PlotOptions& options);

}  // namespace wlm::plot
