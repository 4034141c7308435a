// The languages to plot, taken from the table by column name: two numeric
// columns for the axes, NW for the size of each point, the ISO code and the
// name for the labels, and the run's parameters where the table holds them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/table.hpp"

namespace wlm::plot {

struct Language {
  std::string iso;
  std::string name;
  double x = 0;
  double y = 0;
  double nw = 0;
  std::string x_text;  // the fields as the table writes them
  std::string y_text;
  std::string nw_text;
};

struct RunParameters {
  std::string min_words;
  std::string date_limit;
  bool loanwords_excluded = false;
};

struct PlotData {
  std::string x_column;
  std::string y_column;
  std::vector<Language> languages;
  std::optional<RunParameters> parameters;  // when the table has all three columns
};

// Throws TableError naming the header line for a missing column or a table
// without rows, and the row's line for a field that is not a number.
PlotData select_columns(const Table& table, const std::string& x_column, const std::string& y_column);

// A plain decimal number: optional minus, digits, optional point and digits,
// within the plot's magnitude limit. Anything else gives nothing.
std::optional<double> parse_number(std::string_view field);

// The axis title for a column: the report's columns are spelled out.
std::string column_title(std::string_view column);

}  // namespace wlm::plot
