#include "plot/svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

#include "plot/groups.hpp"
#include "plot/labels.hpp"
#include "plot/legend.hpp"
#include "plot/number_text.hpp"
#include "plot/correlation.hpp"
#include "plot/point_size.hpp"
#include "plot/subtitle.hpp"
#include "plot/text_fit.hpp"
#include "plot/ticks.hpp"
#include "plot/xml_text.hpp"

namespace wlm::plot {
namespace {

// The plot area's size in SVG user units; the page grows around it to hold
// the titles, the tick labels and the legends.
constexpr double kAreaWidth = 852;
constexpr double kAreaHeight = 532;
constexpr double kMinAreaLeft = 84;
constexpr double kYTitleRoom = 40;  // left of the y tick labels, for the rotated axis title
constexpr double kMargin = 16;      // between anything drawn and the page's edge
constexpr double kLegendGap = 28;   // between the plot area and the legends
constexpr double kBelowArea = 72;   // the x tick labels and the axis title

constexpr double kTitleBaseline = 30;
constexpr double kTitleFont = 18;
constexpr double kSubtitleBaseline = 54;
constexpr double kSubtitleFont = 12;
constexpr double kSubtitleLine = 16;
constexpr double kTickFont = 11;
constexpr double kAxisTitleFont = 13;
constexpr double kCornerFont = 13;
constexpr double kTickLength = 5;

std::string short_name(const std::string& column) {
  if (column == "mwl" || column == "sr" || column == "nw") {
    std::string upper = column;
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    return upper;
  }
  if (column == "sr_at_min") return "SR at the minimum word count";
  return column;
}

// The indices 0 .. n-1, those with the larger key first, ties in table order.
template <typename Key>
std::vector<std::size_t> largest_first(std::size_t n, Key key) {
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) { return key(a) > key(b); });
  return order;
}

double map(double value, double low, double high, double from, double to) {
  return from + (value - low) / (high - low) * (to - from);
}

struct Layout {
  double width = 0;
  double height = 0;
  Box area;
  std::size_t subtitle_lines = 0;
  double legend_left = 0;
  Axis x_axis;
  Axis y_axis;
  std::vector<double> px, py, radius;
  double label_font = 11;

  double x_at(double value) const { return map(value, x_axis.low, x_axis.high, area.left, area.right); }
  double y_at(double value) const { return map(value, y_axis.low, y_axis.high, area.bottom, area.top); }
};

// Everything that does not depend on where the plot area's top ends up.
struct Frame {
  Axis x_axis;
  Axis y_axis;
  PointScale scale;
  double area_left = kMinAreaLeft;
  double width = 0;
  double legend_height = 0;
};

Frame frame_for(const PlotData& data, const PointScale& scale, const Legends& legends) {
  Frame f;
  f.scale = scale;
  const auto [x_min, x_max] = std::minmax_element(data.languages.begin(), data.languages.end(),
                                                  [](const Language& a, const Language& b) { return a.x < b.x; });
  const auto [y_min, y_max] = std::minmax_element(data.languages.begin(), data.languages.end(),
                                                  [](const Language& a, const Language& b) { return a.y < b.y; });
  f.x_axis = nice_axis(x_min->x, x_max->x);
  f.y_axis = nice_axis(y_min->y, y_max->y);
  double widest_tick = 0;
  for (const double value : f.y_axis.ticks) {
    widest_tick = std::max(widest_tick, shown_width(fixed(value, f.y_axis.decimals), kTickFont));
  }
  f.area_left = std::max(kMinAreaLeft, kYTitleRoom + widest_tick + 8);
  f.width = f.area_left + kAreaWidth + kLegendGap + legends.width() + kMargin;
  f.legend_height = legends.height();
  return f;
}

