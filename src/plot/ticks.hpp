// An axis with "nice" ticks: steps of 1, 2 or 5 times a power of ten, about
// as many as asked for, covering the data with a little room at both ends.
#pragma once

#include <vector>

namespace wlm::plot {

struct Axis {
  double low = 0;   // the data value at the start of the axis
  double high = 1;  // and at its end
  double step = 1;
  int decimals = 0;  // enough to tell the tick labels apart
  std::vector<double> ticks;
};

// `min` and `max` are the smallest and largest value to show (equal when
// there is one value, or all are the same).
Axis nice_axis(double min, double max, int wanted_ticks = 6);

}  // namespace wlm::plot
