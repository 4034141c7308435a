// How two columns go together: the Pearson correlation, and the
// least-squares line y = intercept + slope * x.
#pragma once

#include <optional>
#include <vector>

namespace wlm::plot {

// Nothing for fewer than two pairs or a column without spread, where the
// correlation is not defined.
std::optional<double> pearson(const std::vector<double>& x, const std::vector<double>& y);

struct LineFit {
  double intercept = 0;
  double slope = 0;
};

// Nothing for fewer than two points or an x column without spread, where
// no line is defined.
std::optional<LineFit> least_squares(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace wlm::plot
