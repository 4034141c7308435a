// How the plot names a column: looked up in the one table of the columns
// the programs write, so that an axis, the title, the equation and the
// caption name a column as the tables' documentation does. A column that
// table does not hold (one named with wlmeasure-cldf --with) is named by
// its own name.
#pragma once

#include <string>
#include <string_view>

#include "report/table_columns.hpp"

namespace wlm::plot {

// The axis title: "MWL (mean segments per entry)".
std::string axis_title(std::string_view column);

// The column named within a line of text: "MWL".
std::string short_title(std::string_view column);

// What a bar around a value of the column stands for; Spread::None for a
// column without one.
columns::Spread spread_of(std::string_view column);

// The column the bar's length comes from; "" for a column without a spread.
std::string_view spread_column_of(std::string_view column);

// A column the table of columns says may be left empty (a measure that is
// undefined for some languages); a column it does not hold may be too.
bool may_be_empty(std::string_view column);

}  // namespace wlm::plot
