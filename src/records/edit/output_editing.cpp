// Output editing: integer, fixed-point and character fields.
#include "records/edit/output_editing.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "portable/bit_cast.hpp"

namespace wlm {

namespace {

// Widths and digit counts arrive as signed 32-bit values; a negative one is
// treated as 0 so that no string is ever asked for a negative size.
std::size_t non_negative(std::int32_t n) {
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void fill_asterisks(std::size_t width, std::string& field) { field.append(width, '*'); }

// ---------------------------------------------------------------------------
// Exact decimal expansion of a finite 32-bit floating-point value.

// The decimal digits of an expansion, held in place: at most 16 limbs of nine
// digits each are ever written.
class DigitString {
 public:
  static constexpr std::size_t kCapacity = 16 * 9;

  std::size_t size() const { return size_; }
  char& operator[](std::size_t i) { return chars_[i]; }
  char operator[](std::size_t i) const { return chars_[i]; }
  char back() const { return chars_[size_ - 1]; }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  // Keeps the first n digits; n never exceeds the size.
  void shorten(std::size_t n) { size_ = std::min(n, size_); }
  void append(const char* text, std::size_t n) {
    const std::size_t taken = std::min(n, kCapacity - size_);
    std::copy_n(text, taken, chars_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += taken;
  }
  void assign(std::string_view text) {
    size_ = 0;
    append(text.data(), text.size());
  }
  std::string_view view() const { return std::string_view(chars_.data(), size_); }

 private:
  std::array<char, kCapacity> chars_{};
  std::size_t size_ = 0;
};

// A non-negative integer held as base-10^9 limbs, least significant first.
// The largest number built is a 24-bit mantissa times 5^149 (112 digits, 13
// limbs) or times 2^104 (39 digits), so the limbs never run out.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint32_t value) {
    limbs_[0] = value % kBase;
    size_ = 1;
    if (value >= kBase) limbs_[size_++] = value / kBase;
  }

  // Multiplies by factor; factor * (kBase - 1) + carry must fit in 64 bits.
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = static_cast<std::uint64_t>(limbs_[i]) * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0 && size_ < kMaxLimbs) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  // The decimal digits without leading zeros ("0" for zero).
  void digits(DigitString& text) const {
    text.clear();
    for (std::size_t i = size_; i-- > 0;) {
      char limb[9];
      std::uint32_t v = limbs_[i];
      for (int k = 8; k >= 0; --k) {
        limb[k] = static_cast<char>('0' + v % 10);
        v /= 10;
      }
      std::size_t from = 0;
      if (i == size_ - 1) {  // the leading limb without its leading zeros
        while (from < 8 && limb[from] == '0') ++from;
      }
      text.append(limb + from, sizeof limb - from);
    }
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  static constexpr std::size_t kMaxLimbs = 16;
  std::array<std::uint32_t, kMaxLimbs> limbs_{};
  std::size_t size_ = 0;
};

// A magnitude written as 0.digits x 10^exponent; digits has no leading zero.
struct DecimalForm {
  DigitString digits;
  std::int64_t exponent = 0;
};

// Adds one unit in the last place of a string of decimal digits. Returns false
// when every digit was a nine (the digits are then all zeros).
bool increment_digits(DigitString& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return true;
    }
    digits[i] = '0';
  }
  return false;
}

// Keeps the first count digits of form, rounding the magnitude up when the first
// dropped digit is 5 or more. A carry out of the leading digit gives the digit 1
// one decimal place higher.
void round_to(DecimalForm& form, std::size_t count) {
  if (form.digits.size() <= count) return;
  const bool up = form.digits[count] >= '5';
  form.digits.shorten(count);
  if (up && !increment_digits(form.digits)) {
    form.digits.assign("1");
    ++form.exponent;
  }
}

constexpr std::size_t kExactDigits = 17;  // significant digits kept of the exact value
constexpr std::int64_t kShownDigits = 7;  // significant digits a field shows at most

