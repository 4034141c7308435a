// The languages to plot, taken from the table by column name: two numeric
// columns for the axes, with the spread behind each axis's error bars where
// they are asked for, NW for the size of each point, the ISO code and the
// name, the column that labels the points, optionally a column whose values
// colour them, and what the table says of the runs behind it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/settings.hpp"
#include "plot/table.hpp"
#include "report/table_columns.hpp"

namespace wlm::plot {

// The columns the plot is asked to draw.
struct ColumnChoice {
  std::string x = "mwl";
  std::string y = "sr";
  std::string label = "language";
  std::string color;     // empty: one colour for all points
  bool x_bars = false;   // error bars along an axis, where its column has a spread
  bool y_bars = false;
};

struct Language {
  std::string iso;
  std::string name;
  std::string label;  // what its label shows
  std::string group;  // the value of the colour column; empty without one
  double x = 0;
  double y = 0;
  double nw = 0;
  // Half the length of its error bar on each axis; nothing where no bar is
  // drawn (none asked for, or an empty spread).
  std::optional<double> x_error;
  std::optional<double> y_error;
  std::string x_text;  // the fields as the table writes them
  std::string y_text;
  std::string nw_text;
  long line = 0;  // the table line the row begins on
};

// A row that has no point: a plotted column is empty there.
struct RowNotDrawn {
  std::string name;
  std::string column;  // the first plotted column empty in the row
  long line = 0;
};

struct PlotData {
  std::string x_column;
  std::string y_column;
  std::string color_column;  // empty: one colour for all points
  columns::Spread x_bars = columns::Spread::None;  // what the bars on each axis stand for
  columns::Spread y_bars = columns::Spread::None;
  std::vector<Language> languages;
  std::vector<RowNotDrawn> not_drawn;
  Settings settings;
};

// Throws text::InputError naming the header line for a missing column (also
// the spread column of an axis with bars) or a table without rows, and the
// row's line for a field that does not hold what its column must. A row
// whose plotted column is empty, where that column may be empty, has no
// point; a table without any row to draw is a fault of its header line.
PlotData select_columns(const Table& table, const ColumnChoice& choice);

// A name as the plot shows it: the deck's `_` for a blank becomes a blank.
std::string shown_name(std::string_view name);

}  // namespace wlm::plot
