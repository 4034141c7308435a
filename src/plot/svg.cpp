#include "plot/svg.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "plot/coincident.hpp"
#include "plot/column_names.hpp"
#include "plot/error_bars.hpp"
#include "plot/groups.hpp"
#include "plot/labels.hpp"
#include "plot/layout.hpp"
#include "plot/legend.hpp"
#include "plot/number_text.hpp"
#include "plot/plot_area.hpp"
#include "plot/point_size.hpp"
#include "plot/subtitle.hpp"
#include "plot/text_fit.hpp"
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

// The indices 0 .. n-1, those with the larger key first, ties in table order.
template <typename Key>
std::vector<std::size_t> largest_first(std::size_t n, Key key) {
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&key](std::size_t a, std::size_t b) { return key(a) > key(b); });
  return order;
}

// Everything that does not depend on where the plot area's top ends up.
struct Frame {
  Axis x_axis;
  Axis y_axis;
  PointScale scale;
  double area_left = kMinAreaLeft;
  double width = 0;
  double legend_height = 0;
};

// The axes cover every point and every error bar.
Frame frame_for(const PlotData& data, const PointScale& scale, const Legends& legends) {
  Frame f;
  f.scale = scale;
  const Reach x = x_reach(data);
  const Reach y = y_reach(data);
  f.x_axis = nice_axis(x.low, x.high);
  f.y_axis = nice_axis(y.low, y.high);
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

std::string point_tooltip(const PlotData& data, const Language& language) {
  std::string text = shown_name(language.name) + " (" + language.iso + "): " + short_title(data.x_column) + " " +
                     language.x_text + ", " + short_title(data.y_column) + " " + language.y_text;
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
  std::vector<std::size_t> labelled;      // languages with a label to show, in the order they are placed
  std::vector<std::optional<Box>> boxes;  // where each went, or nothing
  std::size_t left_out = 0;
};

// Places the labels clear of the points and of everything else drawn in
// the area, over an error bar only where no other place is free. The points farthest from the middle of the plot get their
// labels first: the outliers are the languages a reader looks for, and
// crowds are near the middle. Distances are compared by their squares,
// each step rounded as IEEE arithmetic rounds it, so that every build (and
// every C library's std::hypot) puts them in the same order.
LabelPlan place(const PlotData& data, const Layout& l, const std::vector<Box>& obstacles,
                const std::vector<Box>& yielding) {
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
    const std::string& text = data.languages[i].label;
    if (text.empty()) continue;
    requests.push_back({l.px[i], l.py[i], l.radius[i], shown_width(text, l.label_font), l.label_font * 1.2});
    plan.labelled.push_back(i);
  }
  plan.boxes = place_labels(requests, l.area, obstacles, yielding);
  for (const auto& box : plan.boxes) plan.left_out += !box.has_value();
  return plan;
}

// The labels come last, each on a white halo, so that the fitted line, the
// bars and the points pass under them and leave them readable.
void write_labels(std::string& out, const PlotData& data, const Layout& l, const LabelPlan& plan) {
  out += "<g class=\"labels\" font-size=\"" + coordinate(l.label_font) + "\" fill=\"#1a1a1a\" " +
         std::string(kTextHalo) + ">\n";
  for (std::size_t k = 0; k < plan.labelled.size(); ++k) {
    if (!plan.boxes[k]) continue;
    const Box& box = *plan.boxes[k];
    const Language& language = data.languages[plan.labelled[k]];
    out += "<text class=\"label\" data-iso=\"" + xml_text(language.iso) + "\" x=\"" + coordinate(box.left) +
           "\" y=\"" + coordinate(box.top + l.label_font * 0.9) + "\">" + xml_text(language.label) + "</text>\n";
  }
  out += "</g>\n";
}

// What the plot area holds, laid out for a subtitle of so many lines.
struct AreaPlan {
  Layout layout;
  Box corner;
  std::vector<CountMark> counts;
  LabelPlan labels;
};

}  // namespace

Plot render_svg(const PlotData& data, const PlotOptions& options) {
  const Coloring coloring = color_groups(data);
  const PointScale scale = point_scale(data);
  const Legends legends(data, coloring, scale);
  const Frame frame = frame_for(data, scale, legends);
  const Statistics stats = statistics(data, options.fit);
  const std::string corner = corner_text(data, stats, options.fit);
  const std::vector<Coincidence> places = coincidences(data);

  // The subtitle's lines set where the plot area begins; which labels fit
  // does not depend on it, as everything in the area moves with it. The
  // area is laid out for the subtitle without labels left out, and again
  // for the longest count of them should any be.
  const auto plan_area = [&](std::size_t lines) {
    AreaPlan p;
    p.layout = lay_out(data, frame, lines);
    const std::vector<Box> bars = bar_boxes(data, p.layout);
    p.corner = corner_box(p.layout, corner, bars);
    p.counts = count_marks(places, p.layout);
    std::vector<Box> obstacles{p.corner};
    for (const CountMark& mark : p.counts) obstacles.push_back(mark.box);
    p.labels = place(data, p.layout, obstacles, bars);
    return p;
  };
  const double subtitle_width = frame.width - frame.area_left - kMargin;
  const std::size_t wanted = data.languages.size();
  const auto subtitle_lines = [&](std::size_t left_out) {
    return wrap_to_width(subtitle(data, places, left_out, wanted), subtitle_width, kSubtitleFont).size();
  };
  const std::size_t lines = subtitle_lines(0);
  AreaPlan p = plan_area(lines);
  if (p.labels.left_out > 0) {
    const std::size_t longest = subtitle_lines(wanted);
    if (longest != lines) p = plan_area(longest);
  }
  const Layout& l = p.layout;

  const std::size_t n = data.languages.size();
  const std::string title = cut_to_width(short_title(data.y_column) + " against " + short_title(data.x_column) +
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
  const std::vector<std::string> sub = wrap_to_width(subtitle(data, places, p.labels.left_out, p.labels.labelled.size()),
                                                     subtitle_width, kSubtitleFont);
  for (std::size_t k = 0; k < sub.size(); ++k) {
    out += "<text class=\"subtitle\" x=\"" + coordinate(l.area.left) + "\" y=\"" +
           coordinate(kSubtitleBaseline + kSubtitleLine * static_cast<double>(k)) + "\" font-size=\"" +
           coordinate(kSubtitleFont) + "\" fill=\"#555555\">" + xml_text(sub[k]) + "</text>\n";
  }
  out += "<g class=\"plot-area\" data-left=\"" + coordinate(l.area.left) + "\" data-right=\"" +
         coordinate(l.area.right) + "\" data-top=\"" + coordinate(l.area.top) + "\" data-bottom=\"" +
         coordinate(l.area.bottom) + "\">\n";
  // In drawing order: the line lowest, the text on top of all.
  write_axes(out, data, l);
  if (stats.fit) write_fit_line(out, l, *stats.fit);
  write_error_bars(out, data, l, coloring);
  write_corner(out, p.corner, corner);
  write_points(out, data, l, coloring);
  write_count_marks(out, places, p.counts);
  write_labels(out, data, l, p.labels);
  out += "</g>\n";
  legends.write(out, l.legend_left, l.area.top);
  out += "</svg>\n";

  Plot plot{std::move(out), {}};
  for (std::size_t k = 0; k < p.labels.labelled.size(); ++k) {
    if (!p.labels.boxes[k]) plot.labels_left_out.push_back(p.labels.labelled[k]);
  }
  std::sort(plot.labels_left_out.begin(), plot.labels_left_out.end());
  return plot;
}

}  // namespace wlm::plot
