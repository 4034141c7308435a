// What lies on top of what in the plot area: languages at one place get a
// count beside their point, and the fitted line passes under the points,
// the counts, the labels and the box with its equation, the text on a halo
// that keeps it readable where the line crosses it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/xml_text.hpp"
#include "plot_test_support.hpp"

namespace {

using namespace wlm::plot_testing;
using wlm::testing::ProgramRun;

const std::string kHeader = "iso\tlanguage\tmwl\tsr\tnw\n";

std::string row(const std::string& iso, const std::string& name, const std::string& mwl, const std::string& sr) {
  return iso + "\t" + name + "\t" + mwl + "\t" + sr + "\t80\n";
}

// Three languages at one place (one of them written 4.50 for 4.5), two at
// another at the top right corner of the data, and one alone.
TEST(CoincidentPoints, ACountBesideThePoint) {
  const std::string table = kHeader + row("qa", "Tavoro", "4.5", "20") + row("qb", "Nakeli", "4.50", "20") +
                            row("qc", "Suruna", "6", "30") + row("qd", "Dasu", "4.5", "20") +
                            row("qe", "Wiraku", "6.000", "30") + row("qf", "Pelagu", "5", "22");
  const ProgramRun run = plot({}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  expect_renders(run.out, "coincident");
  EXPECT_EQ(elements(run.out, "circle", "point").size(), 6u) << "every language keeps its point";
  const auto counts = elements(run.out, "text", "count");
  ASSERT_EQ(counts.size(), 2u);
  const AxisFromTicks x = ticks_of(run.out, "x");
  const AxisFromTicks y = ticks_of(run.out, "y");
  const Element area = elements(run.out, "g", "plot-area").at(0);
  struct Expected {
    const char* count;
    double mwl, sr;
  };
  const std::vector<Expected> expected = {{"3", 4.5, 20}, {"2", 6, 30}};
  for (std::size_t k = 0; k < counts.size(); ++k) {
    SCOPED_TRACE(expected[k].count);
    EXPECT_EQ(counts[k].at("data-count"), expected[k].count);
    EXPECT_EQ(unescaped(counts[k].at("text")), std::string("\xC3\x97") + expected[k].count);
    // Beside its point: within a point's reach of its centre.
    EXPECT_NEAR(std::stod(counts[k].at("x")), x.at(expected[k].mwl), 30);
    EXPECT_NEAR(std::stod(counts[k].at("y")), y.at(expected[k].sr), 30);
    // Inside the plot area, in the room the axes leave at their ends.
    EXPECT_LT(std::stod(counts[k].at("x")) + 20, std::stod(area.at("data-right")));
    EXPECT_GT(std::stod(counts[k].at("y")) - 10, std::stod(area.at("data-top")));
  }
  EXPECT_NE(subtitle_of(run.out).find("\xC3\x97N beside a point: N languages at that place."), std::string::npos)
      << subtitle_of(run.out);

  // Apart, no count and no word of it.
  const ProgramRun apart = plot({}, kHeader + row("qa", "Tavoro", "4.5", "20") + row("qb", "Nakeli", "4.51", "20"));
  EXPECT_TRUE(elements(apart.out, "text", "count").empty());
  EXPECT_EQ(subtitle_of(apart.out).find("beside a point"), std::string::npos);
}

// Does the segment from (x1, y1) to (x2, y2) pass through the box?
bool crosses(double x1, double y1, double x2, double y2, double left, double top, double right, double bottom) {
  for (int step = 0; step <= 1000; ++step) {
    const double t = step / 1000.0;
    const double x = x1 + t * (x2 - x1);
    const double y = y1 + t * (y2 - y1);
    if (x >= left && x <= right && y >= top && y <= bottom) return true;
  }
  return false;
}

// Languages on a rising line, each label set right of its point, where the
// fitted line runs through some of them: the line comes first in the SVG,
// so that everything after it is drawn over it, and the labels and counts
// stand on a white halo.
TEST(FitLine, PassesUnderTheLabelsAndTheBox) {
  std::string table = kHeader;
  for (int i = 0; i < 12; ++i) {
    table += row("q" + std::to_string(i), "Language" + std::to_string(i), std::to_string(3 + i * 0.25),
                 std::to_string(14 + i * 2 + (i % 3 == 0 ? 1 : 0)));
  }
  table += row("qx", "Twin", "3.75", "18") + row("qy", "Twin", "3.75", "18");
  const ProgramRun run = plot({"--fit"}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  expect_renders(run.out, "fit_under_labels");
  const auto fit = elements(run.out, "line", "fit");
  ASSERT_EQ(fit.size(), 1u);
  const double x1 = std::stod(fit[0].at("x1")), y1 = std::stod(fit[0].at("y1"));
  const double x2 = std::stod(fit[0].at("x2")), y2 = std::stod(fit[0].at("y2"));
  // The case is real: the line crosses a label's box.
  std::size_t crossed = 0;
  const auto labels = elements(run.out, "text", "label");
  ASSERT_FALSE(labels.empty());
  const std::string group = run.out.substr(run.out.find("<g class=\"labels\""));
  const double font = std::stod(group.substr(group.find("font-size=\"") + 11));
  for (const Element& label : labels) {
    const double left = std::stod(label.at("x"));
    const double baseline = std::stod(label.at("y"));
    const double width = wlm::plot::shown_width(unescaped(label.at("text")), font);
    crossed += crosses(x1, y1, x2, y2, left, baseline - font * 0.9, left + width, baseline + font * 0.3);
  }
  EXPECT_GT(crossed, 0u) << "the fitted line crosses no label: the test shows nothing";

  const std::size_t line_at = run.out.find("<line class=\"fit\"");
  for (const char* later : {"<g class=\"correlation\"", "<g class=\"points\"", "<g class=\"coincident\"",
                            "<g class=\"labels\""}) {
    SCOPED_TRACE(later);
    ASSERT_NE(run.out.find(later), std::string::npos);
    EXPECT_LT(line_at, run.out.find(later));
  }
  EXPECT_GT(run.out.find("<text class=\"label\""), run.out.find("<g class=\"labels\""));
  EXPECT_EQ(run.out.find("<text class=\"label\"", run.out.find("</g>", run.out.find("<g class=\"labels\""))),
            std::string::npos)
      << "every label is inside the labels' group";
  const std::string halo = "stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
  for (const char* text_group : {"<g class=\"labels\"", "<g class=\"coincident\""}) {
    SCOPED_TRACE(text_group);
    const std::size_t at = run.out.find(text_group);
    const std::string opening = run.out.substr(at, run.out.find('>', at) - at);
    EXPECT_NE(opening.find(halo), std::string::npos) << opening;
  }
  // The box with the equation hides the line behind its text.
  const std::string box = run.out.substr(run.out.find("<g class=\"correlation\""));
  EXPECT_NE(box.find("fill=\"#ffffff\" fill-opacity=\"0.92\""), std::string::npos);
}

}  // namespace
