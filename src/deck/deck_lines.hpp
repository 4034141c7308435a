// The deck's own lines: which columns hold what, and the layout each is read
// under, side by side; the layouts are held to the columns at compile time.
// Also how a line is told to be a word line (its meaning number), how much
// of a name line is the name, and which line ends the run. The run, the check
// and wlmeasure-cldf read these rules from here; it needs nothing but the
// standard library and limits.hpp, so the companion programs include it as
// it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "limits.hpp"

namespace wlm {

// The columns of a field, counted from 1.
struct Columns {
  int first = 0;
  int last = 0;
  constexpr int width() const { return last - first + 1; }
  constexpr bool operator==(const Columns&) const = default;
};

// The parameter line: four whole numbers, each right-aligned in six columns
// (the synonym field, the minimum word count, the date limit, the loanword
// switch); columns 25 onward are not read.
inline constexpr std::string_view kParameterLineLayout = "(12I6)";
inline constexpr int kParameterFields = 4;
inline constexpr int kParameterFieldWidth = 6;
constexpr Columns parameter_field(int k) {  // k from 0
  return {k * kParameterFieldWidth + 1, (k + 1) * kParameterFieldWidth};
}

// The lines read into the line buffer (the meaning-list format's line, the
// separator, name and word lines): columns 1-400, one character each.
inline constexpr std::string_view kLineLayout = "(400A1)";

// An alphabet line: the symbol in column 1; the rest is not read. A blank
// there ends the alphabet.
inline constexpr std::string_view kAlphabetLineLayout = "(A1,I4)";
inline constexpr int kSymbolColumn = 1;
constexpr bool ends_the_alphabet(unsigned char symbol) { return symbol == ' '; }

// The data line: class, population (or a date, negative) and ISO code; the
// columns between them and after the ISO code are not read.
inline constexpr std::string_view kDataLineLayout = "(I2,16X,F12.0,9X,A3)";
inline constexpr Columns kClassField{1, 2};
inline constexpr Columns kPopulationField{19, 30};
inline constexpr Columns kIsoCodeField{40, 42};

// A word line: the meaning number is made of the leading digits of columns
// 1-3; a fourth digit is not read. A line whose meaning number is above 0 is
// a word line, every other line a name line.
inline constexpr int kMeaningNumberDigits = 3;

constexpr bool is_decimal_digit(unsigned char c) { return c >= '0' && c <= '9'; }

struct MeaningNumber {
  std::int32_t value = 0;
  int digits = 0;  // the columns it takes, 0 to 3
};

// The meaning number of a line given by its first three columns.
constexpr MeaningNumber read_meaning_number(const unsigned char* columns) {
  MeaningNumber n;
  while (n.digits < kMeaningNumberDigits && is_decimal_digit(columns[n.digits])) {
    n.value = 10 * n.value + (columns[n.digits] - '0');
    ++n.digits;
  }
  return n;
}

// A name line: the language name runs from column 1 up to, not including,
// the first left brace, TAB or blank, and is cut after 50 bytes. A comment
// goes after the left brace.
inline constexpr unsigned char kNameComment = '{';
constexpr bool ends_language_name(unsigned char c) { return c == kNameComment || c == '\t' || c == ' '; }

// The length of the name a name line gives, from its first 50 columns.
constexpr int language_name_length(const unsigned char* columns) {
  int length = 0;
  while (length < kLanguageNameLength && !ends_language_name(columns[length])) ++length;
  return length;
}

// A name line whose column 1 is blank (an empty line among them) ends the run.
constexpr bool ends_the_run(unsigned char column_1) { return column_1 == ' '; }

namespace layout_reading {

// Reads the subset of the notation that the layouts above use (I, A, F with
// widths, X, repeat counts), so that a compile-time check holds each layout
// to the columns stated beside it.
constexpr int number_at(std::string_view text, std::size_t& i) {
  int n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') n = 10 * n + (text[i++] - '0');
  return n;
}

// The columns of data field k (from 0) of a layout, or {0, 0} when it has
// fewer fields.
constexpr Columns field_columns(std::string_view layout, int k) {
  int column = 1;
  int field = 0;
  for (std::size_t i = 1; i < layout.size() && layout[i] != ')';) {
    if (layout[i] == ',') {
      ++i;
      continue;
    }
    const int count = layout[i] >= '0' && layout[i] <= '9' ? number_at(layout, i) : 1;
    const char descriptor = layout[i++];
    if (descriptor == 'X') {
      column += count;
      continue;
    }
    const int width = number_at(layout, i);
    if (i < layout.size() && layout[i] == '.') {
      ++i;
      number_at(layout, i);
    }
    for (int r = 0; r < count; ++r, ++field, column += width) {
      if (field == k) return {column, column + width - 1};
    }
  }
  return {};
}

constexpr bool parameter_fields_agree() {
  for (int k = 0; k < kParameterFields; ++k) {
    if (field_columns(kParameterLineLayout, k) != parameter_field(k)) return false;
  }
  return true;
}

}  // namespace layout_reading

static_assert(layout_reading::parameter_fields_agree());
static_assert(layout_reading::field_columns(kLineLayout, 0) == Columns{1, 1} &&
              layout_reading::field_columns(kLineLayout, kLineColumns - 1) == Columns{kLineColumns, kLineColumns} &&
              layout_reading::field_columns(kLineLayout, kLineColumns) == Columns{});
static_assert(layout_reading::field_columns(kAlphabetLineLayout, 0) == Columns{kSymbolColumn, kSymbolColumn});
static_assert(layout_reading::field_columns(kDataLineLayout, 0) == kClassField &&
              layout_reading::field_columns(kDataLineLayout, 1) == kPopulationField &&
              layout_reading::field_columns(kDataLineLayout, 2) == kIsoCodeField &&
              kIsoCodeField.width() == kIsoCodeLength);

}  // namespace wlm
