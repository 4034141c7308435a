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
#include "plot/table.hpp"
#include "records/io/output_unit.hpp"
#include "text/message_text.hpp"
#include "text/output_file.hpp"
#include "text/text_file.hpp"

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
void tell(int err, const std::string& text) { write_ignoring_errors(err, text.data(), text.size()); }

void say(int err, const std::string& message) { tell(err, kProgram + message + "\n"); }

// The whole input, or nothing with a message on standard error.
bool read_all(int in, const std::string& source, std::string& text, int err) {
  const int error = text::read_all(in, text);
  if (error != 0) say(err, "cannot read " + source + ": " + std::strerror(error));
  return error == 0;
}

// Writes the whole output; "" when it went out, else the system's words for
// what stopped it.
std::string write_all(int fd, std::string_view bytes) {
  const text::WholeWrite outcome = text::write_whole(fd, bytes);
  if (!outcome.failed()) return "";
  return outcome.error == kNothingWritten ? "no byte was taken" : std::strerror(outcome.error);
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
  std::vector<long> joined_headers;
  try {
    const Table table = read_table(text);
    joined_headers = table.joined_headers;
    data = select_columns(table, request.columns);
    plot = render_svg(data, PlotOptions{request.fit});
  } catch (const text::InputError& e) {
    say(streams.err, source + ", line " + std::to_string(e.line()) + ": " + e.message());
    return kFailed;
  }
  // One line for each header of a table joined on, each row without a
  // point and each label left out, written in one go: with many thousands
  // of languages most labels find no place.
  std::string notes;
  const auto note = [&](long line, const std::string& what) {
    notes += std::string(kProgram) + source + ", line " + std::to_string(line) + ": " + what + "\n";
  };
  for (const long line : joined_headers) {
    note(line, "the header again, as where tables are joined end to end: passed over, the rows after it plotted "
               "with the rest");
  }
  for (const RowNotDrawn& row : data.not_drawn) {
    note(row.line, text::quoted_value(row.name) + " is not drawn: its " + text::quoted_value(row.column) +
                       " is empty");
  }
  for (const std::size_t i : plot.labels_left_out) {
    const Language& language = data.languages[i];
    note(language.line,
         "the label " + text::quoted_value(language.label) + " is left out: no free place beside its point");
  }
  tell(streams.err, notes);
  const std::string error = write_all(streams.out, plot.svg);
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
            return bar_axes(axes) ? std::string() : "the axes are x, y or xy, not " + text::quoted_value(axes);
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
    const std::string error = write_all(streams.out, text.str());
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