Layout lay_out(const PlotData& data, const Frame& f, std::size_t subtitle_lines) {
  Layout l;
  l.x_axis = f.x_axis;
  l.y_axis = f.y_axis;
  l.subtitle_lines = subtitle_lines;
  const double top = subtitle_lines == 0
                         ? kTitleBaseline + 22
                         : kSubtitleBaseline + kSubtitleLine * static_cast<double>(subtitle_lines - 1) + 22;
  l.area = Box{f.area_left, top, f.area_left + kAreaWidth, top + kAreaHeight};
  l.legend_left = l.area.right + kLegendGap;
  // Whole units, so that the page ends on a pixel's edge.
  l.width = std::ceil(f.width);
  l.height = std::ceil(std::max(l.area.bottom + kBelowArea, l.area.top + f.legend_height + kMargin));

  const double n = static_cast<double>(data.languages.size());
  l.label_font = n <= 60 ? 12 : n <= 200 ? 10 : 8;
  l.px.reserve(data.languages.size());
  for (const Language& language : data.languages) {
    l.px.push_back(l.x_at(language.x));
    l.py.push_back(l.y_at(language.y));
    l.radius.push_back(f.scale.radius(language.nw));
  }
  return l;
}

// The corner of the plot area that covers the fewest points, for the box
// with the correlation.
Box corner_box(const Layout& l, double width, double height) {
  constexpr double kInset = 8;
  const Box& a = l.area;
  const std::array<Box, 4> corners{
      Box{a.left + kInset, a.top + kInset, a.left + kInset + width, a.top + kInset + height},
      Box{a.right - kInset - width, a.top + kInset, a.right - kInset, a.top + kInset + height},
      Box{a.right - kInset - width, a.bottom - kInset - height, a.right - kInset, a.bottom - kInset},
      Box{a.left + kInset, a.bottom - kInset - height, a.left + kInset + width, a.bottom - kInset}};
  std::size_t best = 0;
  std::size_t best_covered = l.px.size() + 1;
  for (std::size_t c = 0; c < corners.size(); ++c) {
    std::size_t covered = 0;
    for (std::size_t i = 0; i < l.px.size(); ++i) {
      const Box point{l.px[i] - l.radius[i], l.py[i] - l.radius[i], l.px[i] + l.radius[i], l.py[i] + l.radius[i]};
      if (overlaps(point, corners[c])) ++covered;
    }
    if (covered < best_covered) {
      best = c;
      best_covered = covered;
    }
  }
  return corners[best];
}

struct Statistics {
  std::optional<double> r;
  std::optional<LineFit> fit;
};

Statistics statistics(const PlotData& data, bool fit) {
  std::vector<double> xs, ys;
  xs.reserve(data.languages.size());
  ys.reserve(data.languages.size());
  for (const Language& language : data.languages) {
    xs.push_back(language.x);
    ys.push_back(language.y);
  }
  return {pearson(xs, ys), fit ? least_squares(xs, ys) : std::nullopt};
}

// "y = a + b × x" with the columns' short names and a minus sign where b is
// negative.
std::string equation_text(const PlotData& data, const LineFit& fit) {
  const std::string slope = significant(std::fabs(fit.slope));
  const bool falling = fit.slope < 0 && slope.find_first_not_of("0.") != std::string::npos;
  return short_name(data.y_column) + " = " + significant(fit.intercept) + (falling ? " \xE2\x88\x92 " : " + ") +
         slope + " \xC3\x97 " + short_name(data.x_column);
}

std::string corner_text(const PlotData& data, const Statistics& s, bool fit) {
  const std::string n = std::to_string(data.languages.size());
  std::string text = s.r ? "r = " + fixed(*s.r, 2) + ", n = " + n : "r not defined, n = " + n;
  if (fit) {
    text += s.fit ? "; " + equation_text(data, *s.fit)
                  : "; no fitted line: " + short_name(data.x_column) + " has one value only";
  }
  return text;
}

