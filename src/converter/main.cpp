// wlmeasure-cldf: writes a deck for wlmeasure from a CLDF Wordlist, or the
// table measured from it. The deck is built in memory and written only when
// the whole word list has been read, so a failure leaves standard output
// empty.
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <system_error>

#include "converter/program.hpp"

namespace {

// The shipped concept lists lie where the installed program, or the one in
// the build tree, finds them beside itself.
std::vector<std::filesystem::path> list_folders() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::vector<std::filesystem::path>{} : wlm::converter::concept_list_folders(program);
}

}  // namespace

int main(int argc, char** argv) {
  // Failed writes are reported as errors, never by a signal that ends the
  // program without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return wlm::converter::run_program(argc, argv, {STDOUT_FILENO, STDERR_FILENO}, list_folders());
}
