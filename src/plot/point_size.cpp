/*
 * point_scale fixes the radius bounds from the language count and the largest NW; radius scales by
 * square root between them.
 */
#include "plot/point_size.hpp"

#include <algorithm>
#include <cmath>

namespace wlm::plot {
namespace {

constexpr double kLargestRadius = 11;            // with few languages
constexpr double kSmallestLargestRadius = 3.5;  // the largest point with very many

}  // namespace

double PointScale::radius(double nw) const {
  // With no positive NW, every point takes the smallest radius.
  const double share = nw_max > 0 ? std::sqrt(nw / nw_max) : 0;
  return std::clamp(largest * share, smallest, largest);
}

PointScale point_scale(const PlotData& data) {
  PointScale scale;
  const double n = static_cast<double>(data.languages.size());
  // With 160 languages, 11·√(40/160) = 5.5 and smallest becomes 1.375; 10 languages give 22, which
  // is held to 11.
  scale.largest = std::clamp(kLargestRadius * std::sqrt(40 / n), kSmallestLargestRadius, kLargestRadius);
  scale.smallest = std::max(1.2, scale.largest * 0.25);
  for (const Language& language : data.languages) scale.nw_max = std::max(scale.nw_max, language.nw);
  return scale;
}

}  // namespace wlm::plot
