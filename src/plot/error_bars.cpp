/*
 * Decides which axes get error bars, how far they stretch each axis, and how they are drawn.
 * choose_bars checks a request against the spread each column has in the table of columns; x_reach
 * and y_reach widen an axis's range to the ends of its bars. write_error_bars and bar_boxes walk
 * the same bars through for_each_bar, the first writing an SVG path per bar, the second giving the
 * room each takes from the labels. bars_caption says what the bars stand for.
 */
#include "plot/error_bars.hpp"

#include <algorithm>

#include "plot/column_names.hpp"
#include "plot/number_text.hpp"
#include "plot/xml_text.hpp"

namespace wlm::plot {
namespace {

constexpr double kCap = 3;          // half the width of a bar's end cap
constexpr double kBarRoom = 1;      // half the width a bar's line takes from the labels
constexpr const char* kPlusMinus = "\xC2\xB1";

bool has_spread(std::string_view column) { return spread_of(column) != columns::Spread::None; }

// What a bar of the spread stands for.
std::string spread_name(columns::Spread spread) {
  // Every spread other than StandardError is named a standard deviation.
  return spread == columns::Spread::StandardError ? "standard error" : "standard deviation";
}

std::string no_spread(std::string_view column) {
  return "--error-bars: column \"" + std::string(column) + "\" has no spread to draw; columns with one: " +
         columns_with_spread();
}

// One axis of a language: its value and its bar's half length.
struct Side {
  // A Side holds a reference to the language's error, so it must not outlive the language it was
  // taken from.
  double value;
  const std::optional<double>& error;
};
Side across(const Language& language) { return {language.x, language.x_error}; }
Side up(const Language& language) { return {language.y, language.y_error}; }

template <typename SideOf>
Reach reach(const PlotData& data, SideOf side_of) {
  // Starts from the first language's value, so data must hold at least one language; a language
  // without an error adds only its value. For x = 5 with error 0.5 and x = 7 without, the reach is
  // 4.5 to 7.
  const Side first = side_of(data.languages.front());
  Reach r{first.value, first.value};
  for (const Language& language : data.languages) {
    const Side side = side_of(language);
    const double error = side.error.value_or(0);
    r.low = std::min(r.low, side.value - error);
    r.high = std::max(r.high, side.value + error);
  }
  return r;
}

std::string caption_part(columns::Spread spread, std::string_view column) {
  return std::string(kPlusMinus) + "1 " + spread_name(spread) + " of " + short_title(column);
}

}  // namespace

std::string columns_with_spread() {
  std::string text;
  for (const columns::Column& column : columns::kColumns) {
    if (column.spread == columns::Spread::None) continue;
    text += (text.empty() ? "" : ", ") + std::string(column.name) + " (" + spread_name(column.spread) + ")";
  }
  return text;
}

BarChoice choose_bars(BarAxes asked, std::string_view x_column, std::string_view y_column) {
  BarChoice choice;
  switch (asked) {
    case BarAxes::None: return choice;
    // With Each, an axis whose column has no spread just gets no bar; only when neither column has
    // one is it an error.
    case BarAxes::Each:
      choice.x = has_spread(x_column);
      choice.y = has_spread(y_column);
      if (!choice.x && !choice.y) {
        choice.error = "--error-bars: neither \"" + std::string(x_column) + "\" nor \"" + std::string(y_column) +
                       "\" has a spread to draw; columns with one: " + columns_with_spread();
      }
      return choice;
    case BarAxes::X: choice.x = true; break;
    case BarAxes::Y: choice.y = true; break;
    case BarAxes::Both: choice.x = choice.y = true; break;
  }
  // Every axis asked for must have a spread; x is checked first, so with Both and neither column
  // having one, the error names only the x column.
  if (choice.x && !has_spread(x_column)) {
    choice.error = no_spread(x_column);
  } else if (choice.y && !has_spread(y_column)) {
    choice.error = no_spread(y_column);
  }
  return choice;
}

Reach x_reach(const PlotData& data) { return reach(data, across); }
Reach y_reach(const PlotData& data) { return reach(data, up); }

namespace {

// A language's bar along one axis: where it starts and ends on that axis
// and where it stands on the other, in drawing coordinates.
struct DrawnBar {
  bool across;  // along the x axis
  double from, to, at;
  double error;
};

template <typename Visit>
void for_each_bar(const PlotData& data, const Layout& l, Visit visit) {
  // Each language gives its x bar before its y bar, and a bar for every error it has; a bar runs
  // from value minus error to value plus error, mapped to drawing coordinates, at the point's
  // drawn place on the other axis.
  for (std::size_t i = 0; i < data.languages.size(); ++i) {
    const Language& language = data.languages[i];
    if (language.x_error) {
      const double e = *language.x_error;
      visit(i, DrawnBar{true, l.x_at(language.x - e), l.x_at(language.x + e), l.py[i], e});
    }
    if (language.y_error) {
      const double e = *language.y_error;
      visit(i, DrawnBar{false, l.y_at(language.y - e), l.y_at(language.y + e), l.px[i], e});
    }
  }
}

// "M a b H c" across or "M a b V c" up, then a cap across each end.
std::string bar_path(const DrawnBar& bar) {
  const auto point = [&bar](double along, double beside) {
    return bar.across ? coordinate(along) + " " + coordinate(beside) : coordinate(beside) + " " + coordinate(along);
  };
  // A cap is 2 × kCap long and starts kCap before the bar's line, so it is centred on it. An
  // across bar from 10 to 30 at 50 gives M 10 50, H 30, then caps from (10, 47) and (30, 47), each
  // 6 down.
  const std::string cap = (bar.across ? " v" : " h") + coordinate(2 * kCap);
  return "M" + point(bar.from, bar.at) + (bar.across ? "H" : "V") + coordinate(bar.to) + "M" +
         point(bar.from, bar.at - kCap) + cap + "M" + point(bar.to, bar.at - kCap) + cap;
}

}  // namespace

void write_error_bars(std::string& out, const PlotData& data, const Layout& l, const Coloring& coloring) {
  // When neither axis has bars, not even the group element is written.
  if (data.x_bars == columns::Spread::None && data.y_bars == columns::Spread::None) return;
  out += "<g class=\"error-bars\" fill=\"none\" stroke-width=\"1.2\" stroke-opacity=\"0.9\">\n";
  for_each_bar(data, l, [&](std::size_t i, const DrawnBar& bar) {
    out += "<path class=\"error-bar\" data-iso=\"" + xml_text(data.languages[i].iso) + "\" data-axis=\"" +
           (bar.across ? "x" : "y") + "\" data-error=\"" + fixed(bar.error, 4) + "\" d=\"" + bar_path(bar) +
           "\" stroke=\"" + coloring.groups[coloring.group_of[i]].color + "\"/>\n";
  });
  out += "</g>\n";
}

std::vector<Box> bar_boxes(const PlotData& data, const Layout& l) {
  std::vector<Box> boxes;
  for_each_bar(data, l, [&boxes](std::size_t, const DrawnBar& bar) {
    // For an across bar from 30 to 10 at 50, the box is 9 to 31 along x and 47 to 53 along y.
    const double low = std::min(bar.from, bar.to) - kBarRoom;
    const double high = std::max(bar.from, bar.to) + kBarRoom;
    boxes.push_back(bar.across ? Box{low, bar.at - kCap, high, bar.at + kCap}
                               : Box{bar.at - kCap, low, bar.at + kCap, high});
  });
  return boxes;
}

std::string bars_caption(const PlotData& data) {
  std::string parts;
  if (data.x_bars != columns::Spread::None) parts = caption_part(data.x_bars, data.x_column);
  if (data.y_bars != columns::Spread::None) {
    parts += (parts.empty() ? "" : "; ") + caption_part(data.y_bars, data.y_column);
  }
  if (parts.empty()) return "";
  std::size_t without = 0;
  for (const Language& language : data.languages) {
    // A language that lacks a spread on an axis that has bars counts once, even when it lacks
    // spreads on both.
    without += (data.x_bars != columns::Spread::None && !language.x_error) ||
               (data.y_bars != columns::Spread::None && !language.y_error);
  }
  std::string text = "Bars: " + parts + ".";
  if (without > 0) {
    text += " No bar where the table gives no spread (" + std::to_string(without) +
            (without == 1 ? " language)." : " languages).");
  }
  return text;
}

}  // namespace wlm::plot
