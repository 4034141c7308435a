// Runs wlmeasure-cldf and wlmeasure as child processes: arguments, standard
// input from bytes, standard output and standard error collected, killed
// after a time limit so that a program waiting for input cannot hang a test.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace cldf_test {

// Holds what the child wrote on each stream; the status stays -1 when the memory file or a pipe
// cannot be set up, since run_child then returns before forking.
struct ChildRun {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or 128 + the signal that ended it
};

// The argv pointers point into the strings of `words`, so `words` must stay alive and unchanged
// until execv has run.
inline ChildRun run_child(const std::string& program, const std::vector<std::string>& args,
                          const std::string& input = "") {
  ChildRun r;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // The input goes into a memory file that is rewound before the fork, so the parent never blocks
  // writing a large input. The dup2 copy onto descriptor 0 does not inherit close-on-exec, so the
  // child keeps it while the original closes at exec.
  const int in = ::memfd_create("cldf-test-input", MFD_CLOEXEC);
  if (in < 0 || ::write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return r;
  ::lseek(in, 0, SEEK_SET);
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  // After 60 seconds the child is killed with SIGKILL and reading stops; waitpid then reaps it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int open_count = 2; open_count > 0;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    // A failed poll, such as one cut short by a signal, is retried; the deadline still bounds the
    // loop.
    if (::poll(fds, 2, static_cast<int>(left)) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buf[65536];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      // A read of 0 (end of stream) or an error closes that stream. Its fd becomes -1, which poll
      // skips, and the loop ends once both streams are closed.
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      } else {
        (i == 0 ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
      }
    }
  }
  for (const pollfd& p : fds) {
    if (p.fd >= 0) ::close(p.fd);
  }
  int ws = 0;
  ::waitpid(pid, &ws, 0);
  // A child killed at the deadline reports 128 + SIGKILL (9), that is 137; an exec failure shows
  // as 127.
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return r;
}

inline ChildRun run_converter(const std::vector<std::string>& args) { return run_child(WLMEASURE_CLDF_BINARY, args); }

inline ChildRun run_wlmeasure(const std::string& deck, const std::vector<std::string>& args = {}) {
  return run_child(WLMEASURE_BINARY, args, deck);
}

}  // namespace cldf_test
