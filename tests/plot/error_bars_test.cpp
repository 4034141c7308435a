// Error bars as the program draws them: each reaches as far as its spread
// says on the axes the SVG shows, an empty spread draws none, the caption
// says what the bars are, and a table without the spread's column is
// refused. Rows without a value on an axis are left out and named.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "plot_test_support.hpp"

namespace {

using namespace wlm::plot_testing;
using wlm::testing::ProgramRun;

// Three languages with both spreads, one whose SR at a common number of
// tokens has no spread (a hand-edited cell), one with no SR at tokens.
const std::string kTable =
    "iso\tlanguage\tmwl\tsr\tnw\tmwl_sd\tsegment_tokens\tsr_at_tokens\tsr_at_tokens_sd\trarefaction_tokens\n"
    "qta\tTavoro\t4.000\t20\t64\t1.600\t256\t18.500\t1.500\t100\n"
    "qnk\tNakeli\t5.000\t26\t100\t2.000\t500\t21.250\t0.750\t100\n"
    "qsr\tSuruna\t6.000\t30\t81\t0.900\t486\t24.000\t2.000\t100\n"
    "qda\tDasu\t4.500\t24\t49\t1.400\t221\t20.000\t\t100\n"
    "qwi\tWiraku\t3.500\t12\t20\t1.000\t70\t\t\t100\n";

struct Bar {
  double from, to;  // drawn ends along its axis, in drawing coordinates
  double across;    // where it stands on the other axis
};

// The bars of the SVG by ISO code and axis, read from their paths: a line
// "M a b H c" across or "M a b V c" up, then the caps.
std::map<std::string, Bar> bars(const std::string& svg, const std::string& axis) {
  std::map<std::string, Bar> found;
  for (const Element& e : elements(svg, "path", "error-bar")) {
    if (e.at("data-axis") != axis) continue;
    std::smatch m;
    const std::string d = e.at("d");
    EXPECT_TRUE(std::regex_search(d, m, std::regex("^M([-0-9.]+) ([-0-9.]+)[HV]([-0-9.]+)M"))) << d;
    const double a = std::stod(m[1]), b = std::stod(m[2]), c = std::stod(m[3]);
    found[e.at("data-iso")] = axis == "x" ? Bar{a, c, b} : Bar{b, c, a};
  }
  return found;
}

TEST(ErrorBarsDrawn, EachSpreadOnEachAxis) {
  const ProgramRun run = plot({"--y", "sr_at_tokens", "--error-bars"}, kTable);
  ASSERT_EQ(run.status, 0) << run.err;
  expect_renders(run.out, "error_bars");
  const AxisFromTicks x = ticks_of(run.out, "x");
  const AxisFromTicks y = ticks_of(run.out, "y");
  struct Expected {
    const char* iso;
    double mwl, x_error;  // the standard error: mwl_sd / sqrt(NW)
    double sr, y_error;   // sr_at_tokens_sd as it stands; negative: no bar
  };
  const std::vector<Expected> expected = {
      {"qta", 4.0, 1.6 / 8, 18.5, 1.5},
      {"qnk", 5.0, 0.2, 21.25, 0.75},
      {"qsr", 6.0, 0.1, 24.0, 2.0},
      {"qda", 4.5, 0.2, 20.0, -1},
  };
  const auto across = bars(run.out, "x");
  const auto up = bars(run.out, "y");
  EXPECT_EQ(across.size(), 4u);
  EXPECT_EQ(up.size(), 3u);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.iso);
    ASSERT_EQ(across.count(e.iso), 1u);
    const Bar& h = across.at(e.iso);
    EXPECT_NEAR(x.value(h.from), e.mwl - e.x_error, 0.001);
    EXPECT_NEAR(x.value(h.to), e.mwl + e.x_error, 0.001);
    EXPECT_NEAR(y.value(h.across), e.sr, 0.001);
    if (e.y_error < 0) {
      EXPECT_EQ(up.count(e.iso), 0u) << "an empty spread draws no bar";
      continue;
    }
    ASSERT_EQ(up.count(e.iso), 1u);
    const Bar& v = up.at(e.iso);
    EXPECT_NEAR(y.value(v.from), e.sr - e.y_error, 0.001);
    EXPECT_NEAR(y.value(v.to), e.sr + e.y_error, 0.001);
    EXPECT_NEAR(x.value(v.across), e.mwl, 0.001);
  }
  // The axes reach the bars' ends: none is cut at the frame.
  const Element area = elements(run.out, "g", "plot-area").at(0);
  EXPECT_LT(std::stod(area.at("data-left")), x.at(4.0 - 0.2));
  EXPECT_GT(std::stod(area.at("data-top")), 0);
  EXPECT_LT(std::stod(area.at("data-top")), y.at(24.0 + 2.0));
  // The bars lie under the points.
  EXPECT_LT(run.out.find("class=\"error-bars\""), run.out.find("class=\"points\""));
  EXPECT_NE(subtitle_of(run.out).find("Bars: \xC2\xB1" "1 standard error of MWL; \xC2\xB1" "1 standard deviation of SR "
                                      "at a common number of tokens. No bar where the table gives no spread "
                                      "(1 language)."),
            std::string::npos)
      << subtitle_of(run.out);
}

