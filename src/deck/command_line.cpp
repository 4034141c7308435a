#include "deck/command_line.hpp"

#include <string_view>

#include "records/io/output_unit.hpp"

#ifndef WLM_VERSION
#define WLM_VERSION "unknown"
#endif

namespace wlm {
namespace {

int print(std::string_view text) {
  write_ignoring_errors(1, text.data(), text.size());
  return 0;
}

}  // namespace

int print_usage() {
  return print(
      "usage: wlmeasure < DECK > REPORT\n"
      "\n"
      "Reads an input deck on standard input: a control block (parameter line,\n"
      "meaning-list format, meaning list, symbol alphabet, separator line)\n"
      "followed by the word lists of many languages.\n"
      "Writes the report on standard output: a header, then one tab-separated\n"
      "line per reported language with its ISO code, name, MWL, SR and NW,\n"
      "with CR LF line ends. Diagnostics go to standard error; the exit status\n"
      "is 0 after a normal end and 1 after a failure.\n"
      "\n"
      "The deck format and every diagnostic are described in README.md and in\n"
      "the manual page wlmeasure(1).\n");
}

int print_version() { return print("wlmeasure " WLM_VERSION "\n"); }

}  // namespace wlm
