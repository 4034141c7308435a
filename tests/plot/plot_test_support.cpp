/*
 * Shared helpers for the plot tests: `plot` runs the plot binary on an in-memory input,
 * `expect_renders` and `expect_nothing_outside` pass the SVG to xmllint and rsvg-convert through
 * scratch files, and `ticks_of`, `elements`, `subtitle_of` and `unescaped` read values back out of
 * the SVG text with string searches and regexes. A tool's path comes from the build; an empty path
 * means the tool is absent, and the test then fails with the package to install instead of being
 * skipped. Scratch files live in a directory named by the process id, which each tool run removes
 * when done.
 */
#include "plot_test_support.hpp"

#include <unistd.h>
#if WLM_HAVE_PNG
#include <png.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "support/memory_files.hpp"

namespace wlm::plot_testing {
namespace {

namespace fs = std::filesystem;

// Keyed by process id so that test processes running side by side never share files; it is created
// on every call because `run_tool` and `expect_nothing_outside` remove it after use.
fs::path scratch_dir() {
  const fs::path dir = fs::temp_directory_path() / ("wlm_plot_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

// Finds the first ` name="..."` in the text; absent and empty attributes both come back as "". The
// name goes into the regex as it stands.
std::string attribute(const std::string& element, const std::string& name) {
  const std::regex value(" " + name + "=\"([^\"]*)\"");
  std::smatch m;
  return std::regex_search(element, m, value) ? m[1].str() : "";
}

}  // namespace

// The input sits in a memory file that serves as the program's standard input and is closed once
// the run has ended.
wlm::testing::ProgramRun plot(const std::vector<std::string>& args, const std::string& input) {
  const int fd = wlm::testing::memory_file(input);
  wlm::testing::ProgramSetup setup;
  setup.program = WLM_PLOT_BINARY;
  setup.args = args;
  setup.input_fd = fd;
  wlm::testing::ProgramRun run = wlm::testing::run_program(setup);
  ::close(fd);
  return run;
}

// An empty path fails the current test without stopping it, naming the package that supplies the
// tool.
bool have_tool(const char* path, const char* package) {
  if (*path != '\0') return true;
  ADD_FAILURE() << "the test needs the Debian package " << package << ": apt-get install " << package;
  return false;
}

// Runs the command through the shell with the file's path in single quotes, stdout discarded and
// stderr captured. The status is -1 when the shell did not exit normally.
ToolRun run_tool(const std::string& command_before_file, const std::string& content, const std::string& file_name) {
  const fs::path dir = scratch_dir();
  const fs::path path = dir / file_name;
  const fs::path err_path = dir / (file_name + ".err");
  std::ofstream(path, std::ios::binary) << content;
  const std::string command =
      command_before_file + " '" + path.string() + "' > /dev/null 2> '" + err_path.string() + "'";
  const int status = std::system(command.c_str());
  ToolRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, wlm::testing::read_file(err_path)};
  fs::remove_all(dir);
  return r;
}

// Asks for two things: xmllint must find well-formed XML with no message at all, and rsvg-convert
// must render a PNG (thrown away) with no message.
void expect_renders(const std::string& svg, const std::string& name) {
  if (have_tool(WLM_XMLLINT, "libxml2-utils")) {
    const ToolRun lint = run_tool(std::string(WLM_XMLLINT) + " --noout", svg, name + ".svg");
    EXPECT_EQ(lint.status, 0);
    EXPECT_EQ(lint.err, "");
  }
  if (have_tool(WLM_RSVG_CONVERT, "librsvg2-bin")) {
    const ToolRun render = run_tool(std::string(WLM_RSVG_CONVERT) + " --format=png", svg, name + ".svg");
    EXPECT_EQ(render.status, 0);
    EXPECT_EQ(render.err, "");
  }
}

#if WLM_HAVE_PNG
void expect_nothing_outside(const std::string& svg, const std::string& name) {
  if (!have_tool(WLM_RSVG_CONVERT, "librsvg2-bin")) return;
  // The page's size, then the same drawing on a canvas with a margin round it.
  const std::regex size("<svg [^>]*width=\"([0-9.]+)\" height=\"([0-9.]+)\" viewBox=\"0 0 [0-9.]+ [0-9.]+\"");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, size));
  const double width = std::stod(m[1]);
  const double height = std::stod(m[2]);
  constexpr int kMargin = 200;
  const std::string wider = std::to_string(width + 2 * kMargin);
  const std::string higher = std::to_string(height + 2 * kMargin);
  std::string enlarged = svg;
  enlarged.replace(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)),
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + wider + "\" height=\"" +
                       higher + "\" viewBox=\"-" + std::to_string(kMargin) + " -" + std::to_string(kMargin) + " " +
                       wider + " " + higher + "\"");
  const fs::path dir = scratch_dir();
  const fs::path svg_path = dir / (name + ".svg");
  const fs::path png_path = dir / (name + ".png");
  std::ofstream(svg_path, std::ios::binary) << enlarged;
  const std::string command = std::string(WLM_RSVG_CONVERT) + " --format=png '" + svg_path.string() + "' -o '" +
                              png_path.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, png_path.c_str())) << image.message;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
  fs::remove_all(dir);

  std::size_t touched = 0;
  std::string first;
  for (png_uint_32 y = 0; y < image.height; ++y) {
    for (png_uint_32 x = 0; x < image.width; ++x) {
      const double px = static_cast<double>(x) - kMargin;
      const double py = static_cast<double>(y) - kMargin;
      const bool outside = px < 0 || py < 0 || px >= width || py >= height;
      // Byte 3 of each RGBA pixel is alpha; any pixel in the margin that is not fully transparent
      // counts, and the first one is reported.
      if (outside && pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] != 0) {
        if (touched++ == 0) first = std::to_string(px) + ", " + std::to_string(py);
      }
    }
  }
  EXPECT_EQ(touched, 0u) << name << ": pixels drawn outside the picture, the first at " << first;
}
#else
// With no libpng this always fails, through `have_tool` given an empty path.
void expect_nothing_outside(const std::string&, const std::string&) { have_tool("", "libpng-dev"); }
#endif

