#include "plot/plot_command.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "plot/error_bars.hpp"
#include "plot/languages.hpp"
#include "plot/svg.hpp"
#include "plot/svg_output.hpp"
#include "plot/table.hpp"

#ifndef WLM_VERSION
#define WLM_VERSION "unknown"
#endif

namespace wlm::plot {

namespace {

constexpr const char* kProgram = "wlmeasure-plot: ";
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// --error-bars alone (which the command line gives as "true") asks for
// bars on each axis whose column has a spread; --error-bars=x, =y or =xy
// on the axes it names.
constexpr const char* kBarsOnEachAxis = "true";

struct Request {
  std::string file;
  ColumnChoice columns;
  std::string bars;
  bool fit = false;
};

// The axes --error-bars asks for; nothing for a value it does not take.
std::optional<BarAxes> bar_axes(const std::string& asked) {
  if (asked.empty()) return BarAxes::None;
  if (asked == kBarsOnEachAxis) return BarAxes::Each;
  if (asked == "x") return BarAxes::X;
  if (asked == "y") return BarAxes::Y;
  if (asked == "xy") return BarAxes::Both;
  return std::nullopt;
}

// Standard error takes messages as they come; should it fail, there is no
// other place to say so.
void tell(int err, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(err, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void say(int err, const std::string& message) { tell(err, kProgram + message + "\n"); }

// The whole input, or nothing with a message on standard error.
bool read_all(int in, const std::string& source, std::string& text, int err) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      say(err, "cannot read " + source + ": " + std::strerror(errno));
      return false;
    }
    if (got == 0) return true;
    text.append(buffer, static_cast<std::size_t>(got));
  }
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

int run(const Request& request, const PlotStreams& streams) {
  const std::string source = request.file.empty() || request.file == "-" ? "standard input" : request.file;
  std::string text;
  if (source == "standard input") {
    if (!read_all(streams.in, source, text, streams.err)) return kFailed;
  } else {
    const int in = ::open(request.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
      say(streams.err, "cannot open " + request.file + ": " + std::strerror(errno));
      return kFailed;
    }
    const bool ok = read_all(in, source, text, streams.err);
    ::close(in);
    if (!ok) return kFailed;
  }

  PlotData data;
  Plot plot;
  try {
    data = select_columns(read_table(text), request.columns);
    plot = render_svg(data, PlotOptions{request.fit});
  } catch (const TableError& e) {
    say(streams.err, source + ", line " + std::to_string(e.line()) + ": " + e.what());
    return kFailed;
  }
  // One line for each row without a point and each label left out,
  // written in one go: with many thousands of languages most labels find
  // no place.
  std::string left_out;
  const auto at_line = [&](long line) { return std::string(kProgram) + source + ", line " + std::to_string(line); };
  for (const RowNotDrawn& row : data.not_drawn) {
    left_out += at_line(row.line) + ": " + quoted(row.name) + " is not drawn: its " + quoted(row.column) +
                " is empty\n";
  }
  for (const std::size_t i : plot.labels_left_out) {
    const Language& language = data.languages[i];
    left_out += at_line(language.line) + ": the label " + quoted(language.label) +
                " is left out: no free place beside its point\n";
  }
  tell(streams.err, left_out);
  const std::string error = write_whole(streams.out, plot.svg);
  if (!error.empty()) {
    say(streams.err, "cannot write the plot to standard output: " + error);
    return kFailed;
  }
  return 0;
}

}  // namespace

int run_plot_command(int argc, const char* const* argv, const PlotStreams& streams) {
  CLI::App app{"Draws the table that `wlmeasure --tsv` or `wlmeasure-cldf --tsv` writes as an SVG scatter plot "
               "on standard output.",
               "wlmeasure-plot"};
  app.footer("See man wlmeasure-plot for the whole guide.");
  Request request;
  ColumnChoice& columns = request.columns;
  app.add_option("--x", columns.x, "numeric column for the horizontal axis")->capture_default_str();
  app.add_option("--y", columns.y, "numeric column for the vertical axis (e.g. sr_at_min)")->capture_default_str();
  app.add_option("--label", columns.label,
                 "the column that labels each point, such as iso or glottocode; a point whose field is empty "
                 "shows the language's name")
      ->type_name("COLUMN")
      ->capture_default_str();
  app.add_option("--color", columns.color, "colour the points by the values of this column (e.g. family)")
      ->type_name("COLUMN");
  app.add_flag("--fit", request.fit, "draw the least-squares line and give its equation");
  app.add_flag("--error-bars", request.bars,
               "draw error bars on each axis whose column has a spread: " + columns_with_spread() +
                   "; --error-bars=x, =y or =xy on the axes named")
      ->check(CLI::Validator(
          [](const std::string& axes) {
            return bar_axes(axes) ? std::string() : "the axes are x, y or xy, not " + quoted(axes);
          },
          "", "axes"))
      ->type_name("[=x|y|xy]");
  app.add_option("FILE", request.file, "the table to read; standard input when absent or -");
  app.set_version_flag("--version", std::string("wlmeasure-plot ") + WLM_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0) {
      say(streams.err, std::string(e.what()) + "\nRun wlmeasure-plot --help for the options.");
      return kUsage;
    }
    // --help or --version: their text must reach standard output whole.
    std::ostringstream text;
    app.exit(e, text, text);
    const std::string error = write_whole(streams.out, text.str());
    if (error.empty()) return 0;
    say(streams.err, "cannot write to standard output: " + error);
    return kFailed;
  }
  const BarChoice bars = choose_bars(bar_axes(request.bars).value_or(BarAxes::None), columns.x, columns.y);
  if (!bars.error.empty()) {
    say(streams.err, bars.error + "\nRun wlmeasure-plot --help for the options.");
    return kUsage;
  }
  columns.x_bars = bars.x;
  columns.y_bars = bars.y;
  try {
    return run(request, streams);
  } catch (const std::bad_alloc&) {
    say(streams.err, "out of memory");
    return kFailed;
  }
}

}  // namespace wlm::plot
