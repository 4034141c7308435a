// wlmeasure: reads a deck of word lists on standard input and writes the
// report on standard output.
#include <new>
#include <span>

#include "deck/command_line.hpp"
#include "deck/run_driver.hpp"

int main(int argc, char** argv) try {
  const wlm::CommandLine line =
      wlm::parse_command_line(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  switch (line.action) {
    case wlm::CommandLine::Action::Help: return wlm::print_usage();
    case wlm::CommandLine::Action::Version: return wlm::print_version();
    case wlm::CommandLine::Action::UsageError: return wlm::print_usage_error();
    case wlm::CommandLine::Action::Run: break;
  }
  wlm::RecordUnits units;
  units.start();
  wlm::RunWorkspace workspace;
  return wlm::run_deck(units, workspace, line.mode);
} catch (const std::bad_alloc&) {
  // Memory ran out before the run could start (its input buffer, say).
  wlm::write_diagnostic(2, wlm::FailureCode::F6700, wlm::StatementKind::Memory, "out of memory starting the run");
  return 1;
}