AxisFromTicks ticks_of(const std::string& svg, const std::string& axis) {
  // x ticks are placed by their x1, y ticks by their y1.
  const std::regex tick("<line class=\"tick " + axis + "\" data-value=\"([-0-9.]+)\" x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\"");
  std::vector<std::pair<double, double>> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tick); it != std::sregex_iterator(); ++it) {
    found.emplace_back(std::stod((*it)[1]), std::stod((*it)[axis == "x" ? 2 : 3]));
  }
  EXPECT_GE(found.size(), 2u) << axis << " ticks";
  if (found.size() < 2) return {};
  // Returns the first and the last tick in document order, each as a value and its position.
  return {found.front().first, found.front().second, found.back().first, found.back().second};
}

std::vector<Element> elements(const std::string& svg, const std::string& tag, const std::string& klass) {
  std::vector<Element> found;
  const std::string start = "<" + tag + " class=\"" + klass + "\"";
  // The next search starts one past the last match. The element's text stops before its '>', so a
  // self-closing "/" may be left in, and the attribute regex ignores it.
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::size_t end = svg.find('>', at);
    const std::string element = svg.substr(at, end - at);
    Element e;
    const std::regex pair(" ([a-z0-9-]+)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(element.begin(), element.end(), pair); it != std::sregex_iterator(); ++it) {
      e[(*it)[1]] = (*it)[2];
    }
    // The raw, still escaped content up to the first "</text>".
    if (tag == "text") e["text"] = svg.substr(end + 1, svg.find("</text>", end) - end - 1);
    if (tag == "g") {
      // A legend entry: its swatch's fill and its text.
      const std::size_t close = svg.find("</g>", end);
      const std::string inside = svg.substr(end + 1, close - end - 1);
      e["swatch-fill"] = attribute(inside, "fill");
      e["swatch-r"] = attribute(inside, "r");
      const std::size_t text = inside.find("<text");
      if (text != std::string::npos) {
        const std::size_t text_end = inside.find('>', text);
        e["text"] = inside.substr(text_end + 1, inside.find("</text>", text_end) - text_end - 1);
      }
    }
    found.push_back(std::move(e));
  }
  return found;
}

std::string subtitle_of(const std::string& svg) {
  std::string joined;
  // Subtitle lines are joined with single spaces before unescaping.
  for (const Element& line : elements(svg, "text", "subtitle")) joined += (joined.empty() ? "" : " ") + line.at("text");
  return unescaped(joined);
}

std::string unescaped(const std::string& xml) {
  static const std::vector<std::pair<std::string, std::string>> kEntities = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  std::string out;
  // Each position is matched only once, so "&amp;lt;" becomes "&lt;" and not "<".
  for (std::size_t i = 0; i < xml.size();) {
    bool replaced = false;
    for (const auto& [entity, c] : kEntities) {
      if (xml.compare(i, entity.size(), entity) == 0) {
        out += c;
        i += entity.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += xml[i++];
  }
  return out;
}

}  // namespace wlm::plot_testing
