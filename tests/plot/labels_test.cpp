// Label placement: a label never covers a point, another label or a
// reserved box, and never leaves the plot area; where none fits it is
// left out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "plot/labels.hpp"

namespace {

using wlm::plot::Box;
using wlm::plot::LabelRequest;
using wlm::plot::overlaps;
using wlm::plot::place_labels;

const Box kArea{0, 0, 400, 300};

void expect_clear(const std::vector<LabelRequest>& requests, const std::vector<std::optional<Box>>& boxes,
                  const std::vector<Box>& obstacles) {
  ASSERT_EQ(boxes.size(), requests.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i]) continue;
    const Box& b = *boxes[i];
    EXPECT_NEAR(b.right - b.left, requests[i].width, 1e-9);
    EXPECT_NEAR(b.bottom - b.top, requests[i].height, 1e-9);
    EXPECT_TRUE(b.left >= kArea.left && b.right <= kArea.right && b.top >= kArea.top && b.bottom <= kArea.bottom);
    for (const LabelRequest& p : requests) {
      EXPECT_FALSE(overlaps(b, Box{p.x - p.radius, p.y - p.radius, p.x + p.radius, p.y + p.radius}))
          << "label " << i << " covers a point";
    }
    for (const Box& o : obstacles) EXPECT_FALSE(overlaps(b, o)) << "label " << i << " covers the reserved box";
    for (std::size_t j = 0; j < i; ++j) {
      if (boxes[j]) {
        EXPECT_FALSE(overlaps(b, *boxes[j])) << "labels " << j << " and " << i << " overlap";
      }
    }
  }
}

TEST(Overlaps, SharedAreaOnly) {
  const Box a{0, 0, 10, 10};
  EXPECT_TRUE(overlaps(a, Box{5, 5, 15, 15}));
  EXPECT_TRUE(overlaps(a, Box{2, 2, 3, 3}));  // inside
  EXPECT_FALSE(overlaps(a, Box{10, 0, 20, 10}));  // touching edges
  EXPECT_FALSE(overlaps(a, Box{0, 10, 10, 20}));
  EXPECT_FALSE(overlaps(a, Box{11, 11, 12, 12}));
}

TEST(PlaceLabels, ALonePointGetsItsLabelOnTheRight) {
  const std::vector<LabelRequest> requests{{100, 100, 5, 40, 12}};
  const auto boxes = place_labels(requests, kArea, {});
  ASSERT_TRUE(boxes[0].has_value());
  EXPECT_GT(boxes[0]->left, 105);
  EXPECT_NEAR((boxes[0]->top + boxes[0]->bottom) / 2, 100, 1e-9);
}

TEST(PlaceLabels, MovesAwayFromTheEdgeAndFromReservedBoxes) {
  // At the right edge the label goes left; with the left taken too, up and
  // to the left (straight above it would leave the area).
  const std::vector<LabelRequest> edge{{395, 100, 3, 40, 12}};
  const auto boxes = place_labels(edge, kArea, {});
  ASSERT_TRUE(boxes[0].has_value());
  EXPECT_LT(boxes[0]->right, 392);
  const std::vector<Box> reserved{{330, 96, 390, 110}};
  const auto moved = place_labels(edge, kArea, reserved);
  ASSERT_TRUE(moved[0].has_value());
  EXPECT_LT(moved[0]->bottom, 100);
  expect_clear(edge, moved, reserved);
}

TEST(PlaceLabels, LeavesOutWhatCannotFit) {
  // A label wider than the area, and a point surrounded on all sides.
  std::vector<LabelRequest> requests{{200, 150, 3, 500, 12}};
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) requests.push_back({100.0 + dx * 8, 100.0 + dy * 8, 3, 30, 10});
  }
  const auto boxes = place_labels(requests, kArea, {});
  EXPECT_FALSE(boxes[0].has_value());
  EXPECT_FALSE(boxes[5].has_value());  // the centre of the 3 x 3 block
  expect_clear(requests, boxes, {});
}

