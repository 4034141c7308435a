// wlmeasure: reads a deck of word lists on standard input and writes the
// report on standard output.
#include <span>

#include "deck/command_line.hpp"
#include "deck/run_driver.hpp"

int main(int argc, char** argv) {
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
  if (line.mode == wlm::RunMode::Check) return wlm::check_deck(units);
  return wlm::run_to_end(units, [mode = line.mode](wlm::RecordUnits& u) { wlm::run_program(u, mode); });
}
