/*
 * Looks a column up by name in the table of columns and answers with its titles, its spread, the
 * column that spread comes from, and whether it may be empty. A column the table lacks gets its
 * own name as its title, no spread, and counts as one that may be empty.
 */
#include "plot/column_names.hpp"

namespace wlm::plot {
namespace {

// A title the table leaves empty also falls back to the column's own name.
std::string named(std::string_view column, std::string_view name) {
  return std::string(name.empty() ? column : name);
}

}  // namespace

std::string axis_title(std::string_view column) {
  const columns::Column* known = columns::find_column(column);
  return named(column, known != nullptr ? known->title : std::string_view());
}

std::string short_title(std::string_view column) {
  const columns::Column* known = columns::find_column(column);
  return named(column, known != nullptr ? known->short_title : std::string_view());
}

columns::Spread spread_of(std::string_view column) {
  const columns::Column* known = columns::find_column(column);
  return known != nullptr ? known->spread : columns::Spread::None;
}

std::string_view spread_column_of(std::string_view column) {
  const columns::Column* known = columns::find_column(column);
  return known != nullptr ? known->spread_column : std::string_view();
}

bool may_be_empty(std::string_view column) {
  const columns::Column* known = columns::find_column(column);
  return known == nullptr || known->may_be_empty;
}

}  // namespace wlm::plot
