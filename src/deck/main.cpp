// wlmeasure: reads a deck of word lists on standard input and writes the
// report on standard output.
#include <string_view>

#include "deck/command_line.hpp"
#include "deck/run_driver.hpp"

int main(int argc, char** argv) {
  if (argc == 2) {
    if (std::string_view(argv[1]) == "--help") return wlm::print_usage();
    if (std::string_view(argv[1]) == "--version") return wlm::print_version();
  }
  wlm::RecordUnits units;
  units.start();
  return wlm::run_to_end(units, [](wlm::RecordUnits& u) { wlm::run_program(u); });
}
