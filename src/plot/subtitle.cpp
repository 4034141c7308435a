/*
 * Words the subtitle from the table's settings and the plot's outcome: subtitle joins, by single
 * spaces, the sources and settings sentences, the bar and coincidence captions, and the notes on
 * rows not drawn and labels left out, skipping empty ones. sentence builds the first two, dropping
 * empty parts, raising an ASCII lower-case first letter and adding a full stop.
 */
#include "plot/subtitle.hpp"

#include <algorithm>

#include "plot/column_names.hpp"
#include "plot/error_bars.hpp"

namespace wlm::plot {
namespace {

// A date limit of 1 or less skips no language, whatever its value.
constexpr std::int64_t kNoDateFilter = 1;

std::string lists_left_out(std::int64_t limit) {
  return "lists dated " + std::to_string(limit) + " or earlier left out";
}

// "20" or "mixed: 20 to 50", after the setting's name.
std::string range_text(const SettingRange& range) {
  return range.low == range.high ? std::to_string(range.low)
                                 : "mixed: " + std::to_string(range.low) + " to " + std::to_string(range.high);
}

// The parts joined by `between`, the first letter made a capital, and a
// full stop after; "" without parts.
std::string sentence(const std::vector<std::string>& parts, const char* between) {
  std::string text;
  for (const std::string& part : parts) {
    if (!part.empty()) text += (text.empty() ? "" : between) + part;
  }
  if (text.empty()) return text;
  // Only a-z is raised; a digit or a non-ASCII first byte stays as it is.
  if (text.front() >= 'a' && text.front() <= 'z') text.front() = static_cast<char>(text.front() - 'a' + 'A');
  return text + ".";
}

// "dataset a", or "3 datasets: a, b and c", or "5 datasets: a, b, c and 2 more".
std::string values_text(const std::optional<ValueList>& values, const char* one, const char* several) {
  // A table whose column holds only empty fields gives count 0, and so no words.
  if (!values || values->count == 0) return "";
  const std::vector<std::string>& first = values->first;
  if (values->count == 1) return std::string(one) + " " + first.front();
  std::string text = std::to_string(values->count) + " " + several + ": ";
  // Count 5 with three kept gives "a, b, c and 2 more"; count 3 joins the last kept one by " and "
  // instead.
  const std::size_t more = values->count - first.size();
  for (std::size_t i = 0; i < first.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == first.size() && more == 0 ? " and " : ", ") + first[i];
  }
  return more == 0 ? text : text + " and " + std::to_string(more) + " more";
}

std::string not_drawn_text(const PlotData& data) {
  const std::vector<RowNotDrawn>& rows = data.not_drawn;
  if (rows.empty()) return "";
  // If every row not drawn lacks the same column, the note names it; otherwise it says "on an
  // axis".
  const bool one_column = std::all_of(rows.begin(), rows.end(),
                                      [&rows](const RowNotDrawn& row) { return row.column == rows.front().column; });
  return std::to_string(rows.size()) + (rows.size() == 1 ? " language" : " languages") + " not drawn: no value " +
         (one_column ? "of " + short_title(rows.front().column) : std::string("on an axis")) +
         " (named on standard error).";
}

std::string labels_text(std::size_t left_out, std::size_t wanted) {
  // With no labels left out there is no note; wanted of 1 makes "label" singular.
  if (left_out == 0) return "";
  return std::to_string(left_out) + " of " + std::to_string(wanted) + (wanted == 1 ? " label" : " labels") +
         " left out where they would overlap (named on standard error).";
}

}  // namespace

std::string date_filter_text(const SettingRange& limits) {
  // Limits below 1 are raised to 1 first, so limits 0 and 1 both read "no date filter"; 1 and 1990
  // give "date filter mixed: none to lists dated 1990 or earlier left out".
  const std::int64_t low = std::max(limits.low, kNoDateFilter);
  const std::int64_t high = std::max(limits.high, kNoDateFilter);
  if (low == high) return high == kNoDateFilter ? "no date filter" : lists_left_out(high);
  // The low end at the floor with the high end above it means some rows filter by date and some do
  // not.
  if (low == kNoDateFilter) return "date filter mixed: none to " + lists_left_out(high);
  return "date filter mixed: lists dated " + std::to_string(low) + " or earlier to " + std::to_string(high) +
         " or earlier left out";
}

std::string sources_text(const Settings& settings) {
  return sentence({values_text(settings.datasets, "dataset", "datasets"),
                   values_text(settings.concept_lists, "concepts", "concept lists")},
                  "; ");
}

std::string settings_text(const Settings& settings) {
  std::vector<std::string> parts;
  if (settings.min_words) parts.push_back("minimum word count " + range_text(*settings.min_words));
  if (settings.date_limit) parts.push_back(date_filter_text(*settings.date_limit));
  if (settings.rows_excluding_loanwords) {
    const std::size_t excluding = *settings.rows_excluding_loanwords;
    const std::size_t rows = settings.rows;
    // With no rows, excluding and rows are both 0 and the first test wins, giving "loanwords
    // excluded".
    parts.push_back(excluding == rows ? "loanwords excluded"
                    : excluding == 0  ? "loanwords counted"
                                      : "loanwords mixed: excluded for " + std::to_string(excluding) + " of " +
                                            std::to_string(rows) + " languages, counted for the rest");
  }
  if (settings.rarefaction_tokens) {
    const SettingRange& tokens = *settings.rarefaction_tokens;
    // Equal limits read "rarefaction to 500 segment tokens", unequal ones "rarefaction mixed: 100
    // to 500 segment tokens".
    parts.push_back(std::string(tokens.low == tokens.high ? "rarefaction to " : "rarefaction ") +
                    range_text(tokens) + " segment tokens");
  }
  return sentence(parts, ", ");
}

std::string subtitle(const PlotData& data, const std::vector<Coincidence>& places, std::size_t labels_left_out,
                     std::size_t labels_wanted) {
  std::string text;
  // The parts keep this order: sources, settings, bars, coincident points, rows not drawn, labels.
  for (const std::string& part :
       {sources_text(data.settings), settings_text(data.settings), bars_caption(data), coincidence_caption(places),
        not_drawn_text(data), labels_text(labels_left_out, labels_wanted)}) {
    if (!part.empty()) text += (text.empty() ? "" : " ") + part;
  }
  return text;
}

}  // namespace wlm::plot
