// The page's way into the plot: the table lies in a file of the module's
// in-memory file system, the command line comes as the program takes it (a
// JSON array of its arguments, the table's file among them), and the SVG
// goes to one file, the messages to another.
#include <emscripten/emscripten.h>

#include "plot/plot_command.hpp"
#include "web/module_files.hpp"

// Runs wlmeasure-plot with the arguments in `arguments_json`; standard input
// is empty, the SVG goes to out_path and the messages to err_path, both made
// anew. Returns the program's exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int wlm_plot_svg(const char* arguments_json, const char* out_path,
                                                const char* err_path) {
  std::optional<wlm::web::CommandArguments> arguments =
      wlm::web::CommandArguments::parse("wlmeasure-plot", arguments_json);
  if (!arguments) return wlm::web::kNoCommandLine;
  const wlm::web::ModuleFile in("/dev/null", wlm::web::ModuleFile::Use::Read);
  const wlm::web::ModuleFile out(out_path, wlm::web::ModuleFile::Use::Write);
  const wlm::web::ModuleFile err(err_path, wlm::web::ModuleFile::Use::Write);
  if (!in.is_open() || !out.is_open() || !err.is_open()) return wlm::web::kNoStreams;
  return wlm::plot::run_plot_command(arguments->argc(), arguments->argv(), {in.fd(), out.fd(), err.fd()});
}
