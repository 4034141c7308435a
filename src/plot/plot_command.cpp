#include "plot/plot_command.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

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

  const PlotOptions options{
      request.label == "iso" ? LabelText::kIso : LabelText::kName, request.fit};
  PlotData data;
  Plot plot;
  std::vector<long> joined_headers;
  try {
    const Table table = read_table(text);
    joined_headers = table.joined_headers;
    data = select_columns(table, request.x, request.y, request.color);
    plot = render_svg(data, options);
  } catch (const text::InputError& e) {
    say(streams.err, source + ", line " + std::to_string(e.line()) + ": " + e.message());
    return kFailed;
  }
  // One line for each header of a table joined on and each label left out,
  // written in one go: with many thousands of languages most labels find
  // no place.
  std::string notes;
  const auto note = [&](long line, const std::string& what) {
    notes += std::string(kProgram) + source + ", line " + std::to_string(line) + ": " + what + "\n";
  };
  for (const long line : joined_headers) {
    note(line, "the header again, as where tables are joined end to end: passed over, the rows after it plotted "
               "with the rest");
  }
  for (const std::size_t i : plot.labels_left_out) {
    const Language& language = data.languages[i];
    note(language.line, "the label " + text::quoted_value(label_text(language, options.label)) +
                            " is left out: no free place beside its point");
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
  try {
    return run(request, streams);
  } catch (const std::bad_alloc&) {
    say(streams.err, "out of memory");
    return kFailed;
  }
}

}  // namespace wlm::plot
