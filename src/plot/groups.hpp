// The colour groups of `--color COLUMN`: the rows with one value of the
// column form a group; the largest groups get the palette's colours in
// turn, and the groups beyond the palette share one grey "other" group.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "plot/languages.hpp"

namespace wlm::plot {

struct ColorGroup {
  std::string value;          // the column's value; empty for "other"
  std::string color;          // "#rrggbb"
  std::size_t count = 0;      // rows in the group
  std::size_t values = 1;     // the values it stands for (more than one for "other")
  bool other = false;
};

struct Coloring {
  // In the legend's order: largest first (groups of one size by their
  // values, the rows without a value after them), "other" last.
  std::vector<ColorGroup> groups;
  std::vector<std::size_t> group_of;   // for each language, its index in `groups`
};

// The colour of every point when no column is chosen.
inline constexpr std::string_view kSingleColor = "#3a6ea5";

// One group of all languages without a colour column.
Coloring color_groups(const PlotData& data);

// The colours a group may get, in the order they are handed out; readers
// with the common kinds of colour blindness can tell them apart.
inline constexpr std::array<std::string_view, 7> kPalette = {
    "#0072b2",  // blue
    "#e69f00",  // orange
    "#009e73",  // bluish green
    "#cc79a7",  // reddish purple
    "#56b4e9",  // sky blue
    "#d55e00",  // vermilion
    "#f0e442",  // yellow
};

}  // namespace wlm::plot
