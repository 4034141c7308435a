/*
 * Finds the places where two or more languages are drawn on one point, and marks each with a
 * count. coincidences groups language indices by their exact (x, y) values, count_marks places a
 * count text beside each place's point, write_count_marks writes those texts as SVG, and
 * coincidence_caption explains them. Marks run in parallel with places (mark k belongs to place
 * k), so write_count_marks must get the same list of places that count_marks was given.
 */
#include "plot/coincident.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "plot/number_text.hpp"
#include "plot/xml_text.hpp"

namespace wlm::plot {
namespace {

// The count's text box is 1.1 of this size tall, with its baseline 0.9 of it below the box's top.
constexpr double kCountFont = 10;
constexpr double kCountGap = 1;     // between the point's edge and its count
constexpr double kDiagonal = 0.71;  // of the radius, to the point's edge at 45 degrees
constexpr const char* kTimes = "\xC3\x97";

}  // namespace

std::vector<Coincidence> coincidences(const PlotData& data) {
  std::map<std::pair<double, double>, std::size_t> place_of;
  std::vector<Coincidence> places;
  for (std::size_t i = 0; i < data.languages.size(); ++i) {
    const Language& language = data.languages[i];
    // The key is the exact pair of values, so points that are only close stay apart; a new key
    // gets the next index in places, which keeps places in the order of their first language.
    const auto [at, added] = place_of.try_emplace({language.x, language.y}, places.size());
    if (added) places.emplace_back();
    places[at->second].languages.push_back(i);
  }
  // For languages at (1,2), (3,4), (1,2) the places are {0,2} and {1}, and only {0,2} is kept.
  std::erase_if(places, [](const Coincidence& place) { return place.languages.size() < 2; });
  return places;
}

std::vector<CountMark> count_marks(const std::vector<Coincidence>& places, const Layout& l) {
  std::vector<CountMark> marks;
  marks.reserve(places.size());
  for (const Coincidence& place : places) {
    const std::size_t first = place.languages.front();
    double radius = 0;
    // Uses the largest radius of the languages there, so that the count clears every point drawn
    // at the place.
    for (const std::size_t i : place.languages) radius = std::max(radius, l.radius[i]);
    CountMark mark;
    mark.text = kTimes + std::to_string(place.languages.size());
    const double width = shown_width(mark.text, kCountFont);
    // With radius 4, reach is 4 × 0.71 + 1 = 3.84: the text starts 3.84 right of the point, and
    // its 11-high box ends 3.84 above it.
    const double reach = radius * kDiagonal + kCountGap;
    const double height = kCountFont * 1.1;
    const double left = l.px[first] + reach;
    const double top = l.py[first] - reach - height;
    mark.x = left;
    mark.baseline = top + kCountFont * 0.9;
    mark.box = {left, top, left + width, top + height};
    marks.push_back(std::move(mark));
  }
  return marks;
}

void write_count_marks(std::string& out, const std::vector<Coincidence>& places, const std::vector<CountMark>& marks) {
  if (marks.empty()) return;
  out += "<g class=\"coincident\" font-size=\"" + coordinate(kCountFont) +
         "\" font-weight=\"bold\" fill=\"#1a1a1a\" " + std::string(kTextHalo) + ">\n";
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const CountMark& mark = marks[k];
    out += "<text class=\"count\" data-count=\"" + std::to_string(places[k].languages.size()) + "\" x=\"" +
           coordinate(mark.x) + "\" y=\"" + coordinate(mark.baseline) + "\">" + xml_text(mark.text) + "</text>\n";
  }
  out += "</g>\n";
}

std::string coincidence_caption(const std::vector<Coincidence>& places) {
  if (places.empty()) return "";
  return std::string(kTimes) + "N beside a point: N languages at that place.";
}

}  // namespace wlm::plot
