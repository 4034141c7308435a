// Languages drawn at one place: equal values on both axes put their points
// on top of each other, so a count beside the point ("×3") tells how many
// there are, and the subtitle says what the count means.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/labels.hpp"
#include "plot/languages.hpp"
#include "plot/layout.hpp"

namespace wlm::plot {

struct Coincidence {
  std::vector<std::size_t> languages;  // two or more, in table order
};

// Every place that two or more languages share, in the table order of
// their first language.
std::vector<Coincidence> coincidences(const PlotData& data);

// Where each count goes: right of the point and above it, inside the room
// the axes leave at their ends.
struct CountMark {
  std::string text;
  double x = 0;  // where the text starts
  double baseline = 0;
  Box box;  // the room it takes, which no label may cover
};
std::vector<CountMark> count_marks(const std::vector<Coincidence>& places, const Layout& l);

void write_count_marks(std::string& out, const std::vector<Coincidence>& places, const std::vector<CountMark>& marks);

// "×N beside a point: N languages at that place."; "" where no two share one.
std::string coincidence_caption(const std::vector<Coincidence>& places);

}  // namespace wlm::plot
