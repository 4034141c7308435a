#include "plot/svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>

#include "plot/labels.hpp"
#include "plot/number_text.hpp"
#include "plot/pearson.hpp"
#include "plot/ticks.hpp"
#include "plot/xml_text.hpp"

namespace wlm::plot {
namespace {

// The page and the plot area inside it, in SVG user units.
constexpr double kWidth = 960;
constexpr double kHeight = 680;
constexpr Box kArea{84, 76, 936, 608};

constexpr double kTickLength = 5;
constexpr double kLargestRadius = 11;  // with few languages
constexpr double kSmallestLargestRadius = 3.5;  // the largest point with very many
constexpr double kCharWidth = 0.6;  // of the font size: a generous average for a sans-serif face

std::string num(double v) { return fixed(v, 2); }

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
  Axis x_axis;
  Axis y_axis;
  std::vector<double> px, py, radius;
  double label_font = 11;
};

Layout lay_out(const PlotData& data) {
  Layout l;
  std::vector<double> xs, ys;
  double nw_max = 0;
  for (const Language& language : data.languages) {
    xs.push_back(language.x);
    ys.push_back(language.y);
    nw_max = std::max(nw_max, language.nw);
  }
  const auto [x_min, x_max] = std::minmax_element(xs.begin(), xs.end());
  const auto [y_min, y_max] = std::minmax_element(ys.begin(), ys.end());
  l.x_axis = nice_axis(*x_min, *x_max);
  l.y_axis = nice_axis(*y_min, *y_max);

  // Points and labels shrink as the languages grow in number; the area of a
  // point is proportional to NW, with a floor so that every point shows.
  const double n = static_cast<double>(data.languages.size());
  const double largest = std::clamp(kLargestRadius * std::sqrt(40 / n), kSmallestLargestRadius, kLargestRadius);
  const double smallest = std::max(1.2, largest * 0.25);
  l.label_font = n <= 60 ? 12 : n <= 200 ? 10 : 8;
  for (std::size_t i = 0; i < data.languages.size(); ++i) {
    l.px.push_back(map(xs[i], l.x_axis.low, l.x_axis.high, kArea.left, kArea.right));
    l.py.push_back(map(ys[i], l.y_axis.low, l.y_axis.high, kArea.bottom, kArea.top));
    const double share = nw_max > 0 ? std::sqrt(data.languages[i].nw / nw_max) : 0;
    l.radius.push_back(std::clamp(largest * share, smallest, largest));
  }
  return l;
}

// The corner of the plot area that covers the fewest points, for the box
// with the correlation.
Box corner_box(const Layout& l, double width, double height) {
  constexpr double kInset = 8;
  const std::array<Box, 4> corners{
      Box{kArea.left + kInset, kArea.top + kInset, kArea.left + kInset + width, kArea.top + kInset + height},
      Box{kArea.right - kInset - width, kArea.top + kInset, kArea.right - kInset, kArea.top + kInset + height},
      Box{kArea.right - kInset - width, kArea.bottom - kInset - height, kArea.right - kInset, kArea.bottom - kInset},
      Box{kArea.left + kInset, kArea.bottom - kInset - height, kArea.left + kInset + width, kArea.bottom - kInset}};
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

std::string correlation_text(const PlotData& data) {
  std::vector<double> xs, ys;
  for (const Language& language : data.languages) {
    xs.push_back(language.x);
    ys.push_back(language.y);
  }
  const auto r = pearson(xs, ys);
  const std::string n = std::to_string(data.languages.size());
  return r ? "r = " + fixed(*r, 2) + ", n = " + n : "r not defined, n = " + n;
}

void write_axes(std::string& out, const PlotData& data, const Layout& l) {
  out += "<g class=\"axes\" font-size=\"11\" fill=\"#333333\">\n";
  for (const double value : l.x_axis.ticks) {
    const std::string x = num(map(value, l.x_axis.low, l.x_axis.high, kArea.left, kArea.right));
    const std::string label = fixed(value, l.x_axis.decimals);
    out += "<line class=\"grid\" x1=\"" + x + "\" y1=\"" + num(kArea.top) + "\" x2=\"" + x + "\" y2=\"" +
           num(kArea.bottom) + "\" stroke=\"#e4e4e4\" stroke-width=\"1\"/>\n";
    out += "<line class=\"tick x\" data-value=\"" + label + "\" x1=\"" + x + "\" y1=\"" + num(kArea.bottom) +
           "\" x2=\"" + x + "\" y2=\"" + num(kArea.bottom + kTickLength) + "\" stroke=\"#333333\"/>\n";
    out += "<text class=\"tick-label x\" x=\"" + x + "\" y=\"" + num(kArea.bottom + 19) +
           "\" text-anchor=\"middle\">" + label + "</text>\n";
  }
  for (const double value : l.y_axis.ticks) {
    const double at = map(value, l.y_axis.low, l.y_axis.high, kArea.bottom, kArea.top);
    const std::string y = num(at);
    const std::string label = fixed(value, l.y_axis.decimals);
    out += "<line class=\"grid\" x1=\"" + num(kArea.left) + "\" y1=\"" + y + "\" x2=\"" + num(kArea.right) +
           "\" y2=\"" + y + "\" stroke=\"#e4e4e4\" stroke-width=\"1\"/>\n";
    out += "<line class=\"tick y\" data-value=\"" + label + "\" x1=\"" + num(kArea.left - kTickLength) +
           "\" y1=\"" + y + "\" x2=\"" + num(kArea.left) + "\" y2=\"" + y + "\" stroke=\"#333333\"/>\n";
    out += "<text class=\"tick-label y\" x=\"" + num(kArea.left - 8) + "\" y=\"" + num(at + 4) +
           "\" text-anchor=\"end\">" + label + "</text>\n";
  }
  out += "<rect class=\"frame\" x=\"" + num(kArea.left) + "\" y=\"" + num(kArea.top) + "\" width=\"" +
         num(kArea.right - kArea.left) + "\" height=\"" + num(kArea.bottom - kArea.top) +
         "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1\"/>\n";
  out += "<text class=\"axis-title x\" x=\"" + num((kArea.left + kArea.right) / 2) + "\" y=\"" +
         num(kArea.bottom + 46) + "\" text-anchor=\"middle\" font-size=\"13\">" +
         xml_text(column_title(data.x_column)) + "</text>\n";
  const std::string mid = num((kArea.top + kArea.bottom) / 2);
  out += "<text class=\"axis-title y\" x=\"24\" y=\"" + mid + "\" text-anchor=\"middle\" font-size=\"13\" "
         "transform=\"rotate(-90 24 " + mid + ")\">" + xml_text(column_title(data.y_column)) + "</text>\n";
  out += "</g>\n";
}

std::string point_tooltip(const PlotData& data, const Language& language) {
  std::string text = language.name + " (" + language.iso + "): " + short_name(data.x_column) + " " +
                     language.x_text + ", " + short_name(data.y_column) + " " + language.y_text;
  if (data.x_column != "nw" && data.y_column != "nw") text += ", NW " + language.nw_text;
  return xml_text(text);
}

void write_points(std::string& out, const PlotData& data, const Layout& l) {
  const bool crowded = data.languages.size() > 100;
  out += "<g class=\"points\" fill=\"#3a6ea5\" fill-opacity=\"" + std::string(crowded ? "0.55" : "0.75") +
         "\" stroke=\"#1f3f66\" stroke-width=\"0.7\">\n";
  // Larger points first, so that no small point hides beneath a large one.
  const auto order = largest_first(data.languages.size(), [&l](std::size_t i) { return l.radius[i]; });
  for (const std::size_t i : order) {
    const Language& language = data.languages[i];
    out += "<circle class=\"point\" data-iso=\"" + xml_text(language.iso) + "\" data-language=\"" +
           xml_text(language.name) + "\" data-x=\"" + xml_text(language.x_text) + "\" data-y=\"" +
           xml_text(language.y_text) + "\" data-nw=\"" + xml_text(language.nw_text) + "\" cx=\"" + num(l.px[i]) +
           "\" cy=\"" + num(l.py[i]) + "\" r=\"" + num(l.radius[i]) + "\"><title>" + point_tooltip(data, language) +
           "</title></circle>\n";
  }
  out += "</g>\n";
}

// Writes the labels that fit and gives how many were left out. The points
// farthest from the middle of the plot get their labels first: the outliers
// are the languages a reader looks for, and crowds are near the middle.
std::size_t write_labels(std::string& out, const PlotData& data, const Layout& l, LabelText label_text,
                         const Box& reserved) {
  const auto text_of = [&](std::size_t i) -> const std::string& {
    return label_text == LabelText::kIso ? data.languages[i].iso : data.languages[i].name;
  };
  const double mid_x = (kArea.left + kArea.right) / 2;
  const double mid_y = (kArea.top + kArea.bottom) / 2;
  const auto distance = [&](std::size_t i) { return std::hypot(l.px[i] - mid_x, l.py[i] - mid_y); };
  const auto order = largest_first(data.languages.size(), distance);

  std::vector<LabelRequest> requests;
  for (const std::size_t i : order) {
    const double width = static_cast<double>(shown_length(text_of(i))) * kCharWidth * l.label_font;
    requests.push_back({l.px[i], l.py[i], l.radius[i], width, l.label_font * 1.2});
  }
  const std::vector<std::optional<Box>> boxes = place_labels(requests, kArea, {reserved});
  std::vector<std::optional<Box>> box_of(data.languages.size());
  for (std::size_t k = 0; k < order.size(); ++k) box_of[order[k]] = boxes[k];

  std::size_t left_out = 0;
  out += "<g class=\"labels\" font-size=\"" + num(l.label_font) + "\" fill=\"#1a1a1a\">\n";
  for (std::size_t i = 0; i < box_of.size(); ++i) {
    if (!box_of[i]) {
      ++left_out;
      continue;
    }
    if (text_of(i).empty()) continue;
    out += "<text class=\"label\" data-iso=\"" + xml_text(data.languages[i].iso) + "\" x=\"" +
           num(box_of[i]->left) + "\" y=\"" + num(box_of[i]->top + l.label_font * 0.9) + "\">" +
           xml_text(text_of(i)) + "</text>\n";
  }
  out += "</g>\n";
  return left_out;
}

std::string subtitle(const PlotData& data, std::size_t labels_left_out) {
  std::string text = "Point area shows NW (counted entries).";
  if (data.parameters) {
    text += " Minimum word count " + data.parameters->min_words + ", date limit " + data.parameters->date_limit +
            (data.parameters->loanwords_excluded ? ", loanwords excluded." : ", loanwords counted.");
  }
  if (labels_left_out > 0) {
    text += " " + std::to_string(labels_left_out) + " of " + std::to_string(data.languages.size()) +
            " labels left out where they would overlap.";
  }
  return text;
}

}  // namespace

std::string render_svg(const PlotData& data, LabelText label_text) {
  const Layout l = lay_out(data);
  const std::size_t n = data.languages.size();
  const std::string title = short_name(data.y_column) + " against " + short_name(data.x_column) + " for " +
                            std::to_string(n) + (n == 1 ? " language" : " languages");
  const std::string r_text = correlation_text(data);
  constexpr double kCornerFont = 13;
  const Box r_box = corner_box(l, static_cast<double>(r_text.size()) * kCharWidth * kCornerFont + 16, 24);

  std::string body;
  write_axes(body, data, l);
  body += "<g class=\"correlation\">\n<rect x=\"" + num(r_box.left) + "\" y=\"" + num(r_box.top) + "\" width=\"" +
          num(r_box.right - r_box.left) + "\" height=\"" + num(r_box.bottom - r_box.top) +
          "\" rx=\"3\" fill=\"#ffffff\" fill-opacity=\"0.85\" stroke=\"#999999\" stroke-width=\"0.8\"/>\n"
          "<text x=\"" + num(r_box.left + 8) + "\" y=\"" + num(r_box.bottom - 7.5) + "\" font-size=\"" +
          num(kCornerFont) + "\" fill=\"#1a1a1a\">" + xml_text(r_text) + "</text>\n</g>\n";
  write_points(body, data, l);
  const std::size_t left_out = write_labels(body, data, l, label_text, r_box);

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(kWidth) + "\" height=\"" +
         num(kHeight) + "\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) +
         "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\">\n";
  out += "<title>" + xml_text(title) + "</title>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  out += "<text class=\"title\" x=\"" + num(kArea.left) + "\" y=\"30\" font-size=\"18\" font-weight=\"bold\" "
         "fill=\"#1a1a1a\">" + xml_text(title) + "</text>\n";
  out += "<text class=\"subtitle\" x=\"" + num(kArea.left) + "\" y=\"54\" font-size=\"12\" fill=\"#555555\">" +
         xml_text(subtitle(data, left_out)) + "</text>\n";
  out += "<g class=\"plot-area\" data-left=\"" + num(kArea.left) + "\" data-right=\"" + num(kArea.right) +
         "\" data-top=\"" + num(kArea.top) + "\" data-bottom=\"" + num(kArea.bottom) + "\">\n";
  out += body;
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace wlm::plot
