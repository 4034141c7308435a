// Where each point's label goes: a few places around the point are tried in
// turn, and the first that stays inside the plot area and clear of every
// point, every label placed before and every other obstacle is taken; where
// none is, the first clear of all but the boxes that yield (thin marks such
// as error bars, which a label may cover where it has no other place). A
// label with no place at all is left out. The boxes near a place are found
// through a grid over the area, so that many thousands of labels are
// placed in time near their number.
#pragma once

#include <optional>
#include <vector>

namespace wlm::plot {

// A rectangle in drawing coordinates (y grows downwards).
struct Box {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// True when the two boxes share some area; boxes that only touch do not.
bool overlaps(const Box& a, const Box& b);

struct LabelRequest {
  double x = 0;  // the point's centre
  double y = 0;
  double radius = 0;
  double width = 0;  // the label's size
  double height = 0;
};

// One box per request, in the same order, or nothing where the label is left
// out. Labels are placed in the order of the requests.
std::vector<std::optional<Box>> place_labels(const std::vector<LabelRequest>& requests, const Box& area,
                                             const std::vector<Box>& obstacles,
                                             const std::vector<Box>& yielding = {});

}  // namespace wlm::plot
