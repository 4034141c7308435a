#include "plot/labels.hpp"

#include <array>

namespace wlm::plot {
namespace {

constexpr double kGap = 2;  // between a point and its label

bool inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// The places tried for a label, best first: right of the point, left of it,
// above, below, then the four diagonal corners.
std::array<Box, 8> candidates(const LabelRequest& r) {
  const double w = r.width;
  const double h = r.height;
  const double reach = r.radius + kGap;
  const double x = r.x;
  const double y = r.y;
  const auto box = [&](double left, double top) { return Box{left, top, left + w, top + h}; };
  return {box(x + reach, y - h / 2),     box(x - reach - w, y - h / 2), box(x - w / 2, y - reach - h),
          box(x - w / 2, y + reach),     box(x + reach, y - reach - h), box(x + reach, y + reach),
          box(x - reach - w, y - reach - h), box(x - reach - w, y + reach)};
}

Box point_box(const LabelRequest& r) { return {r.x - r.radius, r.y - r.radius, r.x + r.radius, r.y + r.radius}; }

}  // namespace

bool overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<std::optional<Box>> place_labels(const std::vector<LabelRequest>& requests, const Box& area,
                                             const std::vector<Box>& obstacles) {
  std::vector<Box> taken = obstacles;
  for (const LabelRequest& r : requests) taken.push_back(point_box(r));
  std::vector<std::optional<Box>> placed;
  placed.reserve(requests.size());
  for (const LabelRequest& r : requests) {
    std::optional<Box> chosen;
    for (const Box& candidate : candidates(r)) {
      if (!inside(candidate, area)) continue;
      bool clear = true;
      for (const Box& other : taken) {
        if (overlaps(candidate, other)) {
          clear = false;
          break;
        }
      }
      if (clear) {
        chosen = candidate;
        break;
      }
    }
    if (chosen) taken.push_back(*chosen);
    placed.push_back(chosen);
  }
  return placed;
}

}  // namespace wlm::plot
