// wlmeasure: reads a deck of word lists on standard input and writes the
// report (or in another mode a table, or findings) on standard output.
#include <span>

#include "deck/command_line.hpp"
#include "deck/library.hpp"

int main(int argc, char** argv) {
  const wlm::CommandLine line =
      wlm::parse_command_line(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  switch (line.action) {
    case wlm::CommandLine::Action::Help: return wlm::print_usage();
    case wlm::CommandLine::Action::Version: return wlm::print_version();
    case wlm::CommandLine::Action::UsageError: return wlm::print_usage_error();
    case wlm::CommandLine::Action::Run: break;
  }
  wlm::RunRequest request;
  request.mode = line.mode;
  request.rarefaction_tokens = line.rarefaction_tokens;
  return wlm::run_deck(wlm::Descriptors{}, request).status;
}
