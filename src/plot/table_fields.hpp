// The table's fields as the plot reads them: columns found by name, numbers,
// counts and whole numbers, each fault a text::InputError naming the line of
// the row (or the header) at fault and the field as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/table.hpp"

namespace wlm::plot {

// A plain decimal number: optional minus, digits, optional point and digits,
// within the plot's magnitude limit. Anything else gives nothing.
std::optional<double> parse_number(std::string_view field);

// A field or a column's name as a message shows it: quoted, cut to a
// readable length, control characters and bytes that are no part of a
// character shown as \xNN (text::escaped).
std::string shown_field(std::string_view field);

std::optional<std::size_t> find_column(const Table& table, std::string_view name);

// Finds columns by name and, once every name is asked for, fails naming
// all the missing ones together with the columns the header has.
class ColumnFinder {
 public:
  explicit ColumnFinder(const Table& table) : table_(table) {}
  // The column's index; 0 for a missing one, which `check` then names,
  // with what it is needed for where that is not plain.
  std::size_t required(std::string_view name, const std::string& needed_for = "");
  // Throws text::InputError for the header line when a required column is missing.
  void check() const;

 private:
  const Table& table_;
  std::vector<std::string> missing_names_;
  std::vector<std::string> missing_;  // as the message names them
};

// A plotted value: a number; an empty field gives nothing where
// `empty_allowed`, and fails otherwise, as anything else that is no number.
std::optional<double> number_field(const Table& table, std::size_t row, std::size_t column,
                                   bool empty_allowed = false);

// The spread behind an error bar: a number of 0 or more, or nothing for an
// empty field.
std::optional<double> spread_field(const Table& table, std::size_t row, std::size_t column);

// A count: a whole number of 0 or more.
double count_field(const Table& table, std::size_t row, std::size_t column);

// A setting: a whole number that fits 64 bits.
std::int64_t whole_number_field(const Table& table, std::size_t row, std::size_t column);

}  // namespace wlm::plot
