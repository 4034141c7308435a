// Runs the built program as a child process, the one way every test does:
// standard input and output from given descriptors (or closed), standard
// output and standard error collected through pipes, optionally a terminal
// that the test types into, and a time limit after which the child is killed.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace wlm::testing {

// For ProgramSetup::output_fd: standard output goes to a pipe collected into ProgramRun::out.
inline constexpr int kCollect = -2;

struct ProgramSetup {
  std::string program;               // empty: the wlmeasure the tests were built with
  std::vector<std::string> args;
  int input_fd = -1;                 // the child's standard input; -1: closed
  int output_fd = kCollect;          // the child's standard output; -1: closed
  rlim_t file_size_limit = RLIM_INFINITY;
  rlim_t address_space_limit = RLIM_INFINITY;  // bytes of memory the child may map
  // A terminal's master side: `typed` is written to it while the child runs,
  // and what the child writes to the terminal comes back as ProgramRun::screen.
  int terminal = -1;
  std::string typed;
  // Descriptors the test process closes once the child has them (a
  // terminal's slave side, so that its end shows on the master).
  std::vector<int> close_after_start;
  std::chrono::milliseconds limit = std::chrono::seconds(60);
};

struct ProgramRun {
  std::string out;      // standard output, when collected
  std::string err;      // standard error
  std::string screen;   // what came back from the terminal
  bool exited = false;  // ended by exit, not by a signal
  int status = -1;      // the exit status, or 128 + the signal that ended it
  int signal = 0;
  bool timed_out = false;
};

// Runs the child as set up. SIGPIPE and SIGXFSZ get their default actions
// and no signal is blocked in the child, whatever the test process set, so
// that the program has to guard itself against both.
ProgramRun run_program(const ProgramSetup& setup);

// The program with `args` and standard input read from `input_fd`.
ProgramRun run_program(const std::vector<std::string>& args, int input_fd,
                       std::chrono::milliseconds limit = std::chrono::seconds(60));

// The program without arguments, standard input read from `input_fd`.
ProgramRun run_program(int input_fd);

// The whole file, as bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Moves a descriptor to 3 or above with close-on-exec, so that standard
// descriptors being closed where the tests run cannot confuse the dup2 calls
// that set a child's 0, 1 and 2.
int high_fd(int fd);

}  // namespace wlm::testing
