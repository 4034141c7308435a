#include "plot/subtitle.hpp"

#include <algorithm>

namespace wlm::plot {
namespace {

// A date limit of 1 or less skips no language, whatever its value.
constexpr std::int64_t kNoDateFilter = 1;

std::string lists_left_out(std::int64_t limit) {
  return "lists dated " + std::to_string(limit) + " or earlier left out";
}

}  // namespace

std::string date_filter_text(const SettingRange& limits) {
  const std::int64_t low = std::max(limits.low, kNoDateFilter);
  const std::int64_t high = std::max(limits.high, kNoDateFilter);
  if (low == high) return high == kNoDateFilter ? "no date filter" : lists_left_out(high);
  if (low == kNoDateFilter) return "date filter mixed: none to " + lists_left_out(high);
  return "date filter mixed: lists dated " + std::to_string(low) + " or earlier to " + std::to_string(high) +
         " or earlier left out";
}

std::string settings_text(const Settings& settings, std::size_t rows) {
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (settings.min_words) {
    const SettingRange& m = *settings.min_words;
    add(m.low == m.high ? "minimum word count " + std::to_string(m.low)
                        : "minimum word count mixed: " + std::to_string(m.low) + " to " + std::to_string(m.high));
  }
  if (settings.date_limit) add(date_filter_text(*settings.date_limit));
  if (settings.rows_excluding_loanwords) {
    const std::size_t excluding = *settings.rows_excluding_loanwords;
    add(excluding == rows ? "loanwords excluded"
        : excluding == 0  ? "loanwords counted"
                          : "loanwords mixed: excluded for " + std::to_string(excluding) + " of " +
                                std::to_string(rows) + " languages, counted for the rest");
  }
  if (text.empty()) return text;
  text.front() = static_cast<char>(text.front() - 'a' + 'A');
  return text + ".";
}

std::string subtitle(const PlotData& data, std::size_t labels_left_out, std::size_t labels_wanted) {
  std::string text = settings_text(data.settings, data.languages.size());
  if (labels_left_out > 0) {
    text += (text.empty() ? "" : " ") + std::to_string(labels_left_out) + " of " + std::to_string(labels_wanted) +
            (labels_wanted == 1 ? " label" : " labels") +
            " left out where they would overlap (named on standard error).";
  }
  return text;
}

}  // namespace wlm::plot