TEST(PlaceLabels, NeverOverlapOnCrowdedRandomPlots) {
  std::mt19937 random(17);
  for (const int n : {5, 40, 200, 800}) {
    SCOPED_TRACE(n);
    std::uniform_real_distribution<double> x(0, 400), y(0, 300), radius(1, 8), width(8, 90);
    std::vector<LabelRequest> requests;
    for (int i = 0; i < n; ++i) requests.push_back({x(random), y(random), radius(random), width(random), 11});
    const std::vector<Box> reserved{{8, 8, 120, 32}};
    const auto boxes = place_labels(requests, kArea, reserved);
    expect_clear(requests, boxes, reserved);
    std::size_t placed = 0;
    for (const auto& b : boxes) placed += b.has_value();
    EXPECT_GT(placed, 0u);
    if (n == 800) {
      EXPECT_LT(placed, 800u);
    }
  }
}

// The places tried, in order, as the placement describes them; the
// reference below tests each against every box taken before, the plain
// way, so that the grid that speeds the placement up is held to it.
std::vector<std::optional<Box>> place_by_testing_every_box(const std::vector<LabelRequest>& requests, const Box& area,
                                                           const std::vector<Box>& obstacles) {
  std::vector<Box> taken = obstacles;
  for (const LabelRequest& r : requests) taken.push_back({r.x - r.radius, r.y - r.radius, r.x + r.radius, r.y + r.radius});
  std::vector<std::optional<Box>> placed;
  for (const LabelRequest& r : requests) {
    const double w = r.width, h = r.height, reach = r.radius + 2, x = r.x, y = r.y;
    const std::vector<Box> tried = {
        {x + reach, y - h / 2, x + reach + w, y + h / 2},         {x - reach - w, y - h / 2, x - reach, y + h / 2},
        {x - w / 2, y - reach - h, x + w / 2, y - reach},         {x - w / 2, y + reach, x + w / 2, y + reach + h},
        {x + reach, y - reach - h, x + reach + w, y - reach},     {x + reach, y + reach, x + reach + w, y + reach + h},
        {x - reach - w, y - reach - h, x - reach, y - reach},     {x - reach - w, y + reach, x - reach, y + reach + h}};
    std::optional<Box> chosen;
    for (const Box& b : tried) {
      if (b.left < area.left || b.right > area.right || b.top < area.top || b.bottom > area.bottom) continue;
      bool clear = true;
      for (const Box& other : taken) clear = clear && !overlaps(b, other);
      if (clear) {
        chosen = b;
        break;
      }
    }
    if (chosen) taken.push_back(*chosen);
    placed.push_back(chosen);
  }
  return placed;
}

// Random plots, dense and sparse, points on and beyond the area's edges,
// labels wider than a grid cell, obstacles partly outside: the placement
// gives the very boxes the plain reference does.
TEST(PlaceLabels, SameAsTestingEveryBox) {
  std::mt19937 random(2024);
  const Box area{84, 76, 936, 608};
  for (const int n : {1, 30, 400, 3000}) {
    SCOPED_TRACE(n);
    std::uniform_real_distribution<double> x(60, 960), y(50, 630), radius(0, 12), width(0, 260), height(6, 30);
    std::vector<LabelRequest> requests;
    for (int i = 0; i < n; ++i) requests.push_back({x(random), y(random), radius(random), width(random), height(random)});
    const std::vector<Box> obstacles{{90, 80, 400, 104}, {900, 560, 1000, 700}};
    const auto fast = place_labels(requests, area, obstacles);
    const auto reference = place_by_testing_every_box(requests, area, obstacles);
    ASSERT_EQ(fast.size(), reference.size());
    for (std::size_t i = 0; i < fast.size(); ++i) {
      ASSERT_EQ(fast[i].has_value(), reference[i].has_value()) << i;
      if (fast[i]) {
        EXPECT_EQ(fast[i]->left, reference[i]->left) << i;
        EXPECT_EQ(fast[i]->top, reference[i]->top) << i;
      }
    }
  }
}

}  // namespace
