/*
 * Formats numbers through fixed_to_chars. Where conversion fails, fixed gives "0", and it drops
 * the sign of text made only of '-', '0' and '.', such as "-0.00".
 */
#include "plot/number_text.hpp"

#include <array>
#include <algorithm>
#include <cmath>

#include "portable/float_chars.hpp"

namespace wlm::plot {

std::string fixed(double value, int decimals) {
  std::array<char, 64> buffer{};
  const auto [end, error] = fixed_to_chars(buffer.data(), buffer.data() + buffer.size(), value, decimals);
  if (error != std::errc()) return "0";
  std::string text(buffer.data(), end);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}


std::string significant(double value) {
  if (value == 0) return "0";
  // 123.4 has magnitude 2, giving 0 decimals and "123". 0.01234 has magnitude -2, giving 4
  // decimals and "0.0123".
  const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return fixed(value, std::clamp(2 - magnitude, 0, 6));
}

}  // namespace wlm::plot
