/*
 * Turns the fields of a Table into column indices and numbers, and each bad field into a
 * text::InputError that quotes it through shown_field and gives its row's line from row_lines, or
 * header_line for a missing column. parse_number checks the plain decimal shape itself before
 * decimal_from_chars reads the text, so an exponent, a plus sign or a blank never passes.
 * ColumnFinder gathers the missing names over calls to required and throws for all of them at once
 * from check, so no index it returned may be used before check has run.
 */
#include "plot/table_fields.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "plot/plot_limits.hpp"
#include "portable/float_chars.hpp"
#include "text/message_text.hpp"

namespace wlm::plot {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!is_digit(c)) return false;
  }
  return true;
}

bool is_integer(std::string_view s) {
  // A lone "-" leaves an empty rest, which all_digits refuses.
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return all_digits(s);
}

// Needs row within rows and column within header; read_table gives every row as many fields as the
// header.
[[noreturn]] void fail_field(const Table& table, std::size_t row, std::size_t column, const std::string& what) {
  throw text::InputError("column " + shown_field(table.header[column]) + " holds " +
                             shown_field(table.rows[row][column]) + ", which is " + what,
                         table.row_lines[row]);
}

}  // namespace

std::optional<double> parse_number(std::string_view field) {
  std::string_view digits = field;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  // With no point, substr(0, npos) takes the whole rest. Digits are needed on both sides of a
  // point, so ".5" and "5." fail, while "-4.447" splits into "4" and "447" and passes.
  if (!all_digits(digits.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !all_digits(digits.substr(point + 1))) return std::nullopt;
  double value = 0;
  const auto [end, error] = decimal_from_chars(field.data(), field.data() + field.size(), value);
  // A non-zero number that rounds to zero comes back as result_out_of_range and so gives nothing.
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  // Written negated so that a NaN would fail as well.
  if (!(std::fabs(value) <= kMaxMagnitude)) return std::nullopt;
  return value;
}

std::string shown_field(std::string_view field) {
  // The cut counts bytes, so a character it splits shows as \xNN bytes through text::escaped.
  std::string out = "\"" + text::escaped(field.substr(0, kShownFieldBytes));
  if (field.size() > kShownFieldBytes) out += "...";
  return out + "\"";
}

std::optional<std::size_t> find_column(const Table& table, std::string_view name) {
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    if (table.header[i] == name) return i;
  }
  return std::nullopt;
}

std::size_t ColumnFinder::required(std::string_view name, const std::string& needed_for) {
  const auto at = find_column(table_, name);
  if (at) return *at;
  // A name asked for twice is named once in the message.
  if (std::find(missing_names_.begin(), missing_names_.end(), name) == missing_names_.end()) {
    missing_names_.emplace_back(name);
    missing_.push_back(shown_field(name) + (needed_for.empty() ? "" : " (" + needed_for + ")"));
  }
  // 0 lets the caller go on asking, so that check can name every missing column together.
  return 0;
}

void ColumnFinder::check() const {
  if (missing_.empty()) return;
  std::string text = "the header has no column ";
  for (std::size_t i = 0; i < missing_.size(); ++i) text += (i == 0 ? "" : ", ") + missing_[i];
  const std::vector<std::string>& header = table_.header;
  text += "; its columns are ";
  // With 12 columns and a limit of 10, the message lists 10 and ends "and 2 more".
  const std::size_t listed = std::min(header.size(), kListedColumns);
  for (std::size_t i = 0; i < listed; ++i) text += (i == 0 ? "" : ", ") + shown_field(header[i]);
  if (header.size() > listed) text += " and " + std::to_string(header.size() - listed) + " more";
  throw text::InputError(text, table_.header_line);
}

std::optional<double> number_field(const Table& table, std::size_t row, std::size_t column, bool empty_allowed) {
  const std::string& field = table.rows[row][column];
  // Only a field that is wholly empty is let through; a blank is still no number.
  if (field.empty() && empty_allowed) return std::nullopt;
  const auto value = parse_number(field);
  if (!value) fail_field(table, row, column, "not a number (such as 4.447 or 24)");
  return value;
}

std::optional<double> spread_field(const Table& table, std::size_t row, std::size_t column) {
  const std::string& field = table.rows[row][column];
  if (field.empty()) return std::nullopt;
  const auto value = parse_number(field);
  // "-0" reads as negative zero, which is not below 0, so it passes as a spread.
  if (!value || *value < 0) {
    fail_field(table, row, column, "not a spread (a number of 0 or more, or empty)");
  }
  return value;
}

double count_field(const Table& table, std::size_t row, std::size_t column) {
  const std::string& field = table.rows[row][column];
  const auto value = parse_number(field);
  // all_digits refuses "-3", "2.0" and "", and parse_number still holds the count within the
  // magnitude limit.
  if (!all_digits(field) || !value) fail_field(table, row, column, "not a count (a whole number of 0 or more)");
  return *value;
}

std::int64_t whole_number_field(const Table& table, std::size_t row, std::size_t column) {
  const std::string& field = table.rows[row][column];
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars would take "-5" but not "+5"; is_integer refuses a leading blank; a number beyond
  // 64 bits comes back as result_out_of_range.
  if (!is_integer(field) || error != std::errc() || end != field.data() + field.size()) {
    fail_field(table, row, column, "not a whole number");
  }
  return value;
}

}  // namespace wlm::plot
