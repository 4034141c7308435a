// The languages to plot, taken from the table by column name: two numeric
// columns for the axes, NW for the size of each point, the ISO code and the
// name for the labels, optionally a column whose values colour the points,
// and the run's settings where the table holds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/table.hpp"

namespace wlm::plot {

struct Language {
  std::string iso;
  std::string name;
  std::string group;  // the value of the colour column; empty without one
  double x = 0;
  double y = 0;
  double nw = 0;
  std::string x_text;  // the fields as the table writes them
  std::string y_text;
  std::string nw_text;
  long line = 0;  // the table line the row begins on
};

// The smallest and largest value of a whole-number setting over all rows.
struct SettingRange {
  std::int64_t low = 0;
  std::int64_t high = 0;
};

// The run's settings as the rows give them; a column the table lacks gives
// nothing.
struct Settings {
  std::optional<SettingRange> min_words;
  std::optional<SettingRange> date_limit;
  std::optional<std::size_t> rows_excluding_loanwords;  // of all rows
};

struct PlotData {
  std::string x_column;
  std::string y_column;
  std::string color_column;  // empty: one colour for all points
  std::vector<Language> languages;
  Settings settings;
};

// Throws text::InputError naming the header line for a missing column or a table
// without rows, and the row's line for a field that is not a number.
PlotData select_columns(const Table& table, const std::string& x_column, const std::string& y_column,
                        const std::string& color_column = "");

// A plain decimal number: optional minus, digits, optional point and digits,
// within the plot's magnitude limit. Anything else gives nothing.
std::optional<double> parse_number(std::string_view field);

// The axis title for a column: the report's columns are spelled out.
std::string column_title(std::string_view column);

// A name as the plot shows it: the deck's `_` for a blank becomes a blank.
std::string shown_name(std::string_view name);

}  // namespace wlm::plot
