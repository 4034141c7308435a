/*
 * Builds the plot's data from a parsed table. find_columns looks up every needed column through
 * one ColumnFinder, the spread columns behind asked-for error bars included, and calls check once
 * all lookups are made. select_columns then walks the rows, keeping each row with numbers in both
 * plotted columns as a Language and recording every other row as not drawn. An error bar's half
 * length comes from the axis's spread column, divided by the root of the row's NW where that
 * spread is not a deviation.
 */
#include "plot/languages.hpp"

#include <cmath>

#include "plot/column_names.hpp"
#include "plot/table_fields.hpp"

namespace wlm::plot {
namespace {

// Where an axis's error bars come from; nothing without bars.
struct BarSource {
  columns::Spread spread = columns::Spread::None;
  std::size_t column = 0;
};

struct Columns {
  std::size_t iso, language, label, x, y, nw;
  std::optional<std::size_t> color;
  BarSource x_bars, y_bars;
};

// Without bars asked for, or where the column has no spread kind, this returns the default source,
// and error_of later yields no bar. Otherwise the spread column is required, and the reason is
// given to the finder.
BarSource bar_source(ColumnFinder& finder, const std::string& column, bool asked) {
  const columns::Spread spread = asked ? spread_of(column) : columns::Spread::None;
  if (spread == columns::Spread::None) return {};
  return {spread, finder.required(spread_column_of(column), "the spread of " + shown_field(column) +
                                                                " for --error-bars")};
}

Columns find_columns(const Table& table, const ColumnChoice& choice) {
  ColumnFinder finder(table);
  // The initialisers follow the order of Columns' members: iso, language, label, x, y and nw, then
  // no colour and two empty bar sources, which are set below.
  Columns c{finder.required("iso"), finder.required("language"), finder.required(choice.label, "for --label"),
            finder.required(choice.x), finder.required(choice.y), finder.required("nw"), std::nullopt, {}, {}};
  if (!choice.color.empty()) c.color = finder.required(choice.color);
  c.x_bars = bar_source(finder, choice.x, choice.x_bars);
  c.y_bars = bar_source(finder, choice.y, choice.y_bars);
  // Every lookup, the spread columns included, is made before this check.
  finder.check();
  return c;
}

// The label shows the label column's value, or the name where that is
// empty; the name shows the deck's `_` as blanks.
std::string label_of(const std::vector<std::string>& fields, const Columns& c) {
  const std::string& value = fields[c.label];
  // Where the label column is the language column itself, the name is shown with blanks, so
  // "Old_Norse" becomes "Old Norse". Any other label column's value is shown as written unless it
  // is empty.
  return c.label == c.language || value.empty() ? shown_name(fields[c.language]) : value;
}

// Half the bar's length: the standard error of a mean is its standard
// deviation over the root of the number of values it is the mean of.
std::optional<double> error_of(const Table& table, std::size_t row, const BarSource& source, double nw) {
  if (source.spread == columns::Spread::None) return std::nullopt;
  const std::optional<double> spread = spread_field(table, row, source.column);
  // A deviation is the half length as it stands. Only the other spread kinds go on to be divided:
  // a spread of 2 with an NW of 16 gives 0.5.
  if (!spread || source.spread == columns::Spread::Deviation) return spread;
  // An NW that is zero, negative or NaN leaves no bar rather than dividing by a zero or undefined
  // root.
  if (!(nw > 0)) return std::nullopt;
  return *spread / std::sqrt(nw);
}

}  // namespace

std::string shown_name(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (c == '_') c = ' ';
  }
  return shown;
}

PlotData select_columns(const Table& table, const ColumnChoice& choice) {
  const Columns c = find_columns(table, choice);
  if (table.rows.empty()) {
    throw text::InputError("the table has a header but no rows: no language to plot", table.header_line);
  }
  // In PlotData's member order: the column names, the two bar kinds, empty languages and
  // not_drawn, and then the settings.
  PlotData data{choice.x, choice.y, choice.color, c.x_bars.spread, c.y_bars.spread, {}, {}, run_settings(table)};
  data.languages.reserve(table.rows.size());
  const bool x_may_be_empty = may_be_empty(choice.x);
  const bool y_may_be_empty = may_be_empty(choice.y);
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::vector<std::string>& fields = table.rows[row];
    const std::optional<double> x = number_field(table, row, c.x, x_may_be_empty);
    const std::optional<double> y = number_field(table, row, c.y, y_may_be_empty);
    const double nw = count_field(table, row, c.nw);
    if (!x || !y) {
      // The column named is x's wherever x is empty, so a row empty in both columns names x.
      data.not_drawn.push_back({shown_name(fields[c.language]), !x ? choice.x : choice.y, table.row_lines[row]});
      continue;
    }
    Language language;
    language.iso = fields[c.iso];
    language.name = fields[c.language];
    language.label = label_of(fields, c);
    if (c.color) language.group = fields[*c.color];
    language.x = *x;
    language.y = *y;
    language.nw = nw;
    language.x_error = error_of(table, row, c.x_bars, nw);
    language.y_error = error_of(table, row, c.y_bars, nw);
    language.x_text = fields[c.x];
    language.y_text = fields[c.y];
    language.nw_text = fields[c.nw];
    language.line = table.row_lines[row];
    data.languages.push_back(std::move(language));
  }
  // The table may have rows that are all skipped; that is reported against the header line.
  if (data.languages.empty()) {
    throw text::InputError("no row has values in both plotted columns " + shown_field(choice.x) + " and " +
                               shown_field(choice.y) + ": no language to plot",
                           table.header_line);
  }
  return data;
}

}  // namespace wlm::plot
