// The legends beside the plot area: the colour groups, each with its
// number of languages, and three reference point sizes with the NW each
// stands for.
#pragma once

#include <string>
#include <vector>

#include "plot/groups.hpp"
#include "plot/languages.hpp"
#include "plot/point_size.hpp"

namespace wlm::plot {

// The NW values the size legend shows: the smallest, the middle and the
// largest of the data, each once.
std::vector<double> reference_counts(const PlotData& data);

class Legends {
 public:
  Legends(const PlotData& data, const Coloring& coloring, const PointScale& scale);
  double width() const { return width_; }
  double height() const { return height_; }
  // Writes both legends with their top left corner at (left, top).
  void write(std::string& out, double left, double top) const;

 private:
  struct Row {
    std::string text;
    std::string color;   // of the swatch; empty for a heading
    double radius = 0;   // of the swatch
    std::string data;    // attributes of the entry
  };
  std::vector<Row> color_rows_;
  std::vector<Row> size_rows_;
  double swatch_radius_ = 0;  // the swatches' column is twice as wide
  double width_ = 0;
  double height_ = 0;
};

}  // namespace wlm::plot
