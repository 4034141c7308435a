#include "plot/labels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace wlm::plot {
namespace {

constexpr double kGap = 2;  // between a point and its label
// The grid's cells: about one point to every quarter of a cell, so that a
// place among crowded points meets a box it overlaps in the first cells it
// looks at; no smaller than a few units, so that a label spans few cells.
constexpr double kSmallestCell = 4;
constexpr double kLargestCell = 16;
constexpr double kPointsPerCell = 0.25;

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

// The boxes taken so far, each filed under every grid cell of the area it
// reaches into, so that a place is tested against the boxes near it only
// and placing n labels takes time near n, not n squared. A box reaching
// beyond the area is filed under the border cells it would reach.
class TakenBoxes {
 public:
  TakenBoxes(const Box& area, std::size_t points)
      : area_(area),
        cell_size_(cell_size(area, points)),
        columns_(cells_across(area.right - area.left)),
        rows_(cells_across(area.bottom - area.top)),
        cells_(columns_ * rows_) {}

  void add(const Box& box) {
    const auto index = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(box);
    for_cells(box, [&](std::vector<std::uint32_t>& cell) {
      cell.push_back(index);
      return true;
    });
  }

  bool clear_of_all(const Box& box) const {
    bool clear = true;
    for_cells(box, [&](const std::vector<std::uint32_t>& cell) {
      for (const std::uint32_t i : cell) {
        if (overlaps(box, boxes_[i])) {
          clear = false;
          return false;
        }
      }
      return true;
    });
    return clear;
  }

 private:
  static double cell_size(const Box& area, std::size_t points) {
    const double room = std::max(1.0, (area.right - area.left) * (area.bottom - area.top));
    const double side = std::sqrt(room * kPointsPerCell / static_cast<double>(std::max<std::size_t>(points, 1)));
    return std::clamp(side, kSmallestCell, kLargestCell);
  }

  std::size_t cells_across(double length) const {
    return static_cast<std::size_t>(std::clamp(std::ceil(length / cell_size_), 1.0, 4096.0));
  }

  std::size_t cell_of(double offset, std::size_t count) const {
    const double cell = std::floor(offset / cell_size_);
    if (!(cell > 0)) return 0;
    return static_cast<std::size_t>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
  }

  // Calls visit for each cell the box reaches, until it returns false.
  template <typename Self, typename Visit>
  static void for_cells_of(Self& self, const Box& box, Visit visit) {
    const std::size_t first_column = self.cell_of(box.left - self.area_.left, self.columns_);
    const std::size_t last_column = self.cell_of(box.right - self.area_.left, self.columns_);
    const std::size_t first_row = self.cell_of(box.top - self.area_.top, self.rows_);
    const std::size_t last_row = self.cell_of(box.bottom - self.area_.top, self.rows_);
    for (std::size_t row = first_row; row <= last_row; ++row) {
      for (std::size_t column = first_column; column <= last_column; ++column) {
        if (!visit(self.cells_[row * self.columns_ + column])) return;
      }
    }
  }
  template <typename Visit>
  void for_cells(const Box& box, Visit visit) {
    for_cells_of(*this, box, visit);
  }
  template <typename Visit>
  void for_cells(const Box& box, Visit visit) const {
    for_cells_of(*this, box, visit);
  }

  Box area_;
  double cell_size_;
  std::size_t columns_;
  std::size_t rows_;
  std::vector<std::vector<std::uint32_t>> cells_;
  std::vector<Box> boxes_;
};

}  // namespace

bool overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<std::optional<Box>> place_labels(const std::vector<LabelRequest>& requests, const Box& area,
                                             const std::vector<Box>& obstacles, const std::vector<Box>& yielding) {
  TakenBoxes taken(area, requests.size());
  for (const Box& obstacle : obstacles) taken.add(obstacle);
  for (const LabelRequest& r : requests) taken.add(point_box(r));
  TakenBoxes marks(area, requests.size());
  for (const Box& mark : yielding) marks.add(mark);
  std::vector<std::optional<Box>> placed;
  placed.reserve(requests.size());
  for (const LabelRequest& r : requests) {
    const std::array<Box, 8> places = candidates(r);
    const auto first_free = [&](bool over_marks) -> std::optional<Box> {
      for (const Box& candidate : places) {
        if (inside(candidate, area) && taken.clear_of_all(candidate) &&
            (over_marks || marks.clear_of_all(candidate))) {
          return candidate;
        }
      }
      return std::nullopt;
    };
    std::optional<Box> chosen = first_free(false);
    if (!chosen && !yielding.empty()) chosen = first_free(true);
    if (chosen) taken.add(*chosen);
    placed.push_back(chosen);
  }
  return placed;
}

}  // namespace wlm::plot