void write_axes(std::string& out, const PlotData& data, const Layout& l) {
  const Box& a = l.area;
  out += "<g class=\"axes\" font-size=\"" + coordinate(kTickFont) + "\" fill=\"#333333\">\n";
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
    out += "<text class=\"tick-label y\" x=\"" + coordinate(a.left - 8) + "\" y=\"" + coordinate(at + 4) +
           "\" text-anchor=\"end\">" + label + "</text>\n";
  }
  out += "<rect class=\"frame\" x=\"" + coordinate(a.left) + "\" y=\"" + coordinate(a.top) + "\" width=\"" +
         coordinate(a.right - a.left) + "\" height=\"" + coordinate(a.bottom - a.top) +
         "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
  const std::string x_title = cut_to_width(column_title(data.x_column), a.right - a.left, kAxisTitleFont);
  out += "<text class=\"axis-title x\" x=\"" + coordinate((a.left + a.right) / 2) + "\" y=\"" +
         coordinate(a.bottom + 46) + "\" text-anchor=\"middle\" font-size=\"" + coordinate(kAxisTitleFont) + "\">" +
         xml_text(x_title) + "</text>\n";
  const std::string y_title = cut_to_width(column_title(data.y_column), a.bottom - a.top, kAxisTitleFont);
  const std::string mid = coordinate((a.top + a.bottom) / 2);
  out += "<text class=\"axis-title y\" x=\"24\" y=\"" + mid + "\" text-anchor=\"middle\" font-size=\"" +
         coordinate(kAxisTitleFont) + "\" transform=\"rotate(-90 24 " + mid + ")\">" + xml_text(y_title) +
         "</text>\n";
  out += "</g>\n";
}

// The fitted line where it crosses the plot area.
void write_fit_line(std::string& out, const Layout& l, const LineFit& fit) {
  double x0 = l.x_axis.low;
  double x1 = l.x_axis.high;
  if (fit.slope != 0) {
    const double at_low = (l.y_axis.low - fit.intercept) / fit.slope;
    const double at_high = (l.y_axis.high - fit.intercept) / fit.slope;
    x0 = std::max(x0, std::min(at_low, at_high));
    x1 = std::min(x1, std::max(at_low, at_high));
  } else if (fit.intercept < l.y_axis.low || fit.intercept > l.y_axis.high) {
    return;
  }
  if (!(x0 < x1)) return;
  const auto y_of = [&](double x) { return std::clamp(fit.intercept + fit.slope * x, l.y_axis.low, l.y_axis.high); };
  out += "<line class=\"fit\" data-intercept=\"" + significant(fit.intercept) + "\" data-slope=\"" +
         significant(fit.slope) + "\" x1=\"" + coordinate(l.x_at(x0)) + "\" y1=\"" + coordinate(l.y_at(y_of(x0))) +
         "\" x2=\"" + coordinate(l.x_at(x1)) + "\" y2=\"" + coordinate(l.y_at(y_of(x1))) +
         "\" stroke=\"#333333\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
}

std::string point_tooltip(const PlotData& data, const Language& language) {
  std::string text = shown_name(language.name) + " (" + language.iso + "): " + short_name(data.x_column) + " " +
                     language.x_text + ", " + short_name(data.y_column) + " " + language.y_text;
  if (data.x_column != "nw" && data.y_column != "nw") text += ", NW " + language.nw_text;
  if (!data.color_column.empty()) text += ", " + data.color_column + " " + language.group;
  return xml_text(text);
}

void write_points(std::string& out, const PlotData& data, const Layout& l, const Coloring& coloring) {
  const bool crowded = data.languages.size() > 100;
  out += "<g class=\"points\" fill-opacity=\"" + std::string(crowded ? "0.6" : "0.8") +
         "\" stroke=\"#333333\" stroke-width=\"0.6\">\n";
  // Larger points first, so that no small point hides beneath a large one.
  const auto order = largest_first(data.languages.size(), [&l](std::size_t i) { return l.radius[i]; });
  for (const std::size_t i : order) {
    const Language& language = data.languages[i];
    const ColorGroup& group = coloring.groups[coloring.group_of[i]];
    out += "<circle class=\"point\" data-iso=\"" + xml_text(language.iso) + "\" data-language=\"" +
           xml_text(language.name) + "\" data-x=\"" + xml_text(language.x_text) + "\" data-y=\"" +
           xml_text(language.y_text) + "\" data-nw=\"" + xml_text(language.nw_text) + "\"";
    if (!data.color_column.empty()) out += " data-group=\"" + xml_text(language.group) + "\"";
    out += " cx=\"" + coordinate(l.px[i]) + "\" cy=\"" + coordinate(l.py[i]) + "\" r=\"" + coordinate(l.radius[i]) +
           "\" fill=\"" + group.color + "\"><title>" + point_tooltip(data, language) + "</title></circle>\n";
  }
  out += "</g>\n";
}