// --error-bars=y: the bars of that axis alone, and the caption says only
// what they are.
TEST(ErrorBarsDrawn, OneAxisNamed) {
  const ProgramRun run = plot({"--y", "sr_at_tokens", "--error-bars=y"}, kTable);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(bars(run.out, "x").empty());
  EXPECT_EQ(bars(run.out, "y").size(), 3u);
  const std::string caption = subtitle_of(run.out);
  EXPECT_NE(caption.find("Bars: \xC2\xB1" "1 standard deviation of SR at a common number of tokens. No bar"),
            std::string::npos)
      << caption;
  EXPECT_EQ(caption.find("standard error of"), std::string::npos) << caption;
  // Without the option, no bars and no caption.
  const ProgramRun plain = plot({"--y", "sr_at_tokens"}, kTable);
  EXPECT_EQ(plain.out.find("error-bar"), std::string::npos);
  EXPECT_EQ(subtitle_of(plain.out).find("Bars:"), std::string::npos);
}

// Bars asked of a table that lacks the spread's column, or of an axis
// whose column has none.
TEST(ErrorBarsDrawn, RefusedWhereThereIsNoSpread) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const std::string old_table = "iso\tlanguage\tmwl\tsr\tnw\nqta\tTavoro\t4.000\t20\t64\n";
  const std::vector<Case> cases = {
      {{"--error-bars"}, 1,
       "wlmeasure-plot: standard input, line 1: the header has no column \"mwl_sd\" (the spread of \"mwl\" for "
       "--error-bars); its columns are \"iso\", \"language\", \"mwl\", \"sr\", \"nw\"\n"},
      {{"--error-bars=y"}, 2,
       "wlmeasure-plot: --error-bars: column \"sr\" has no spread to draw; columns with one: mwl (standard error), "
       "sr_at_tokens (standard deviation)\nRun wlmeasure-plot --help for the options.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ProgramRun run = plot(c.args, old_table);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

// A language whose plotted measure is empty (too few tokens for SR at a
// common number of them) has no point: standard error names it with its
// line, and the subtitle counts it.
TEST(RowsNotDrawn, NamedAndCounted) {
  const ProgramRun run = plot({"--y", "sr_at_tokens"}, kTable);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "wlmeasure-plot: standard input, line 6: \"Wiraku\" is not drawn: its \"sr_at_tokens\" is empty\n");
  EXPECT_EQ(elements(run.out, "circle", "point").size(), 4u);
  EXPECT_NE(run.out.find(">r = 1.00, n = 4</text>"), std::string::npos);
  EXPECT_NE(subtitle_of(run.out).find("1 language not drawn: no value of SR at a common number of tokens (named on "
                                      "standard error)."),
            std::string::npos)
      << subtitle_of(run.out);
  EXPECT_NE(run.out.find("<title>SR at a common number of tokens against MWL for 4 languages</title>"),
            std::string::npos);
}

}  // namespace