// The decimal form of a finite, non-zero magnitude given by its bit pattern
// (sign bit clear): the exact expansion cut to 17 significant digits, rounded on
// the 18th digit, trailing zeros dropped.
DecimalForm decimal_form(std::uint32_t bits) {
  const std::uint32_t biased = (bits >> 23) & 0xFFu;
  std::uint32_t mantissa = bits & 0x7FFFFFu;
  std::int32_t power = 0;  // the value is mantissa * 2^power
  if (biased == 0) {
    power = -149;
  } else {
    mantissa |= 0x800000u;
    power = static_cast<std::int32_t>(biased) - 150;
  }

  BigDecimal number(mantissa);
  std::int64_t decimal_shift = 0;  // the value is number * 10^-decimal_shift
  if (power >= 0) {
    // By 2^power, at most 2^30 at a time.
    for (std::int32_t left = power; left > 0; left -= 30) number.multiply(1u << std::min(left, 30));
  } else {
    // mantissa * 2^-n == mantissa * 5^n / 10^n, by at most 5^13 at a time.
    constexpr std::uint32_t kPowersOf5[] = {1,      5,       25,       125,       625,        3125,      15625,
                                            78125,  390625,  1953125,  9765625,   48828125,   244140625, 1220703125};
    for (std::int32_t left = -power; left > 0; left -= 13) number.multiply(kPowersOf5[std::min(left, 13)]);
    decimal_shift = -power;
  }

  DecimalForm form;
  number.digits(form.digits);
  form.exponent = static_cast<std::int64_t>(form.digits.size()) - decimal_shift;
  round_to(form, kExactDigits);
  while (form.digits.size() > 1 && form.digits.back() == '0') form.digits.pop_back();
  return form;
}

// The field of a not-a-number or an infinity: its name, then points up to the
// width, or the name cut to the width.
void edit_special_value(std::uint32_t bits, std::size_t width, std::string& field) {
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  std::string_view name;
  if (fraction == 0) {
    name = "1#INF";
  } else if (bits == 0xFFC00000u) {
    name = "1#IND";  // what an invalid operation produces
  } else if ((fraction & 0x400000u) != 0) {
    name = "1#QNAN";
  } else {
    name = "1#SNAN";
  }
  const std::string_view shown = name.substr(0, std::min(width, name.size()));
  field.append(shown);
  field.append(width - shown.size(), '.');
}

}  // namespace

void append_integer_field(std::int32_t value, std::int32_t width, std::int32_t min_digits, bool sign_plus,
                          std::string& field) {
  const std::size_t w = non_negative(width);
  // A minimum digit count that was not written (negative) means 1.
  const std::size_t m = min_digits < 0 ? 1 : static_cast<std::size_t>(min_digits);
  const bool negative = value < 0;
  // The magnitude in unsigned arithmetic, so that -2147483648 needs no negation.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (negative) magnitude = 0u - magnitude;

  std::string digits;
  if (magnitude != 0) digits = std::to_string(magnitude);

  char sign = 0;
  if (negative) {
    sign = '-';
  } else if (sign_plus && (!digits.empty() || m > 0)) {
    sign = '+';
  }
  const std::size_t zeros = m > digits.size() ? m - digits.size() : 0;
  const std::size_t length = (sign != 0 ? 1 : 0) + zeros + digits.size();
  if (length > w) {
    fill_asterisks(w, field);
    return;
  }
  field.append(w - length, ' ');
  if (sign != 0) field += sign;
  field.append(zeros, '0');
  field += digits;
}

