// The command line: empty for the run, or exactly one option.
#pragma once

#include <span>

#include "deck/run_mode.hpp"

namespace wlm {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  RunMode mode = RunMode::Report;
};

// Reads the arguments after the program name.
CommandLine parse_command_line(std::span<const char* const> arguments);

int print_usage();        // --help, -h: what it reads, what it writes, where the guide is
int print_version();      // --version
int print_usage_error();  // anything else: one line on standard error, status 2

}  // namespace wlm