struct LabelPlan {
  std::vector<std::size_t> labelled;           // languages with a label to show, in the order they are placed
  std::vector<std::string> texts;              // for each of them
  std::vector<std::optional<Box>> boxes;       // where each went, or nothing
  std::size_t left_out = 0;
};

// Places the labels. The points farthest from the middle of the plot get
// their labels first: the outliers are the languages a reader looks for,
// and crowds are near the middle. Distances are compared by their squares,
// each step rounded as IEEE arithmetic rounds it, so that every build (and
// every C library's std::hypot) puts them in the same order.
LabelPlan place(const PlotData& data, const Layout& l, LabelText label, const Box& reserved) {
  const double mid_x = (l.area.left + l.area.right) / 2;
  const double mid_y = (l.area.top + l.area.bottom) / 2;
  const auto distance = [&](std::size_t i) {
    const double dx = l.px[i] - mid_x;
    const double dy = l.py[i] - mid_y;
    return dx * dx + dy * dy;
  };
  LabelPlan plan;
  std::vector<LabelRequest> requests;
  for (const std::size_t i : largest_first(data.languages.size(), distance)) {
    std::string text = label_text(data.languages[i], label);
    if (text.empty()) continue;
    const double width = shown_width(text, l.label_font);
    requests.push_back({l.px[i], l.py[i], l.radius[i], width, l.label_font * 1.2});
    plan.labelled.push_back(i);
    plan.texts.push_back(std::move(text));
  }
  plan.boxes = place_labels(requests, l.area, {reserved});
  for (const auto& box : plan.boxes) plan.left_out += !box.has_value();
  return plan;
}

void write_labels(std::string& out, const PlotData& data, const Layout& l, const LabelPlan& plan) {
  out += "<g class=\"labels\" font-size=\"" + coordinate(l.label_font) + "\" fill=\"#1a1a1a\">\n";
  for (std::size_t k = 0; k < plan.labelled.size(); ++k) {
    if (!plan.boxes[k]) continue;
    const Box& box = *plan.boxes[k];
    out += "<text class=\"label\" data-iso=\"" + xml_text(data.languages[plan.labelled[k]].iso) + "\" x=\"" +
           coordinate(box.left) + "\" y=\"" + coordinate(box.top + l.label_font * 0.9) + "\">" +
           xml_text(plan.texts[k]) + "</text>\n";
  }
  out += "</g>\n";
}

}  // namespace

std::string label_text(const Language& language, LabelText label) {
  if (label == LabelText::kIso && !language.iso.empty()) return language.iso;
  return shown_name(language.name);
}

