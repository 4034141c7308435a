#include "plot/ticks.hpp"

#include <algorithm>
#include <cmath>

namespace wlm::plot {
namespace {

// 1, 2, 5 or 10 times a power of ten, the smallest such number not below x.
double nice_step(double x) {
  const double power = std::pow(10.0, std::floor(std::log10(x)));
  const double fraction = x / power;
  const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  return nice * power;
}

}  // namespace

Axis nice_axis(double min, double max, int wanted_ticks) {
  constexpr double kRoomAtEnds = 0.05;  // of the data's span, so no point sits on the frame
  Axis axis;
  const double magnitude = std::max({1.0, std::fabs(min), std::fabs(max)});
  if (max - min < 1e-9 * magnitude) {
    // One value: an axis around it, a tenth of its size (at least 0.5) each way.
    const double half = std::max(0.5, 0.1 * std::fabs(min));
    min -= half;
    max += half;
  }
  const double room = (max - min) * kRoomAtEnds;
  axis.low = min - room;
  axis.high = max + room;
  axis.step = nice_step((max - min) / std::max(1, wanted_ticks - 1));
  axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(axis.step) + 1e-9)));
  const double first = std::ceil(axis.low / axis.step - 1e-9);
  const double last = std::floor(axis.high / axis.step + 1e-9);
  for (double k = first; k <= last; ++k) axis.ticks.push_back(k == 0 ? 0.0 : k * axis.step);
  return axis;
}

}  // namespace wlm::plot
