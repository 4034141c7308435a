#include "records/edit/input_editing.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace wlm {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a numeric field that take part in its value. Blanks and
// TABs vanish in blank mode BN. In BZ they vanish before the first kept
// character and stand for the digit 0 after it; in a real field they vanish
// again once a kept E or e has been seen (the exponent letter D does not do
// this).
std::string kept_characters(std::string_view field, bool blank_zero, bool real_field) {
  std::string kept;
  kept.reserve(field.size());
  bool after_e = false;
  for (char c : field) {
    if (is_blank(c)) {
      if (blank_zero && !kept.empty() && !after_e) kept.push_back('0');
      continue;
    }
    if (real_field && (c == 'E' || c == 'e')) after_e = true;
    kept.push_back(c);
  }
  return kept;
}

// Zeros in front of the first other kept character change no integer value.
std::string_view without_leading_zeros(std::string_view kept) {
  std::size_t i = 0;
  while (i < kept.size() && kept[i] == '0') ++i;
  return kept.substr(i);
}

// Value of c as a digit in bases up to 36, or 36 when it is none.
unsigned digit_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A') + 10u;
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 10u;
  return 36u;
}

// Accumulators stop growing here: anything above 32 bits is out of range anyway.
constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;

std::uint64_t accumulate(std::uint64_t value, unsigned base, unsigned digit) {
  if (value >= kSaturated) return kSaturated;
  return value * base + digit;
}

constexpr std::uint64_t kInt32Max = 2147483647u;
constexpr std::uint64_t kUint32Max = 4294967295u;

IntegerInput integer_failure(FailureCode code) { return IntegerInput{code, 0}; }

}  // namespace

IntegerInput edit_integer_input(std::string_view field, bool blank_zero) {
  const std::string kept_text = kept_characters(field, blank_zero, false);
  const std::string_view kept = without_leading_zeros(kept_text);
  if (kept == "-2147483648") return IntegerInput{FailureCode::None, INT32_MIN};

  std::size_t i = 0;
  bool negative = false;
  if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) {
    negative = kept[i] == '-';
    ++i;
  }
  std::uint64_t decimal = 0;
  std::size_t decimal_digits = 0;
  while (i < kept.size() && is_digit(kept[i])) {
    decimal = accumulate(decimal, 10u, digit_value(kept[i]));
    ++decimal_digits;
    ++i;
  }

  if (i == kept.size()) {
    if (decimal > kInt32Max) return integer_failure(FailureCode::F6100);
    const auto magnitude = static_cast<std::int32_t>(decimal);
    return IntegerInput{FailureCode::None, negative ? -magnitude : magnitude};
  }
  if (kept[i] != '#') return integer_failure(FailureCode::F6101);

  // Radix form: the digits before '#' are the base, none meaning 16.
  const std::uint64_t base = decimal_digits == 0 ? 16u : decimal;
  if (base < 2u || base > 36u) return integer_failure(FailureCode::F6303);
  ++i;
  std::uint64_t value = 0;
  for (; i < kept.size(); ++i) {
    if (kept[i] == '#') return integer_failure(FailureCode::F6302);
    const unsigned digit = digit_value(kept[i]);
    if (digit >= base) return integer_failure(FailureCode::F6101);
    value = accumulate(value, static_cast<unsigned>(base), digit);
  }
  if (value > kUint32Max || (base == 10u && value > kInt32Max)) {
    return integer_failure(FailureCode::F6100);
  }
  // The digits give a 32-bit pattern; a minus sign negates it modulo 2^32.
  std::uint32_t pattern = static_cast<std::uint32_t>(value);
  if (negative) pattern = 0u - pattern;
  return IntegerInput{FailureCode::None, static_cast<std::int32_t>(pattern)};
}

IntegerInput edit_radix_input(std::string_view field, bool blank_zero, EditKind kind) {
  unsigned bits_per_digit = 4;
  FailureCode not_a_digit = FailureCode::F6510;
  if (kind == EditKind::O) {
    bits_per_digit = 3;
    not_a_digit = FailureCode::F6802;
  } else if (kind == EditKind::B) {
    bits_per_digit = 1;
    not_a_digit = FailureCode::F6801;
  }
  const unsigned base = 1u << bits_per_digit;

  const std::string kept_text = kept_characters(field, blank_zero, false);
  const std::string_view kept = without_leading_zeros(kept_text);
  // Shifting each digit in and keeping the low 32 bits leaves the pattern of
  // the last digits, which is all that counts of a long numeral.
  std::uint32_t pattern = 0;
  for (char c : kept) {
    const unsigned digit = digit_value(c);
    if (digit >= base) return integer_failure(not_a_digit);
    pattern = static_cast<std::uint32_t>((std::uint64_t{pattern} << bits_per_digit) | digit);
  }
  return IntegerInput{FailureCode::None, static_cast<std::int32_t>(pattern)};
}

