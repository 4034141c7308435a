// Floating-point numbers to and from text, the same text on every build: the
// standard library's to_chars and from_chars where it has them for floating
// point, the C library's formatting and reading where it has not (the
// library of the WebAssembly build). Both forms round the exact binary value
// correctly, so they agree byte for byte; the C forms are used in the C
// locale, which these programs never leave.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

// Whether the standard library has to_chars and from_chars for floating point.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define WLM_STANDARD_FLOAT_CHARS 1
#else
#define WLM_STANDARD_FLOAT_CHARS 0
#endif

namespace wlm {

namespace portable_detail {

// The end of the longest decimal number at the start of [first, last):
// an optional minus, digits with an optional point and fraction (at least
// one digit in all), an optional exponent; first when there is none.
inline const char* decimal_number_end(const char* first, const char* last) {
  const auto digits_from = [last](const char* p) {
    while (p < last && *p >= '0' && *p <= '9') ++p;
    return p;
  };
  const char* p = first;
  if (p < last && *p == '-') ++p;
  const char* const integer_end = digits_from(p);
  bool any_digit = integer_end != p;
  p = integer_end;
  if (p < last && *p == '.') {
    const char* const fraction_end = digits_from(p + 1);
    any_digit = any_digit || fraction_end != p + 1;
    if (any_digit) p = fraction_end;
  }
  if (!any_digit) return first;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    const char* const exponent_end = digits_from(q);
    if (exponent_end != q) p = exponent_end;
  }
  return p;
}

// The fixed form with `decimals` digits after the point, through printf.
inline std::to_chars_result fixed_to_chars_by_printf(char* first, char* last, double value, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  std::memcpy(first, text.data(), static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

// A decimal number that decimal_number_end has delimited, through strtod; a
// value that rounds to zero or beyond the largest double is out of range and
// leaves `value` as it was, as from_chars does.
inline std::from_chars_result decimal_from_chars_by_strtod(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  const char* const ptr = first + (end - text.c_str());
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return {ptr, std::errc::result_out_of_range};
  value = read;
  return {ptr, std::errc()};
}

}  // namespace portable_detail

// `value` in the fixed form with `decimals` digits after the point, as
// std::to_chars(first, last, value, std::chars_format::fixed, decimals).
inline std::to_chars_result fixed_to_chars(char* first, char* last, double value, int decimals) {
#if WLM_STANDARD_FLOAT_CHARS
  return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#else
  return portable_detail::fixed_to_chars_by_printf(first, last, value, decimals);
#endif
}

// Reads the decimal number at the start of [first, last) (an optional minus,
// digits, a point, an exponent; no infinity, NaN or hexadecimal form), as
// std::from_chars does: ptr behind it, invalid_argument when there is none,
// result_out_of_range when it rounds to zero or overflows.
inline std::from_chars_result decimal_from_chars(const char* first, const char* last, double& value) {
  const char* const end = portable_detail::decimal_number_end(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
#if WLM_STANDARD_FLOAT_CHARS
  return std::from_chars(first, end, value);
#else
  return portable_detail::decimal_from_chars_by_strtod(first, end, value);
#endif
}

}  // namespace wlm
