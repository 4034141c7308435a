// What the plot tests share: running the program, the tools that check its
// SVG (xmllint, rsvg-convert), and reading elements back from the SVG.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/program_run.hpp"

namespace wlm::plot_testing {

// The plot program with `args` and `input` on standard input.
wlm::testing::ProgramRun plot(const std::vector<std::string>& args, const std::string& input = "");

// A tool the tests need; missing, the test fails with the package to install.
bool have_tool(const char* path, const char* package);

struct ToolRun {
  int status;
  std::string err;
};

// Runs a tool on `content` written to a file of the given name, standard
// output discarded.
ToolRun run_tool(const std::string& command_before_file, const std::string& content, const std::string& file_name);

// xmllint finds the SVG well-formed and rsvg-convert renders it, both
// without a word on standard error.
void expect_renders(const std::string& svg, const std::string& name);

// Renders the SVG on a canvas larger by a margin on every side and expects
// every pixel outside the picture's own box to stay untouched: nothing is
// drawn outside the picture.
void expect_nothing_outside(const std::string& svg, const std::string& name);

// A straight line through two ticks read back from the SVG: the value each
// tick line stands for and where it is drawn.
struct AxisFromTicks {
  double value_a = 0, at_a = 0, value_b = 0, at_b = 0;
  double at(double value) const { return at_a + (value - value_a) * (at_b - at_a) / (value_b - value_a); }
  double value(double at) const { return value_a + (at - at_a) * (value_b - value_a) / (at_b - at_a); }
};
AxisFromTicks ticks_of(const std::string& svg, const std::string& axis);

// Every element of the SVG that starts with `<tag` and has class="klass",
// as its attributes, with "text" for the character data of a text element.
using Element = std::map<std::string, std::string>;
std::vector<Element> elements(const std::string& svg, const std::string& tag, const std::string& klass);

// The subtitle's lines joined by blanks.
std::string subtitle_of(const std::string& svg);

// The XML text as it reads: the five entities turned back into characters.
std::string unescaped(const std::string& xml);

}  // namespace wlm::plot_testing
