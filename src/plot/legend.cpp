/*
 * Lays out and writes the two legends beside the plot. The constructor builds the colour rows,
 * only where a colour column is chosen, and the size rows, each set a bold heading followed by
 * entries. It then sums the rows' heights and takes the widest text. write emits the same rows top
 * to bottom with the same row_height, so both must stay in step for the measured size to hold.
 * Size swatches take the point scale's radius for each reference NW, matching the plotted points.
 */
#include "plot/legend.hpp"

#include <algorithm>
#include <cmath>

#include "plot/number_text.hpp"
#include "plot/plot_limits.hpp"
#include "plot/text_fit.hpp"
#include "plot/xml_text.hpp"

namespace wlm::plot {
namespace {

constexpr double kFont = 11;
constexpr double kRowHeight = 17;
constexpr double kBetweenLegends = 18;
constexpr double kSwatchRadius = 5;
constexpr double kTextGap = 8;  // between a swatch and its text

// A value of the table cut to the legend's length, ending in an ellipsis
// when cut.
std::string cut_name(const std::string& value) { return cut_to_characters(value, kLegendNameCharacters); }

// The other group shows how many values it gathers, and an empty value names the column, as "(no
// family)". Every entry ends with its count of languages, for example "(no family) (3)".
std::string group_text(const ColorGroup& group, const std::string& column) {
  std::string name;
  if (group.other) {
    name = "other: " + std::to_string(group.values) + " values";
  } else if (group.value.empty()) {
    name = "(no " + column + ")";
  } else {
    name = cut_name(group.value);
  }
  return name + " (" + std::to_string(group.count) + ")";
}

// A row is at least 17 high, or its swatch's diameter plus 6 when that is more: a radius of 8
// gives 22.
double row_height(double radius) { return std::max(kRowHeight, 2 * radius + 6); }

}  // namespace

// front() needs at least one language, and select_columns throws rather than return none. With a
// low of 10 and a high of 11, the middle rounds to 11, which is not below the high, so the counts
// are {10, 11}. Equal low and high give one count.
std::vector<double> reference_counts(const PlotData& data) {
  double low = data.languages.front().nw;
  double high = low;
  for (const Language& language : data.languages) {
    low = std::min(low, language.nw);
    high = std::max(high, language.nw);
  }
  std::vector<double> counts{low};
  const double middle = std::round((low + high) / 2);
  if (middle > low && middle < high) counts.push_back(middle);
  if (high > low) counts.push_back(high);
  return counts;
}

Legends::Legends(const PlotData& data, const Coloring& coloring, const PointScale& scale) {
  if (!data.color_column.empty()) {
    color_rows_.push_back({cut_name(data.color_column), "", 0, "class=\"legend-title\""});
    for (const ColorGroup& group : coloring.groups) {
      color_rows_.push_back({group_text(group, data.color_column), group.color, kSwatchRadius,
                             "class=\"legend-entry\" data-group=\"" + xml_text(group.value) + "\" data-count=\"" +
                                 std::to_string(group.count) + "\" data-other=\"" + (group.other ? "1" : "0") +
                                 "\" data-color=\"" + group.color + "\""});
    }
  }
  size_rows_.push_back({"Point area: NW", "", 0, "class=\"legend-title\""});
  for (const double nw : reference_counts(data)) {
    const std::string count = fixed(nw, 0);
    size_rows_.push_back({count, std::string(kSingleColor), scale.radius(nw),
                          "class=\"legend-size\" data-nw=\"" + count + "\" data-r=\"" +
                              coordinate(scale.radius(nw)) + "\""});
  }
  // The swatch column is as wide as the largest swatch, size swatches included, so every entry's
  // text starts at the same x. Headings have no colour and start at the left edge.
  swatch_radius_ = kSwatchRadius;
  for (const Row& row : size_rows_) swatch_radius_ = std::max(swatch_radius_, row.radius);
  const double swatch_column = 2 * swatch_radius_ + kTextGap;
  for (const std::vector<Row>* rows : {&color_rows_, &size_rows_}) {
    for (const Row& row : *rows) {
      const double text_left = row.color.empty() ? 0 : swatch_column;
      width_ = std::max(width_, text_left + shown_width(row.text, kFont));
      height_ += row_height(row.radius);
    }
  }
  // The gap is counted only when there is a colour legend, matching the gap write adds after it.
  if (!color_rows_.empty()) height_ += kBetweenLegends;
}

void Legends::write(std::string& out, double left, double top) const {
  const double swatch_x = left + swatch_radius_;
  const double text_x = left + 2 * swatch_radius_ + kTextGap;
  double y = top;
  const auto write_rows = [&](const std::vector<Row>& rows, const char* kind) {
    out += std::string("<g class=\"legend ") + kind + "\" font-size=\"" + coordinate(kFont) + "\" fill=\"#1a1a1a\">\n";
    for (const Row& row : rows) {
      const double height = row_height(row.radius);
      const double middle = y + height / 2;
      // The baseline sits 0.35 of the font size below the row's middle, so the text looks centred
      // on the swatch.
      const std::string baseline = coordinate(middle + kFont * 0.35);
      if (row.color.empty()) {
        out += "<text " + row.data + " x=\"" + coordinate(left) + "\" y=\"" + baseline + "\" font-weight=\"bold\">" +
               xml_text(row.text) + "</text>\n";
      } else {
        out += "<g " + row.data + "><circle cx=\"" + coordinate(swatch_x) + "\" cy=\"" + coordinate(middle) +
               "\" r=\"" + coordinate(row.radius) + "\" fill=\"" + row.color +
               "\" fill-opacity=\"0.8\" stroke=\"#333333\" stroke-width=\"0.6\"/><text x=\"" + coordinate(text_x) +
               "\" y=\"" + baseline + "\">" + xml_text(row.text) + "</text></g>\n";
      }
      y += height;
    }
    out += "</g>\n";
  };
  if (!color_rows_.empty()) {
    write_rows(color_rows_, "colors");
    y += kBetweenLegends;
  }
  write_rows(size_rows_, "sizes");
}

}  // namespace wlm::plot
