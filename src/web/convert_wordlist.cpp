// The page's way into the converter: the word list's files lie in the
// module's in-memory file system, the command line comes as the program
// takes it (a JSON array of its arguments), and the deck or the table goes
// to one file, the notes or the failure to another. It runs wlmeasure-cldf
// itself, with the shipped concept lists in the module (the build embeds
// them in kConceptListsFolder) and no other folder to look in.
#include <emscripten/emscripten.h>

#include "converter/program.hpp"
#include "web/module_files.hpp"

namespace {

constexpr const char* kConceptListsFolder = "/concept-lists";

}  // namespace

// Runs wlmeasure-cldf with the arguments in `arguments_json` (its tables
// named by paths of the module's file system, relative ones from its current
// folder); the deck or the table goes to out_path and the notes or the
// failure to err_path, both made anew. Returns the program's exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int wlm_convert_wordlist(const char* arguments_json, const char* out_path,
                                                        const char* err_path) {
  std::optional<wlm::web::CommandArguments> arguments =
      wlm::web::CommandArguments::parse("wlmeasure-cldf", arguments_json);
  if (!arguments) return wlm::web::kNoCommandLine;
  const wlm::web::ModuleFile out(out_path, wlm::web::ModuleFile::Use::Write);
  const wlm::web::ModuleFile err(err_path, wlm::web::ModuleFile::Use::Write);
  if (!out.is_open() || !err.is_open()) return wlm::web::kNoStreams;
  return wlm::converter::run_program(arguments->argc(), arguments->argv(), {out.fd(), err.fd()}, {kConceptListsFolder});
}
