/*
 * Splits the languages into colour groups by their value in the colour column and gives each group
 * a colour from the palette, or the grey of one shared "other" group; group_of then maps each
 * language, in table order, to its group.
 */
#include "plot/groups.hpp"

#include <algorithm>
#include <map>

namespace wlm::plot {
namespace {

constexpr std::string_view kOtherColor = "#999999";

}  // namespace

Coloring color_groups(const PlotData& data) {
  Coloring coloring;
  const std::size_t n = data.languages.size();
  if (data.color_column.empty()) {
    coloring.groups.push_back({"", std::string(kSingleColor), n, 1, false});
    coloring.group_of.assign(n, 0);
    return coloring;
  }
  std::map<std::string_view, std::size_t> counts;
  for (const Language& language : data.languages) ++counts[language.group];
  // The map hands its values over in sorted order, so the stable sort keeps groups of one size in
  // that order; the empty value, first in the map, is moved behind the others of its size.
  std::vector<std::pair<std::string_view, std::size_t>> by_size(counts.begin(), counts.end());
  // Largest first; groups of one size in the order of their values, the
  // rows without a value after them.
  std::stable_sort(by_size.begin(), by_size.end(), [](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    return !a.first.empty() && b.first.empty();
  });

  std::map<std::string_view, std::size_t> index_of;
  for (std::size_t i = 0; i < by_size.size(); ++i) {
    const auto& [value, count] = by_size[i];
    // Only the first kPalette.size() groups get a colour of their own; every later one folds into
    // a single "other" group, made when the first such group comes. With nine values, seven groups
    // are coloured, and "other" holds two values and the rows of both.
    if (i < kPalette.size()) {
      index_of[value] = coloring.groups.size();
      coloring.groups.push_back({std::string(value), std::string(kPalette[i]), count, 1, false});
    } else {
      if (!coloring.groups.back().other) coloring.groups.push_back({"", std::string(kOtherColor), 0, 0, true});
      index_of[value] = coloring.groups.size() - 1;
      coloring.groups.back().count += count;
      ++coloring.groups.back().values;
    }
  }
  coloring.group_of.reserve(n);
  // at() finds every language's value, since the groups were built from those same values.
  for (const Language& language : data.languages) coloring.group_of.push_back(index_of.at(language.group));
  return coloring;
}

}  // namespace wlm::plot
