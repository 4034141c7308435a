// Error bars: which axes get them, where each reaches, how it is drawn and
// what the subtitle says the bars are. A column's bar comes from the column
// of its spread that the table of columns names: the standard error of a
// mean (its standard deviation over the root of NW) or a standard
// deviation as the table gives it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plot/groups.hpp"
#include "plot/languages.hpp"
#include "plot/layout.hpp"

namespace wlm::plot {

// What --error-bars asks for: bars on each axis whose column has a spread,
// or on the axes named.
enum class BarAxes { None, Each, X, Y, Both };

struct BarChoice {
  bool x = false;
  bool y = false;
  std::string error;  // why the request cannot be met; empty when it can
};

// Asking for bars on an axis whose column has no spread, or for bars on
// each axis where neither column has one, is an error that names the
// columns with a spread.
BarChoice choose_bars(BarAxes asked, std::string_view x_column, std::string_view y_column);

// "mwl (standard error), sr_at_tokens (standard deviation)": the columns
// of the tables with a spread, and what their bars stand for.
std::string columns_with_spread();

// The smallest and largest value the axis shows with its bars, for the
// axis's range.
struct Reach {
  double low = 0;
  double high = 0;
};
Reach x_reach(const PlotData& data);
Reach y_reach(const PlotData& data);

// One path per bar with a cap at each end, under the points, in the colour
// of its point.
void write_error_bars(std::string& out, const PlotData& data, const Layout& l, const Coloring& coloring);

// The room each bar takes, which a label covers only where it has no
// other place.
std::vector<Box> bar_boxes(const PlotData& data, const Layout& l);

// "Bars: ±1 standard error of MWL." and how many points have no bar for
// want of a spread; "" without bars.
std::string bars_caption(const PlotData& data);

}  // namespace wlm::plot