namespace {

// A positive decimal number 0.D x 10^E, where D has no leading or trailing
// zeros.
struct Decimal {
  std::string_view digits;
  std::int64_t exponent = 0;
};

// Whether a is above b (both in the form above).
bool above(const Decimal& a, const Decimal& b) {
  if (a.exponent != b.exponent) return a.exponent > b.exponent;
  return a.digits > b.digits;
}

// The largest 64-bit floating-point value, exactly.
constexpr Decimal kDoubleMax{
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876"
    "05895586327668781715404589535143824642343213268894641827684675467035375169860499105"
    "76551282076245490090389328944075868508455133942304583236903222948165808559332123348"
    "274797826204144723168738177180919299881250404026184124858368",
    309};

// The largest magnitude a real field may hold.
static_assert(kDoubleMax.digits.size() == 309);

constexpr Decimal kRealLimit{"3402823466385289", 39};

// Every midpoint between two neighbouring 32-bit values has at most 113
// significant digits, so digits beyond these only matter as "something
// more", which one nonzero digit stands for.
constexpr std::size_t kSignificantDigits = 160;

// Exponents of the written exponent part stop growing here.
constexpr std::int64_t kExponentSaturated = 1'000'000'000'000;

constexpr std::int64_t kWrittenExponentLimit = 5200;

RealInput real_failure(FailureCode code) { return RealInput{code, 0.0f}; }

// Rounds 0.D x 10^E (within the 32-bit range) once to the nearest float.
float round_to_float(const Decimal& value) {
  // Below 10^-50 everything rounds to zero; the smallest subnormal is 1.4e-45.
  if (value.exponent < -50) return 0.0f;
  std::string text(value.digits.substr(0, kSignificantDigits));
  if (value.digits.size() > kSignificantDigits) text.push_back('1');
  // Written as an integer with an exponent, so no decimal point (and no
  // locale) is involved.
  const std::int64_t shift = value.exponent - static_cast<std::int64_t>(text.size());
  text.push_back('e');
  text += std::to_string(shift);
  const int saved_errno = errno;
  const float result = std::strtof(text.c_str(), nullptr);
  errno = saved_errno;
  return result;
}

}  // namespace

RealInput edit_real_input(std::string_view field, bool blank_zero, std::int32_t digits,
                          std::int32_t scale) {
  const std::string kept = kept_characters(field, blank_zero, true);
  const std::size_t size = kept.size();
  std::size_t i = 0;

  bool negative = false;
  if (i < size && (kept[i] == '+' || kept[i] == '-')) {
    negative = kept[i] == '-';
    ++i;
  }

  // Mantissa: digits with at most one point. The digits are gathered without
  // the point; fraction_digits counts those after it.
  std::string mantissa;
  mantissa.reserve(size);
  bool point = false;
  std::int64_t fraction_digits = 0;
  for (; i < size; ++i) {
    const char c = kept[i];
    if (is_digit(c)) {
      mantissa.push_back(c);
      if (point) ++fraction_digits;
    } else if (c == '.') {
      if (point) return real_failure(FailureCode::F6103);
      point = true;
    } else {
      break;
    }
  }

  // Exponent: a letter E, e, D or d with an optional sign, or a sign alone,
  // then at least one digit, then the end of the field.
  bool has_exponent = false;
  std::int64_t written_exponent = 0;
  if (i < size) {
    const char c = kept[i];
    bool exponent_negative = false;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
      if (i < size && (kept[i] == '+' || kept[i] == '-')) {
        exponent_negative = kept[i] == '-';
        ++i;
      }
    } else if (c == '+' || c == '-') {
      exponent_negative = c == '-';
      ++i;
    } else {
      return real_failure(FailureCode::F6103);
    }
    const std::size_t first_digit = i;
    for (; i < size && is_digit(kept[i]); ++i) {
      if (written_exponent < kExponentSaturated) {
        written_exponent = written_exponent * 10 + (kept[i] - '0');
      }
    }
    if (i == first_digit || i < size) return real_failure(FailureCode::F6103);
    if (exponent_negative) written_exponent = -written_exponent;
    has_exponent = true;
  }

  if (written_exponent > kWrittenExponentLimit) return real_failure(FailureCode::F6102);

  // value = mantissa x 10^power
  if (!point) fraction_digits = digits;
  std::int64_t power = -fraction_digits;
  power += has_exponent ? written_exponent : -static_cast<std::int64_t>(scale);

  std::string_view significant(mantissa);
  const std::size_t first_nonzero = significant.find_first_not_of('0');
  if (first_nonzero == std::string_view::npos) {
    return RealInput{FailureCode::None, negative ? -0.0f : 0.0f};
  }
  significant.remove_prefix(first_nonzero);
  const std::size_t last_nonzero = significant.find_last_not_of('0');
  power += static_cast<std::int64_t>(significant.size() - 1 - last_nonzero);
  significant = significant.substr(0, last_nonzero + 1);

  const Decimal magnitude{significant,
                          power + static_cast<std::int64_t>(significant.size())};
  if (above(magnitude, kDoubleMax)) return real_failure(FailureCode::F6102);
  if (above(magnitude, kRealLimit)) return real_failure(FailureCode::F6104);
  const float value = round_to_float(magnitude);
  return RealInput{FailureCode::None, negative ? -value : value};
}

void edit_character_input(std::string_view taken, char* item, std::size_t length) {
  const std::size_t count = taken.size() < length ? taken.size() : length;
  if (count > 0) std::memcpy(item, taken.data(), count);
  if (length > count) std::memset(item + count, ' ', length - count);
}

}  // namespace wlm
