// wlmeasure-plot: reads the table that `wlmeasure --tsv` writes (from a file
// or standard input) and writes an SVG scatter plot of the languages to
// standard output.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "plot/languages.hpp"
#include "plot/svg.hpp"
#include "plot/table.hpp"

namespace {

constexpr int kBadTable = 1;
constexpr int kUsage = 2;

// The whole input, or nothing with a message on standard error.
bool read_all(std::FILE* in, const std::string& source, std::string& text) {
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  if (std::ferror(in)) {
    std::cerr << "wlmeasure-plot: cannot read " << source << ": " << std::strerror(errno) << "\n";
    return false;
  }
  return true;
}

int run(const std::string& file, const std::string& x, const std::string& y, const std::string& label) {
  const std::string source = file.empty() || file == "-" ? "standard input" : file;
  std::string text;
  if (source == "standard input") {
    if (!read_all(stdin, source, text)) return kBadTable;
  } else {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
      std::cerr << "wlmeasure-plot: cannot open " << file << ": " << std::strerror(errno) << "\n";
      return kBadTable;
    }
    const bool ok = read_all(in, source, text);
    std::fclose(in);
    if (!ok) return kBadTable;
  }

  std::string svg;
  try {
    const wlm::plot::PlotData data = wlm::plot::select_columns(wlm::plot::read_table(text), x, y);
    svg = wlm::plot::render_svg(data, label == "iso" ? wlm::plot::LabelText::kIso : wlm::plot::LabelText::kName);
  } catch (const wlm::plot::TableError& e) {
    std::cerr << "wlmeasure-plot: " << source << ", line " << e.line() << ": " << e.what() << "\n";
    return kBadTable;
  }
  if (std::fwrite(svg.data(), 1, svg.size(), stdout) != svg.size() || std::fflush(stdout) != 0) {
    std::cerr << "wlmeasure-plot: cannot write the plot: " << std::strerror(errno) << "\n";
    return kBadTable;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the table that `wlmeasure --tsv` writes as an SVG scatter plot on standard output.",
               "wlmeasure-plot"};
  std::string x = "mwl";
  std::string y = "sr";
  std::string label = "language";
  std::string file;
  app.add_option("--x", x, "numeric column for the horizontal axis")->capture_default_str();
  app.add_option("--y", y, "numeric column for the vertical axis (e.g. sr_at_min)")->capture_default_str();
  app.add_option("--label", label, "what labels each point: the language name or its ISO code")
      ->check(CLI::IsMember({"iso", "language"}))
      ->capture_default_str();
  app.add_option("FILE", file, "the table to read; standard input when absent or -");
  app.set_version_flag("--version", std::string("wlmeasure-plot ") + WLM_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kUsage;
  }
  try {
    return run(file, x, y, label);
  } catch (const std::bad_alloc&) {
    std::cerr << "wlmeasure-plot: out of memory\n";
    return kBadTable;
  }
}
