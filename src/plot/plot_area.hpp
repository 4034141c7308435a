// What the plot area holds besides the points and their labels: the axes
// with their ticks, grid and titles, the fitted line, and the box with the
// correlation (and the line's equation) in its emptiest corner.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/correlation.hpp"
#include "plot/languages.hpp"
#include "plot/layout.hpp"

namespace wlm::plot {

struct Statistics {
  std::optional<double> r;
  std::optional<LineFit> fit;  // when asked for and defined
};

Statistics statistics(const PlotData& data, bool fit);

// "r = 0.42, n = 25", with the line's equation when it is asked for.
std::string corner_text(const PlotData& data, const Statistics& s, bool fit);

// The box for the corner text in the corner of the plot area that covers
// the fewest points and marks (such as error bars).
Box corner_box(const Layout& l, const std::string& text, const std::vector<Box>& marks);

void write_axes(std::string& out, const PlotData& data, const Layout& l);

// The fitted line where it crosses the plot area.
void write_fit_line(std::string& out, const Layout& l, const LineFit& fit);

// The corner box, opaque enough that the fitted line passing under it
// does not cross its text.
void write_corner(std::string& out, const Box& at, const std::string& text);

}  // namespace wlm::plot
