#include "deck/command_line.hpp"

#include <string>
#include <string_view>

#include "records/io/output_unit.hpp"

#ifndef WLM_VERSION
#define WLM_VERSION "unknown"
#endif

namespace wlm {
namespace {

constexpr int kUsageErrorStatus = 2;
constexpr int kUnwrittenStatus = 1;

// The text on standard output; one line on standard error and status 1 when
// it cannot be written there.
int print(std::string_view text) {
  const std::string error = write_all_or_reason(1, text);
  if (error.empty()) return 0;
  const std::string line = "wlmeasure: cannot write to standard output: " + error + "\n";
  write_ignoring_errors(2, line.data(), line.size());
  return kUnwrittenStatus;
}

}  // namespace

CommandLine parse_command_line(std::span<const char* const> arguments) {
  CommandLine line;
  if (arguments.empty()) return line;
  if (arguments.size() > 1) {
    line.action = CommandLine::Action::UsageError;
    return line;
  }
  const std::string_view option = arguments[0];
  if (option == "--help" || option == "-h") {
    line.action = CommandLine::Action::Help;
  } else if (option == "--version") {
    line.action = CommandLine::Action::Version;
  } else if (option == "--check") {
    line.mode = RunMode::Check;
  } else if (option == "--tsv") {
    line.mode = RunMode::Table;
  } else if (option == "--entries") {
    line.mode = RunMode::Entries;
  } else {
    line.action = CommandLine::Action::UsageError;
  }
  return line;
}

int print_usage() {
  return print(
      "usage: wlmeasure < DECK > REPORT\n"
      "       wlmeasure --check < DECK\n"
      "       wlmeasure --tsv < DECK > TABLE\n"
      "       wlmeasure --entries < DECK > ENTRIES\n"
      "\n"
      "Reads an input deck on standard input: a control block (parameter line,\n"
      "meaning-list format, meaning list, symbol alphabet, separator line)\n"
      "followed by the word lists of many languages.\n"
      "Writes the report on standard output: a header, then one tab-separated\n"
      "line per reported language with its ISO code, name, MWL, SR and NW,\n"
      "with CR LF line ends. Diagnostics go to standard error; the exit status\n"
      "is 0 after a normal end and 1 after a failure.\n"
      "\n"
      "  --check    reads the deck as the run does and names every place where\n"
      "             data would be lost or miscounted; writes no report\n"
      "  --tsv      writes the reported languages as a tab-separated table\n"
      "  --entries  writes every entry the run segments as a row of a\n"
      "             tab-separated table: its segments, counted or not, a loan\n"
      "  --help, -h this text\n"
      "  --version  the version\n"
      "\n"
      "The deck's format, line by line: man 5 wlmeasure-deck.\n"
      "See man wlmeasure for the whole guide.\n");
}

int print_version() { return print("wlmeasure " WLM_VERSION "\n"); }

int print_usage_error() {
  static constexpr std::string_view kText =
      "usage: wlmeasure [--check | --tsv | --entries] < DECK (the deck is read from standard input; "
      "other options: --help, -h, --version)\n";
  write_ignoring_errors(2, kText.data(), kText.size());
  return kUsageErrorStatus;
}

}  // namespace wlm
