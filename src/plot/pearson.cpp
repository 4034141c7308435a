#include "plot/pearson.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace wlm::plot {

std::optional<double> pearson(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2) return std::nullopt;
  // A column of equal values has no spread, though rounding in the mean
  // could make it look as if it had a little.
  const auto same = [n](const std::vector<double>& v) { return std::equal(v.begin() + 1, v.begin() + static_cast<std::ptrdiff_t>(n), v.begin()); };
  if (same(x) || same(y)) return std::nullopt;
  double mean_x = 0;
  double mean_y = 0;
  for (std::size_t i = 0; i < n; ++i) {
    mean_x += x[i];
    mean_y += y[i];
  }
  mean_x /= static_cast<double>(n);
  mean_y /= static_cast<double>(n);
  double sxy = 0;
  double sxx = 0;
  double syy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = x[i] - mean_x;
    const double dy = y[i] - mean_y;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  if (sxx <= 0 || syy <= 0) return std::nullopt;
  return std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
}

}  // namespace wlm::plot
