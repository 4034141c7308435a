// The size of a point: its area is proportional to NW, within a floor that
// keeps every point visible, and points shrink as the languages grow in
// number. The points and the size legend take their radii from here.
#pragma once

#include "plot/languages.hpp"

namespace wlm::plot {

struct PointScale {
  double largest = 0;  // radius of the largest NW
  double smallest = 0;
  double nw_max = 0;
  double radius(double nw) const;
};

PointScale point_scale(const PlotData& data);

}  // namespace wlm::plot
