// The Pearson correlation of two columns.
#pragma once

#include <optional>
#include <vector>

namespace wlm::plot {

// Nothing for fewer than two pairs or a column without spread, where the
// correlation is not defined.
std::optional<double> pearson(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace wlm::plot
