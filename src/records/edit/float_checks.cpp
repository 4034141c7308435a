#include "records/edit/float_checks.hpp"

#include <cmath>
#include <limits>

#include "records/failure/failure.hpp"

namespace wlm {
namespace {

[[noreturn]] void math_failure(FailureCode code) { fail_run(code, StatementKind::Math, failure_text(code)); }

// The smallest magnitude that rounds to infinity as a float: the largest
// float plus half a unit in its last place.
constexpr double kFloatOverflow = 0x1.ffffffp127;

}  // namespace

float checked_divide(double a, double b) {
  if (std::isnan(a) || std::isnan(b) || (a == 0.0 && b == 0.0) ||
      (std::isinf(a) && std::isinf(b))) {
    math_failure(FailureCode::M6101);
  }
  if (b == 0.0) math_failure(FailureCode::M6103);
  double q = a / b;
  if (std::fabs(q) >= kFloatOverflow) math_failure(FailureCode::M6104);
  if (std::fabs(q) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::signbit(q) ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  }
  return static_cast<float>(q);
}

}  // namespace wlm
