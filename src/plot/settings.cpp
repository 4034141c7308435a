/*
 * Describes a table's runs over every row: run_settings scans each known column, widening
 * whole-number ranges, counting rows with the loanword switch on, and gathering distinct dataset
 * and concept values through DistinctValues, which keeps the first few shortened names and counts
 * them all. A column the table lacks leaves its field unset.
 */
#include "plot/settings.hpp"

#include <algorithm>
#include <set>
#include <string_view>

#include "plot/plot_limits.hpp"
#include "plot/table_fields.hpp"
#include "plot/text_fit.hpp"

namespace wlm::plot {
namespace {

void widen(std::optional<SettingRange>& range, std::int64_t value) {
  // The first value opens the range and later ones stretch it, so rows 20, 50, 30 give 20 to 50.
  if (!range) {
    range = SettingRange{value, value};
  } else {
    range->low = std::min(range->low, value);
    range->high = std::max(range->high, value);
  }
}

// Collects a column's distinct values as the rows come.
class DistinctValues {
 public:
  void add(const std::string& value) {
    // Empty and repeated values return before counting, so count is of distinct non-empty values,
    // and only the first kNamedSources are kept.
    if (value.empty() || !seen_.insert(value).second) return;
    if (list_.first.size() < kNamedSources) list_.first.push_back(cut_to_characters(value, kLegendNameCharacters));
    ++list_.count;
  }
  ValueList list() const { return list_; }

 private:
  std::set<std::string> seen_;
  ValueList list_;
};

void whole_number_range(const Table& table, std::string_view name, std::optional<SettingRange>& range) {
  const auto column = find_column(table, name);
  if (!column) return;
  for (std::size_t row = 0; row < table.rows.size(); ++row) widen(range, whole_number_field(table, row, *column));
}

std::optional<std::size_t> rows_excluding_loanwords(const Table& table) {
  const auto column = find_column(table, "loanwords_excluded");
  if (!column) return std::nullopt;
  std::size_t excluding = 0;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::string& flag = table.rows[row][*column];
    // Any other field, the empty one included, throws with that row's line, so a bad switch stops
    // the plot.
    if (flag != "0" && flag != "1") {
      throw text::InputError("column \"loanwords_excluded\" holds " + shown_field(flag) + ", which is not 0 or 1",
                             table.row_lines[row]);
    }
    excluding += flag == "1";
  }
  return excluding;
}

// A text column's distinct values; with a second column, each value with
// the second's in parentheses where it has one.
ValueList distinct_values(const Table& table, std::size_t column, std::optional<std::size_t> detail) {
  DistinctValues values;
  for (const std::vector<std::string>& fields : table.rows) {
    const std::string& value = fields[column];
    // A dataset "a" with version "v1" becomes "a (v1)"; without a version it stays "a", which
    // counts as a separate value.
    if (detail && !value.empty() && !fields[*detail].empty()) {
      values.add(value + " (" + fields[*detail] + ")");
    } else {
      values.add(value);
    }
  }
  return values.list();
}

}  // namespace

Settings run_settings(const Table& table) {
  Settings settings;
  settings.rows = table.rows.size();
  whole_number_range(table, "min_words", settings.min_words);
  whole_number_range(table, "date_limit", settings.date_limit);
  settings.rows_excluding_loanwords = rows_excluding_loanwords(table);
  whole_number_range(table, "rarefaction_tokens", settings.rarefaction_tokens);
  // The version column is looked up only when a dataset column exists.
  if (const auto dataset = find_column(table, "dataset")) {
    settings.datasets = distinct_values(table, *dataset, find_column(table, "dataset_version"));
  }
  if (const auto concepts = find_column(table, "concepts")) {
    settings.concept_lists = distinct_values(table, *concepts, std::nullopt);
  }
  return settings;
}

}  // namespace wlm::plot
