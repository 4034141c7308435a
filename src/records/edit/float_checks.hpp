// Floating-point operations whose invalid operation, division by zero or
// overflow ends the run with a MATH failure instead of yielding a special value.
#pragma once

namespace wlm {

// a / b computed in double precision and stored as the nearest float.
float checked_divide(double a, double b);

}  // namespace wlm
