// The page's way into a run: one deck held in a file of the module's
// in-memory file system, run in one mode through the core's library, with
// standard input, standard output and standard error on in-memory files.
// The module's own console streams are never used: they are terminals that
// turn NUL bytes into line ends and bytes above 127 into replacement
// characters. The page writes the deck file, calls wlm_measure_deck, and reads
// the two output files back.
#include <emscripten/emscripten.h>

#include <span>

#include "deck/command_line.hpp"
#include "deck/library.hpp"
#include "web/module_files.hpp"

namespace {

// What wlm_measure_deck gives besides the run's exit status and kNoStreams.
constexpr int kNoSuchMode = 2;  // the mode is none of the run's modes

}  // namespace

// Runs the deck in deck_path with the command line `option` ("" for the plain
// run, "--check", "--tsv", "--entries"); standard output goes to out_path and
// standard error to err_path, both made anew. Returns the run's exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int wlm_measure_deck(const char* option, const char* deck_path, const char* out_path,
                                                const char* err_path) {
  const char* const arguments[] = {option};
  const std::size_t count = option[0] == '\0' ? 0 : 1;
  const wlm::CommandLine line = wlm::parse_command_line(std::span<const char* const>(arguments, count));
  if (line.action != wlm::CommandLine::Action::Run) return kNoSuchMode;

  const wlm::web::ModuleFile in(deck_path, wlm::web::ModuleFile::Use::Read);
  const wlm::web::ModuleFile out(out_path, wlm::web::ModuleFile::Use::Write);
  const wlm::web::ModuleFile err(err_path, wlm::web::ModuleFile::Use::Write);
  if (!in.is_open() || !out.is_open() || !err.is_open()) return wlm::web::kNoStreams;
  wlm::RunRequest request;
  request.mode = line.mode;
  return wlm::run_deck(wlm::Descriptors{in.fd(), out.fd(), err.fd()}, request).status;
}
