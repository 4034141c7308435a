// What the table says of the runs behind it, over every row, so that a
// table of several runs joined end to end is described truly: the
// datasets and concept lists where the table names them, and the runs'
// settings where it holds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/table.hpp"

namespace wlm::plot {

// The smallest and largest value of a whole-number setting over all rows.
struct SettingRange {
  std::int64_t low = 0;
  std::int64_t high = 0;
};

// The distinct values of a column, empty ones passed over: the first few
// in table order, each cut to the length of a legend entry, and how many
// there are in all.
struct ValueList {
  std::vector<std::string> first;
  std::size_t count = 0;
};

// A column the table lacks gives nothing.
struct Settings {
  std::size_t rows = 0;
  std::optional<SettingRange> min_words;
  std::optional<SettingRange> date_limit;
  std::optional<std::size_t> rows_excluding_loanwords;  // of all rows
  std::optional<SettingRange> rarefaction_tokens;
  std::optional<ValueList> datasets;  // each with its version, where the table gives one
  std::optional<ValueList> concept_lists;
};

// Throws text::InputError naming the row for a setting that is not a whole
// number and a loanword switch other than 0 or 1.
Settings run_settings(const Table& table);

}  // namespace wlm::plot
