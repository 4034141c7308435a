#include "plot/languages.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "plot/plot_limits.hpp"
#include "portable/float_chars.hpp"
#include "text/message_text.hpp"

namespace wlm::plot {
namespace {

using text::InputError;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    if (!is_digit(c)) return false;
  }
  return true;
}

bool is_integer(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  return all_digits(s);
}

// A field as a message shows it: quoted, cut to a readable length, control
// characters and bytes that are no part of a character shown as \xNN.
std::string shown(std::string_view field) {
  std::string out = "\"" + text::escaped(field.substr(0, kShownFieldBytes));
  if (field.size() > kShownFieldBytes) out += "...";
  return out + "\"";
}

struct Columns {
  std::size_t iso, language, x, y, nw;
  std::optional<std::size_t> color, min_words, date_limit, loanwords;
};

std::optional<std::size_t> find_column(const Table& table, std::string_view name) {
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    if (table.header[i] == name) return i;
  }
  return std::nullopt;
}

Columns find_columns(const Table& table, const std::string& x_column, const std::string& y_column,
                     const std::string& color_column) {
  std::string missing;
  const auto required = [&](const std::string& name) -> std::size_t {
    const auto at = find_column(table, name);
    if (at) return *at;
    if (missing.find(shown(name)) == std::string::npos) missing += (missing.empty() ? "" : ", ") + shown(name);
    return 0;
  };
  Columns c{required("iso"), required("language"), required(x_column), required(y_column), required("nw"),
            std::nullopt, find_column(table, "min_words"), find_column(table, "date_limit"),
            find_column(table, "loanwords_excluded")};
  if (!color_column.empty()) c.color = required(color_column);
  if (!missing.empty()) throw InputError("the header has no column " + missing, table.header_line);
  return c;
}

// A field that is not what its column holds.
InputError field_error(const Table& table, std::size_t row, std::size_t column, const char* expected) {
  return InputError("column " + shown(table.header[column]) + " holds " + shown(table.rows[row][column]) +
                        ", which is not " + expected,
                    table.row_lines[row]);
}

double number_field(const Table& table, std::size_t row, std::size_t column) {
  const auto value = parse_number(table.rows[row][column]);
  if (!value) throw field_error(table, row, column, "a number (such as 4.447 or 24)");
  return *value;
}

double count_field(const Table& table, std::size_t row, std::size_t column) {
  const std::string& field = table.rows[row][column];
  const auto value = parse_number(field);
  if (!all_digits(field) || !value) throw field_error(table, row, column, "a count (a whole number of 0 or more)");
  return *value;
}

std::int64_t whole_number_field(const Table& table, std::size_t row, std::size_t column) {
  const std::string& field = table.rows[row][column];
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (!is_integer(field) || error != std::errc() || end != field.data() + field.size()) {
    throw field_error(table, row, column, "a whole number");
  }
  return value;
}

void widen(std::optional<SettingRange>& range, std::int64_t value) {
  if (!range) {
    range = SettingRange{value, value};
  } else {
    range->low = std::min(range->low, value);
    range->high = std::max(range->high, value);
  }
}

// The settings over every row, so that a table of several runs joined
// together is described truly.
Settings run_settings(const Table& table, const Columns& c) {
  Settings settings;
  if (c.loanwords) settings.rows_excluding_loanwords = 0;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    if (c.min_words) widen(settings.min_words, whole_number_field(table, row, *c.min_words));
    if (c.date_limit) widen(settings.date_limit, whole_number_field(table, row, *c.date_limit));
    if (c.loanwords) {
      const std::string& flag = table.rows[row][*c.loanwords];
      if (flag != "0" && flag != "1") {
        throw field_error(table, row, *c.loanwords, "0 or 1");
      }
      *settings.rows_excluding_loanwords += flag == "1";
    }
  }
  return settings;
}

}  // namespace

std::optional<double> parse_number(std::string_view field) {
  std::string_view digits = field;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  if (!all_digits(digits.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !all_digits(digits.substr(point + 1))) return std::nullopt;
  double value = 0;
  const auto [end, error] = decimal_from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  if (!(std::fabs(value) <= kMaxMagnitude)) return std::nullopt;
  return value;
}

std::string column_title(std::string_view column) {
  if (column == "mwl") return "MWL (mean segments per entry)";
  if (column == "sr") return "SR (distinct segments)";
  if (column == "nw") return "NW (counted entries)";
  if (column == "sr_at_min") return "SR at the minimum word count (expected distinct segments)";
  return std::string(column);
}

std::string shown_name(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (c == '_') c = ' ';
  }
  return shown;
}

PlotData select_columns(const Table& table, const std::string& x_column, const std::string& y_column,
                        const std::string& color_column) {
  const Columns c = find_columns(table, x_column, y_column, color_column);
  if (table.rows.empty()) {
    throw InputError("the table has a header but no rows: no language to plot", table.header_line);
  }
  PlotData data{x_column, y_column, color_column, {}, run_settings(table, c)};
  data.languages.reserve(table.rows.size());
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::vector<std::string>& fields = table.rows[row];
    Language language;
    language.iso = fields[c.iso];
    language.name = fields[c.language];
    if (c.color) language.group = fields[*c.color];
    language.x = number_field(table, row, c.x);
    language.y = number_field(table, row, c.y);
    language.nw = count_field(table, row, c.nw);
    language.x_text = fields[c.x];
    language.y_text = fields[c.y];
    language.nw_text = fields[c.nw];
    language.line = table.row_lines[row];
    data.languages.push_back(std::move(language));
  }
  return data;
}

}  // namespace wlm::plot
