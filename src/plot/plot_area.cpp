/*
 * Draws what sits in and around the plot area. statistics gathers r and, when a fit is asked for,
 * a least-squares line from the languages' values, and corner_text words them. corner_box picks
 * the inset corner that covers the fewest points and marks, so the layout's point positions must
 * be filled before it is called. write_axes, write_fit_line and write_corner append SVG to out,
 * mapping values to drawing coordinates through the layout's axes.
 */
#include "plot/plot_area.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "plot/column_names.hpp"
#include "plot/number_text.hpp"
#include "plot/text_fit.hpp"
#include "plot/xml_text.hpp"

namespace wlm::plot {
namespace {

constexpr double kTickFont = 11;
constexpr double kAxisTitleFont = 13;
constexpr double kCornerFont = 13;
constexpr double kCornerPadding = 8;  // between the corner box's edge and its text
constexpr double kCornerHeight = 24;
constexpr double kTickLength = 5;

// "y = a + b × x" with the columns' short names and a minus sign where b is
// negative.
std::string equation_text(const PlotData& data, const LineFit& fit) {
  const std::string slope = significant(std::fabs(fit.slope));
  // A slope that shows as zero at six decimals, such as -1e-9 shown as "0.000000", gets a plus, so
  // the text never reads minus zero.
  const bool falling = fit.slope < 0 && slope.find_first_not_of("0.") != std::string::npos;
  return short_title(data.y_column) + " = " + significant(fit.intercept) + (falling ? " \xE2\x88\x92 " : " + ") +
         slope + " \xC3\x97 " + short_title(data.x_column);
}

}  // namespace

Statistics statistics(const PlotData& data, bool fit) {
  std::vector<double> xs, ys;
  xs.reserve(data.languages.size());
  ys.reserve(data.languages.size());
  for (const Language& language : data.languages) {
    xs.push_back(language.x);
    ys.push_back(language.y);
  }
  // r is computed in every case, the line only when a fit is asked for.
  return {pearson(xs, ys), fit ? least_squares(xs, ys) : std::nullopt};
}

std::string corner_text(const PlotData& data, const Statistics& s, bool fit) {
  const std::string n = std::to_string(data.languages.size());
  std::string text = s.r ? "r = " + fixed(*s.r, 2) + ", n = " + n : "r not defined, n = " + n;
  if (fit) {
    text += s.fit ? "; " + equation_text(data, *s.fit)
                  : "; no fitted line: " + short_title(data.x_column) + " has one value only";
  }
  return text;
}

Box corner_box(const Layout& l, const std::string& text, const std::vector<Box>& marks) {
  constexpr double kInset = 8;
  // The width is capped at the area's width less both insets, so the box stays inside the area.
  // Longer text is cut when written.
  const double width = std::min(shown_width(text, kCornerFont) + 2 * kCornerPadding, l.area.right - l.area.left - 2 * kInset);
  const double height = kCornerHeight;
  const Box& a = l.area;
  const std::array<Box, 4> corners{
      Box{a.left + kInset, a.top + kInset, a.left + kInset + width, a.top + kInset + height},
      Box{a.right - kInset - width, a.top + kInset, a.right - kInset, a.top + kInset + height},
      Box{a.right - kInset - width, a.bottom - kInset - height, a.right - kInset, a.bottom - kInset},
      Box{a.left + kInset, a.bottom - kInset - height, a.left + kInset + width, a.bottom - kInset}};
  std::size_t best = 0;
  // Starting above any possible count makes the first corner win at least once. Ties keep the
  // earlier corner, in the order top left, top right, bottom right, bottom left.
  std::size_t best_covered = l.px.size() + marks.size() + 1;
  for (std::size_t c = 0; c < corners.size(); ++c) {
    std::size_t covered = 0;
    for (std::size_t i = 0; i < l.px.size(); ++i) {
      // Each point counts as its bounding square.
      const Box point{l.px[i] - l.radius[i], l.py[i] - l.radius[i], l.px[i] + l.radius[i], l.py[i] + l.radius[i]};
      if (overlaps(point, corners[c])) ++covered;
    }
    for (const Box& mark : marks) covered += overlaps(mark, corners[c]);
    if (covered < best_covered) {
      best = c;
      best_covered = covered;
    }
  }
  return corners[best];
}

void write_axes(std::string& out, const PlotData& data, const Layout& l) {
  const Box& a = l.area;
  out += "<g class=\"axes\" font-size=\"" + coordinate(kTickFont) + "\" fill=\"#333333\">\n";
  // Each x tick draws a grid line across the area, a tick mark below the bottom edge, and its
  // label 19 below that edge.
  for (const double value : l.x_axis.ticks) {
    const std::string x = coordinate(l.x_at(value));
    const std::string label = fixed(value, l.x_axis.decimals);
    out += "<line class=\"grid\" x1=\"" + x + "\" y1=\"" + coordinate(a.top) + "\" x2=\"" + x + "\" y2=\"" +
           coordinate(a.bottom) + "\" stroke=\"#e4e4e4\" stroke-width=\"1\"/>\n";
    out += "<line class=\"tick x\" data-value=\"" + label + "\" x1=\"" + x + "\" y1=\"" + coordinate(a.bottom) +
           "\" x2=\"" + x + "\" y2=\"" + coordinate(a.bottom + kTickLength) + "\" stroke=\"#333333\"/>\n";
    out += "<text class=\"tick-label x\" x=\"" + x + "\" y=\"" + coordinate(a.bottom + 19) +
           "\" text-anchor=\"middle\">" + label + "</text>\n";
  }
  for (const double value : l.y_axis.ticks) {
    const double at = l.y_at(value);
    const std::string y = coordinate(at);
    const std::string label = fixed(value, l.y_axis.decimals);
    out += "<line class=\"grid\" x1=\"" + coordinate(a.left) + "\" y1=\"" + y + "\" x2=\"" + coordinate(a.right) +
           "\" y2=\"" + y + "\" stroke=\"#e4e4e4\" stroke-width=\"1\"/>\n";
    out += "<line class=\"tick y\" data-value=\"" + label + "\" x1=\"" + coordinate(a.left - kTickLength) +
           "\" y1=\"" + y + "\" x2=\"" + coordinate(a.left) + "\" y2=\"" + y + "\" stroke=\"#333333\"/>\n";
    // The label's baseline, 4 below the tick, centres the text on the tick line.
    out += "<text class=\"tick-label y\" x=\"" + coordinate(a.left - 8) + "\" y=\"" + coordinate(at + 4) +
           "\" text-anchor=\"end\">" + label + "</text>\n";
  }
  out += "<rect class=\"frame\" x=\"" + coordinate(a.left) + "\" y=\"" + coordinate(a.top) + "\" width=\"" +
         coordinate(a.right - a.left) + "\" height=\"" + coordinate(a.bottom - a.top) +
         "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
  const std::string x_title = cut_to_width(axis_title(data.x_column), a.right - a.left, kAxisTitleFont);
  out += "<text class=\"axis-title x\" x=\"" + coordinate((a.left + a.right) / 2) + "\" y=\"" +
         coordinate(a.bottom + 46) + "\" text-anchor=\"middle\" font-size=\"" + coordinate(kAxisTitleFont) + "\">" +
         xml_text(x_title) + "</text>\n";
  // The title is turned upright, so it is cut to the area's height rather than its width.
  const std::string y_title = cut_to_width(axis_title(data.y_column), a.bottom - a.top, kAxisTitleFont);
  const std::string mid = coordinate((a.top + a.bottom) / 2);
  // Rotating by -90 about (24, mid) makes the title read bottom to top, centred on the area's
  // height.
  out += "<text class=\"axis-title y\" x=\"24\" y=\"" + mid + "\" text-anchor=\"middle\" font-size=\"" +
         coordinate(kAxisTitleFont) + "\" transform=\"rotate(-90 24 " + mid + ")\">" + xml_text(y_title) +
         "</text>\n";
  out += "</g>\n";
}

void write_fit_line(std::string& out, const Layout& l, const LineFit& fit) {
  double x0 = l.x_axis.low;
  double x1 = l.x_axis.high;
  // The line is clipped to the area by narrowing x to where the fitted y stays within the y axis.
  // With intercept 0, slope 2 and both axes 0 to 10, at_low is 0 and at_high is 5, so the line
  // runs from x 0 to 5.
  if (fit.slope != 0) {
    const double at_low = (l.y_axis.low - fit.intercept) / fit.slope;
    const double at_high = (l.y_axis.high - fit.intercept) / fit.slope;
    x0 = std::max(x0, std::min(at_low, at_high));
    x1 = std::min(x1, std::max(at_low, at_high));
  } else if (fit.intercept < l.y_axis.low || fit.intercept > l.y_axis.high) {
    return;
  }
  // An empty range means the line misses the area, so nothing is written.
  if (!(x0 < x1)) return;
  // The clamp keeps rounding in the clipping from pushing an end past the y axis limits.
  const auto y_of = [&](double x) { return std::clamp(fit.intercept + fit.slope * x, l.y_axis.low, l.y_axis.high); };
  out += "<line class=\"fit\" data-intercept=\"" + significant(fit.intercept) + "\" data-slope=\"" +
         significant(fit.slope) + "\" x1=\"" + coordinate(l.x_at(x0)) + "\" y1=\"" + coordinate(l.y_at(y_of(x0))) +
         "\" x2=\"" + coordinate(l.x_at(x1)) + "\" y2=\"" + coordinate(l.y_at(y_of(x1))) +
         "\" stroke=\"#333333\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
}

void write_corner(std::string& out, const Box& at, const std::string& text) {
  out += "<g class=\"correlation\">\n<rect x=\"" + coordinate(at.left) + "\" y=\"" + coordinate(at.top) +
         "\" width=\"" + coordinate(at.right - at.left) + "\" height=\"" + coordinate(at.bottom - at.top) +
         "\" rx=\"3\" fill=\"#ffffff\" fill-opacity=\"0.92\" stroke=\"#999999\" stroke-width=\"0.8\"/>\n"
         "<text x=\"" + coordinate(at.left + kCornerPadding) + "\" y=\"" + coordinate(at.bottom - 7.5) +
         "\" font-size=\"" + coordinate(kCornerFont) + "\" fill=\"#1a1a1a\">" +
         xml_text(cut_to_width(text, at.right - at.left - 2 * kCornerPadding, kCornerFont)) + "</text>\n</g>\n";
}

}  // namespace wlm::plot
