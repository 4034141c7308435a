// wlmeasure-plot: reads the table that `wlmeasure --tsv` writes (from a file
// or standard input) and writes an SVG scatter plot of the languages to
// standard output.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "plot/languages.hpp"
#include "plot/svg.hpp"
#include "plot/svg_output.hpp"
#include "plot/table.hpp"

namespace {

constexpr const char* kProgram = "wlmeasure-plot: ";
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Request {
  std::string file;
  std::string x = "mwl";
  std::string y = "sr";
  std::string label = "language";
  std::string color;
  bool fit = false;
};

// Standard error takes messages as they come; should it fail, there is no
// other place to say so.
void say(const std::string& message) {
  const std::string line = kProgram + message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// The whole input, or nothing with a message on standard error.
bool read_all(std::FILE* in, const std::string& source, std::string& text) {
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  if (std::ferror(in)) {
    say("cannot read " + source + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

// A name in a message: control bytes shown as '?'.
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7f ? '?' : c;
  }
  return out + "\"";
}

int run(const Request& request) {
  const std::string source = request.file.empty() || request.file == "-" ? "standard input" : request.file;
  std::string text;
  if (source == "standard input") {
    if (!read_all(stdin, source, text)) return kFailed;
  } else {
    std::FILE* in = std::fopen(request.file.c_str(), "rb");
    if (in == nullptr) {
      say("cannot open " + request.file + ": " + std::strerror(errno));
      return kFailed;
    }
    const bool ok = read_all(in, source, text);
    std::fclose(in);
    if (!ok) return kFailed;
  }

  const wlm::plot::PlotOptions options{
      request.label == "iso" ? wlm::plot::LabelText::kIso : wlm::plot::LabelText::kName, request.fit};
  wlm::plot::PlotData data;
  wlm::plot::Plot plot;
  try {
    data = wlm::plot::select_columns(wlm::plot::read_table(text), request.x, request.y, request.color);
    plot = wlm::plot::render_svg(data, options);
  } catch (const wlm::plot::TableError& e) {
    say(source + ", line " + std::to_string(e.line()) + ": " + e.what());
    return kFailed;
  }
  // One line for each label left out, written in one go: with many
  // thousands of languages most labels find no place.
  std::string left_out;
  for (const std::size_t i : plot.labels_left_out) {
    const wlm::plot::Language& language = data.languages[i];
    left_out += std::string(kProgram) + source + ", line " + std::to_string(language.line) + ": the label " +
                quoted(wlm::plot::label_text(language, options.label)) + " is left out: no free place beside its point\n";
  }
  std::fwrite(left_out.data(), 1, left_out.size(), stderr);
  const std::string error = wlm::plot::write_whole(STDOUT_FILENO, plot.svg);
  if (!error.empty()) {
    say("cannot write the plot to standard output: " + error);
    return kFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe or a full file shows as a failing write, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App app{"Draws the table that `wlmeasure --tsv` or `wlmeasure-cldf --tsv` writes as an SVG scatter plot "
               "on standard output.",
               "wlmeasure-plot"};
  app.footer("See man wlmeasure-plot for the whole guide.");
  Request request;
  app.add_option("--x", request.x, "numeric column for the horizontal axis")->capture_default_str();
  app.add_option("--y", request.y, "numeric column for the vertical axis (e.g. sr_at_min)")->capture_default_str();
  app.add_option("--label", request.label,
                 "what labels each point: the language name, or its ISO code (the name where it has none)")
      ->check(CLI::IsMember({"iso", "language"}))
      ->capture_default_str();
  app.add_option("--color", request.color, "colour the points by the values of this column (e.g. family)")
      ->type_name("COLUMN");
  app.add_flag("--fit", request.fit, "draw the least-squares line and give its equation");
  app.add_option("FILE", request.file, "the table to read; standard input when absent or -");
  app.set_version_flag("--version", std::string("wlmeasure-plot ") + WLM_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0) {
      say(std::string(e.what()) + "\nRun wlmeasure-plot --help for the options.");
      return kUsage;
    }
    // --help or --version: their text must reach standard output whole.
    std::ostringstream text;
    app.exit(e, text, text);
    const std::string error = wlm::plot::write_whole(STDOUT_FILENO, text.str());
    if (error.empty()) return 0;
    say("cannot write to standard output: " + error);
    return kFailed;
  }
  try {
    return run(request);
  } catch (const std::bad_alloc&) {
    say("out of memory");
    return kFailed;
  }
}