Plot render_svg(const PlotData& data, const PlotOptions& options) {
  const Coloring coloring = color_groups(data);
  const PointScale scale = point_scale(data);
  const Legends legends(data, coloring, scale);
  const Frame frame = frame_for(data, scale, legends);
  const Statistics stats = statistics(data, options.fit);
  const std::string corner = corner_text(data, stats, options.fit);

  // The subtitle's lines set where the plot area begins; which labels fit
  // does not depend on it, as everything in the area moves with it. The
  // area is laid out for the subtitle without labels left out, and again
  // for the longest count of them should any be.
  const auto lay_out_all = [&](std::size_t lines, Layout& l, Box& corner_at, LabelPlan& plan) {
    l = lay_out(data, frame, lines);
    const double corner_width = std::min(shown_width(corner, kCornerFont) + 16, kAreaWidth - 16);
    corner_at = corner_box(l, corner_width, 24);
    plan = place(data, l, options.label, corner_at);
  };
  Layout l;
  Box corner_at;
  LabelPlan plan;
  const double subtitle_width = frame.width - frame.area_left - kMargin;
  const std::size_t wanted = data.languages.size();
  const std::size_t lines = wrap_to_width(subtitle(data, 0, wanted), subtitle_width, kSubtitleFont).size();
  lay_out_all(lines, l, corner_at, plan);
  if (plan.left_out > 0) {
    const std::size_t longest = wrap_to_width(subtitle(data, wanted, wanted), subtitle_width, kSubtitleFont).size();
    if (longest != lines) lay_out_all(longest, l, corner_at, plan);
  }

  const std::size_t n = data.languages.size();
  const std::string title = cut_to_width(short_name(data.y_column) + " against " + short_name(data.x_column) +
                                             " for " + std::to_string(n) + (n == 1 ? " language" : " languages"),
                                         subtitle_width, kTitleFont);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + coordinate(l.width) +
         "\" height=\"" + coordinate(l.height) + "\" viewBox=\"0 0 " + coordinate(l.width) + " " +
         coordinate(l.height) + "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
  out += "<title>" + xml_text(title) + "</title>\n";
  out += "<rect class=\"background\" width=\"" + coordinate(l.width) + "\" height=\"" + coordinate(l.height) +
         "\" fill=\"#ffffff\"/>\n";
  out += "<text class=\"title\" x=\"" + coordinate(l.area.left) + "\" y=\"" + coordinate(kTitleBaseline) +
         "\" font-size=\"" + coordinate(kTitleFont) + "\" font-weight=\"bold\" fill=\"#1a1a1a\">" + xml_text(title) +
         "</text>\n";
  const std::vector<std::string> sub =
      wrap_to_width(subtitle(data, plan.left_out, plan.labelled.size()), subtitle_width, kSubtitleFont);
  for (std::size_t k = 0; k < sub.size(); ++k) {
    out += "<text class=\"subtitle\" x=\"" + coordinate(l.area.left) + "\" y=\"" +
           coordinate(kSubtitleBaseline + kSubtitleLine * static_cast<double>(k)) + "\" font-size=\"" +
           coordinate(kSubtitleFont) + "\" fill=\"#555555\">" + xml_text(sub[k]) + "</text>\n";
  }
  out += "<g class=\"plot-area\" data-left=\"" + coordinate(l.area.left) + "\" data-right=\"" +
         coordinate(l.area.right) + "\" data-top=\"" + coordinate(l.area.top) + "\" data-bottom=\"" +
         coordinate(l.area.bottom) + "\">\n";
  write_axes(out, data, l);
  if (stats.fit) write_fit_line(out, l, *stats.fit);
  out += "<g class=\"correlation\">\n<rect x=\"" + coordinate(corner_at.left) + "\" y=\"" +
         coordinate(corner_at.top) + "\" width=\"" + coordinate(corner_at.right - corner_at.left) + "\" height=\"" +
         coordinate(corner_at.bottom - corner_at.top) +
         "\" rx=\"3\" fill=\"#ffffff\" fill-opacity=\"0.85\" stroke=\"#999999\" stroke-width=\"0.8\"/>\n"
         "<text x=\"" + coordinate(corner_at.left + 8) + "\" y=\"" + coordinate(corner_at.bottom - 7.5) +
         "\" font-size=\"" + coordinate(kCornerFont) + "\" fill=\"#1a1a1a\">" +
         xml_text(cut_to_width(corner, corner_at.right - corner_at.left - 16, kCornerFont)) + "</text>\n</g>\n";
  write_points(out, data, l, coloring);
  write_labels(out, data, l, plan);
  out += "</g>\n";
  legends.write(out, l.legend_left, l.area.top);
  out += "</svg>\n";

  Plot plot{std::move(out), {}};
  for (std::size_t k = 0; k < plan.labelled.size(); ++k) {
    if (!plan.boxes[k]) plot.labels_left_out.push_back(plan.labelled[k]);
  }
  std::sort(plot.labels_left_out.begin(), plot.labels_left_out.end());
  return plot;
}

}  // namespace wlm::plot