void append_fixed_field(float value, std::int32_t width, std::int32_t digits, std::int32_t scale, bool sign_plus,
                        std::string& field) {
  const std::size_t w = non_negative(width);
  const std::int64_t d = digits > 0 ? digits : 0;
  const std::uint32_t bits = bit_cast<std::uint32_t>(value);
  const std::uint32_t magnitude_bits = bits & 0x7FFFFFFFu;
  if ((magnitude_bits >> 23) == 0xFFu) {
    edit_special_value(bits, w, field);
    return;
  }

  bool minus = (bits & 0x80000000u) != 0;
  DecimalForm form;
  std::int64_t int_digits = 0;    // digits in front of the point (negative: zeros after it)
  std::int64_t total_digits = 0;  // digit positions in the field
  if (magnitude_bits == 0) {
    // Zero, of either sign, shows as zero without a minus sign whatever the scale.
    form.digits.assign("0");
    minus = false;
    int_digits = 0;
    total_digits = d;
  } else {
    form = decimal_form(magnitude_bits);
    form.exponent += scale;
    int_digits = form.exponent;
    total_digits = form.exponent + d;
  }

  if (int_digits < -d) {
    // Too small to show: the field is a zero.
    form.digits.clear();
    minus = false;
    int_digits = -d;
    total_digits = 0;
  } else {
    const std::int64_t before = form.exponent;
    round_to(form, static_cast<std::size_t>(std::min(total_digits, kShownDigits)));
    if (form.exponent != before) {  // a carry made a new leading digit
      ++int_digits;
      ++total_digits;
    }
    if (form.digits.view().find_first_not_of('0') == std::string_view::npos) minus = false;
  }

  char sign = 0;
  if (minus) {
    sign = '-';
  } else if (sign_plus) {
    sign = '+';
  }
  const bool lone_zero = int_digits == 0 && total_digits == 0;
  const std::int64_t length = (sign != 0 ? 1 : 0) + (lone_zero ? 1 : 0) +
                              std::max<std::int64_t>(int_digits, 0) + 1 + d;
  if (length > static_cast<std::int64_t>(w)) {
    fill_asterisks(w, field);
    return;
  }

  // From here on every count is bounded by the width.
  const std::string_view kept = form.digits.view();
  // Appends count digit positions starting at significant digit from; positions
  // past the kept digits print as 0.
  const auto append_digits = [&](std::size_t from, std::size_t count) {
    const std::size_t available = from < kept.size() ? kept.size() - from : 0;
    const std::size_t taken = std::min(count, available);
    if (taken > 0) field.append(kept.substr(from, taken));
    field.append(count - taken, '0');
  };

  field.append(w - static_cast<std::size_t>(length), ' ');
  if (sign != 0) field += sign;
  if (lone_zero) field += '0';
  const std::size_t fraction = static_cast<std::size_t>(d);
  if (int_digits > 0) {
    const std::size_t whole = static_cast<std::size_t>(int_digits);
    append_digits(0, whole);
    field += '.';
    append_digits(whole, fraction);
  } else {
    // int_digits lies in -d..0 here.
    const std::size_t zeros = static_cast<std::size_t>(-int_digits);
    field += '.';
    field.append(zeros, '0');
    append_digits(0, fraction - zeros);
  }
}

void append_character_field(std::string_view value, std::int32_t width, std::string& field) {
  const std::size_t w = non_negative(width);
  if (w <= value.size()) {
    field.append(value.substr(0, w));
  } else {
    field.append(w - value.size(), ' ');
    field.append(value);
  }
}

void edit_integer_output(std::int32_t value, std::int32_t width, std::int32_t min_digits, bool sign_plus,
                         std::string& field) {
  field.clear();
  append_integer_field(value, width, min_digits, sign_plus, field);
}

void edit_fixed_output(float value, std::int32_t width, std::int32_t digits, std::int32_t scale, bool sign_plus,
                       std::string& field) {
  field.clear();
  append_fixed_field(value, width, digits, scale, sign_plus, field);
}

void edit_character_output(std::string_view value, std::int32_t width, std::string& field) {
  field.clear();
  append_character_field(value, width, field);
}

}  // namespace wlm
