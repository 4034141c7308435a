// The page's way into the converter: the word list's files lie in the
// module's in-memory file system, the command line comes as the program
// takes it (a JSON array of its arguments), and the deck goes to one file,
// the notes or the failure to another. It does what wlmeasure-cldf's main
// does, with the shipped concept lists in the module (the build embeds them
// in kConceptListsFolder), and with no other folder to look in.
#include <emscripten/emscripten.h>

#include <exception>
#include <new>
#include <string>

#include "cldf/cldf_error.hpp"
#include "cldf/converter.hpp"
#include "cldf/deck_writer.hpp"
#include "cldf/options.hpp"
#include "cldf/output_file.hpp"
#include "web/module_files.hpp"

namespace {

using namespace wlm::cldf;

constexpr const char* kConceptListsFolder = "/concept-lists";

// Writes a message; there is nowhere to report a failure of that.
void tell(int err, const std::string& text) {
  try {
    write_whole(err, text, "a message");
  } catch (const CldfError&) {
  }
}

int convert(Options& options, int out, int err) {
  options.convert.concept_list_folders = {kConceptListsFolder};
  const Conversion conversion = convert_wordlist(options.convert);
  if (options.mapping_file) write_file(*options.mapping_file, mapping_table(conversion.list, conversion.symbols));
  write_whole(out, conversion.deck, "the deck to standard output");
  if (!options.quiet) {
    std::string notes;
    for (const std::string& note : conversion.notes) notes += std::string(kProgramPrefix) + note + "\n";
    tell(err, notes);
  }
  return 0;
}

int run(int argc, char** argv, int out, int err) {
  try {
    CommandLine command_line = parse_command_line(argc, argv);
    if (!command_line.error.empty()) {
      tell(err, command_line.error);
      return command_line.status;
    }
    if (!command_line.options) {
      write_whole(out, command_line.output, "to standard output");
      return command_line.status;
    }
    return convert(*command_line.options, out, err);
  } catch (const CldfError& e) {
    tell(err, std::string(kProgramPrefix) + e.message() + "\n");
  } catch (const std::bad_alloc&) {
    tell(err, std::string(kProgramPrefix) + "out of memory\n");
  } catch (const std::exception& e) {
    tell(err, std::string(kProgramPrefix) + e.what() + "\n");
  }
  return 1;
}

}  // namespace

// Runs wlmeasure-cldf with the arguments in `arguments_json` (its tables
// named by paths of the module's file system, relative ones from its current
// folder); the deck goes to out_path and the notes or the failure to
// err_path, both made anew. Returns the program's exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int wlm_convert_wordlist(const char* arguments_json, const char* out_path,
                                                        const char* err_path) {
  std::optional<wlm::web::CommandArguments> arguments =
      wlm::web::CommandArguments::parse("wlmeasure-cldf", arguments_json);
  if (!arguments) return wlm::web::kNoCommandLine;
  const wlm::web::ModuleFile out(out_path, wlm::web::ModuleFile::Use::Write);
  const wlm::web::ModuleFile err(err_path, wlm::web::ModuleFile::Use::Write);
  if (!out.is_open() || !err.is_open()) return wlm::web::kNoStreams;
  return run(arguments->argc(), arguments->argv(), out.fd(), err.fd());
}
