#include "plot/correlation.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace wlm::plot {
namespace {

// The sums of products of the deviations from the means.
struct Moments {
  double mean_x = 0;
  double mean_y = 0;
  double sxx = 0;
  double syy = 0;
  double sxy = 0;
};

bool no_spread(const std::vector<double>& v, std::size_t n) {
  // A column of equal values has no spread, though rounding in the mean
  // could make it look as if it had a little.
  return std::equal(v.begin() + 1, v.begin() + static_cast<std::ptrdiff_t>(n), v.begin());
}

Moments moments(const std::vector<double>& x, const std::vector<double>& y, std::size_t n) {
  Moments m;
  for (std::size_t i = 0; i < n; ++i) {
    m.mean_x += x[i];
    m.mean_y += y[i];
  }
  m.mean_x /= static_cast<double>(n);
  m.mean_y /= static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double dx = x[i] - m.mean_x;
    const double dy = y[i] - m.mean_y;
    m.sxy += dx * dy;
    m.sxx += dx * dx;
    m.syy += dy * dy;
  }
  return m;
}

}  // namespace

std::optional<double> pearson(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2 || no_spread(x, n) || no_spread(y, n)) return std::nullopt;
  const Moments m = moments(x, y, n);
  if (m.sxx <= 0 || m.syy <= 0) return std::nullopt;
  return std::clamp(m.sxy / std::sqrt(m.sxx * m.syy), -1.0, 1.0);
}

std::optional<LineFit> least_squares(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2 || no_spread(x, n)) return std::nullopt;
  const Moments m = moments(x, y, n);
  if (!(m.sxx > 0)) return std::nullopt;
  const double slope = m.sxy / m.sxx;
  return LineFit{m.mean_y - slope * m.mean_x, slope};
}

}  // namespace wlm::plot
