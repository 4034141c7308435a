// Runs wlmeasure-cldf and wlmeasure as child processes through the tests'
// one runner: arguments, standard input from bytes, standard output and
// standard error collected, killed after a time limit.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "case_record.hpp"
#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace cldf_test {

struct ChildRun {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + the signal that ended it
  bool timed_out = false;
};

// Runs `setup` with standard input holding `input`.
inline ChildRun run_child(wlm::testing::ProgramSetup setup, const std::string& input = "") {
  setup.input_fd = wlm::testing::memory_file(input);
  const wlm::testing::ProgramRun run = wlm::testing::run_program(setup);
  ::close(setup.input_fd);
  return {run.out, run.err, run.status, run.timed_out};
}

inline ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "") {
  wlm::testing::ProgramSetup setup;
  setup.program = program;
  setup.args = args;
  return run_child(setup, input);
}

inline ChildRun run_converter(const std::vector<std::string>& args) {
  record_case(args);
  return run_child(WLMEASURE_CLDF_BINARY, args);
}

inline ChildRun run_wlmeasure(const std::string& deck, const std::vector<std::string>& args = {}) {
  return run_child(WLMEASURE_BINARY, args, deck);
}

}  // namespace cldf_test
