// Where everything of the plot goes on the page: the plot area, its axes,
// and each point's centre and radius in drawing coordinates (y grows
// downwards).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "plot/labels.hpp"
#include "plot/ticks.hpp"

namespace wlm::plot {

// The white halo under text drawn in the plot area, so that a line or a
// point passing under the text leaves it readable.
inline constexpr std::string_view kTextHalo =
    "stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"";

struct Layout {
  double width = 0;
  double height = 0;
  Box area;
  std::size_t subtitle_lines = 0;
  double legend_left = 0;
  Axis x_axis;
  Axis y_axis;
  std::vector<double> px, py, radius;  // of each language's point
  double label_font = 11;

  double x_at(double value) const { return at(value, x_axis.low, x_axis.high, area.left, area.right); }
  double y_at(double value) const { return at(value, y_axis.low, y_axis.high, area.bottom, area.top); }

 private:
  static double at(double value, double low, double high, double from, double to) {
    return from + (value - low) / (high - low) * (to - from);
  }
};

}  // namespace wlm::plot
