// The command line: empty for the run, exactly one option, or --tsv with
// --rarefaction-tokens T.
#pragma once

#include <cstdint>
#include <span>

#include "deck/run_mode.hpp"
#include "limits.hpp"

namespace wlm {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  RunMode mode = RunMode::Report;
  std::int64_t rarefaction_tokens = kDefaultRarefactionTokens;  // with --tsv
};

// Reads the arguments after the program name.
CommandLine parse_command_line(std::span<const char* const> arguments);

int print_usage();        // --help, -h: what it reads, what it writes, where the guide is
int print_version();      // --version
int print_usage_error();  // anything else: one line on standard error, status 2

}  // namespace wlm
