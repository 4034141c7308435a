/*
 * Turns the arguments into a CommandLine and prints the help, version and usage-error texts. A
 * single argument picks an action or a mode. Two or more arguments must be exactly --tsv together
 * with --rarefaction-tokens and its number. print returns 0, or 1 when standard output cannot be
 * written; a usage error always gives 2.
 */
#include "deck/command_line.hpp"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "deck/language_measurer.hpp"
#include "records/io/output_unit.hpp"

#ifndef WLM_VERSION
// The build may set the version text; without it the text is "unknown".
#define WLM_VERSION "unknown"
#endif

namespace wlm {
namespace {

constexpr int kUsageErrorStatus = 2;
constexpr int kUnwrittenStatus = 1;

// The text on standard output; one line on standard error and status 1 when
// it cannot be written there.
int print(std::string_view text) {
  // An empty result means the whole text was written; otherwise it holds the reason.
  const std::string error = write_all_or_reason(1, text);
  if (error.empty()) return 0;
  const std::string line = "wlmeasure: cannot write to standard output: " + error + "\n";
  write_ignoring_errors(2, line.data(), line.size());
  return kUnwrittenStatus;
}

// The number of --rarefaction-tokens: decimal digits only, within the range
// a run takes.
std::optional<std::int64_t> rarefaction_tokens(std::string_view text) {
  // The digit test turns away an empty value, signs and blanks before from_chars sees them.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int64_t tokens = 0;
  // A value too large for int64, such as twenty nines, sets ec and is refused, as is any value
  // valid_rarefaction_tokens rejects.
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), tokens);
  if (r.ec != std::errc() || !valid_rarefaction_tokens(tokens)) return std::nullopt;
  return tokens;
}

// --tsv and --rarefaction-tokens, in either order, the number as the next
// argument or after an equals sign; nothing else.
CommandLine table_with_tokens(std::span<const char* const> arguments) {
  constexpr std::string_view kTokens = "--rarefaction-tokens";
  CommandLine line;
  bool table = false;
  std::optional<std::int64_t> tokens;
  // Each option is taken at most once. A repeated or unknown argument falls to the last branch,
  // which clears tokens and stops. For example, "--tsv --tsv" or a trailing "--rarefaction-tokens"
  // with no number ends in a usage error.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--tsv" && !table) {
      table = true;
    } else if (argument == kTokens && !tokens && i + 1 < arguments.size()) {
      tokens = rarefaction_tokens(arguments[++i]);
      if (!tokens) break;
    } else if (argument.starts_with(kTokens) && argument.substr(kTokens.size()).starts_with('=') && !tokens) {
      tokens = rarefaction_tokens(argument.substr(kTokens.size() + 1));
      if (!tokens) break;
    } else {
      tokens.reset();
      break;
    }
  }
  // Both options are required; "--tsv --check" or tokens without --tsv is a usage error.
  if (!table || !tokens) {
    line.action = CommandLine::Action::UsageError;
    return line;
  }
  line.mode = RunMode::Table;
  line.rarefaction_tokens = *tokens;
  return line;
}

}  // namespace

CommandLine parse_command_line(std::span<const char* const> arguments) {
  CommandLine line;
  // With no arguments the default stands: run and write the report.
  if (arguments.empty()) return line;
  // Any two or more arguments go here, so "--check --tsv" is refused as well.
  if (arguments.size() > 1) return table_with_tokens(arguments);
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
      "       wlmeasure --tsv [--rarefaction-tokens T] < DECK > TABLE\n"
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
      "  --rarefaction-tokens T\n"
      "             with --tsv: the segment tokens drawn for sr_at_tokens,\n"
      "             1 to 1000000 (default 100); also --rarefaction-tokens=T\n"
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
      "usage: wlmeasure [--check | --tsv [--rarefaction-tokens T] | --entries] < DECK (the deck is read from "
      "standard input; T from 1 to 1000000; "
      "other options: --help, -h, --version)\n";
  // Write errors are ignored here; the status is 2 in every case.
  write_ignoring_errors(2, kText.data(), kText.size());
  return kUsageErrorStatus;
}

}  // namespace wlm
