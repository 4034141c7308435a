/*
 * Starts a program with fork and execv, wiring its standard streams to the given descriptors or to
 * pipes. It then polls standard output, standard error and an optional terminal until all of them
 * close or the time limit passes, writing the typed bytes whenever the terminal can take them.
 * Afterwards it reaps the child and turns the wait status into exited, signal and status.
 */
#include "support/program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace wlm::testing {
namespace {

// Ignored signals and the blocked mask survive execv, so both are reset here before the program
// starts.
void default_signals_for_child() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(SIGPIPE, &dfl, nullptr);
  ::sigaction(SIGXFSZ, &dfl, nullptr);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Between fork and exec: the standard streams, the signals, the limit.
[[noreturn]] void become_program(const ProgramSetup& setup, const std::vector<char*>& argv, int out_pipe,
                                 int err_pipe) {
  // An output_fd of -1 makes out negative, which closes descriptor 1 below.
  const int out = setup.output_fd == kCollect ? out_pipe : setup.output_fd;
  if (setup.input_fd >= 0) {
    ::dup2(setup.input_fd, 0);
  } else {
    ::close(0);
  }
  if (out >= 0) {
    ::dup2(out, 1);
  } else {
    ::close(1);
  }
  ::dup2(err_pipe, 2);
  default_signals_for_child();
  // Each limit is set as both the soft and the hard value, so the program cannot raise it.
  if (setup.address_space_limit != RLIM_INFINITY) {
    const rlimit limit{setup.address_space_limit, setup.address_space_limit};
    ::setrlimit(RLIMIT_AS, &limit);
  }
  if (setup.file_size_limit != RLIM_INFINITY) {
    const rlimit limit{setup.file_size_limit, setup.file_size_limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// A pipe whose ends lie at 3 or above, closed on exec; {-1, -1} when none can be made.
std::array<int, 2> child_pipe() {
  int fds[2];
  // O_CLOEXEC makes the child's copies of both ends close at exec; only the copies dup2 puts on 0
  // to 2 stay open.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {-1, -1};
  return {high_fd(fds[0]), high_fd(fds[1])};
}

}  // namespace

int high_fd(int fd) {
  if (fd < 0) return fd;
  // This takes the lowest free descriptor from 3 up. The original is closed even when this fails
  // and -1 comes back.
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

ProgramRun run_program(const ProgramSetup& setup) {
  ProgramRun r;
  // argv[0] is the path execv runs, so program must be a path, not a name to look up.
  std::vector<std::string> words{setup.program.empty() ? std::string(WLMEASURE_BINARY) : setup.program};
  words.insert(words.end(), setup.args.begin(), setup.args.end());
  std::vector<char*> argv;
  // argv points into the strings held by words, which must stay unchanged until execv.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const bool collect_out = setup.output_fd == kCollect;
  const std::array<int, 2> out_pipe = collect_out ? child_pipe() : std::array<int, 2>{-1, -1};
  const std::array<int, 2> err_pipe = child_pipe();
  // When a pipe cannot be made, no child is started and the default run comes back (status -1,
  // exited false).
  if (err_pipe[0] < 0 || (collect_out && out_pipe[0] < 0)) return r;
  const pid_t pid = ::fork();
  if (pid == 0) become_program(setup, argv, out_pipe[1], err_pipe[1]);
  // The parent closes its copies of the write ends, so that reads see end of file once the child
  // is gone instead of waiting for the limit.
  for (int fd : setup.close_after_start) ::close(fd);
  ::close(err_pipe[1]);
  if (collect_out) ::close(out_pipe[1]);

  // Three sources: standard output's pipe, standard error's, the terminal.
  if (setup.terminal >= 0) ::fcntl(setup.terminal, F_SETFL, ::fcntl(setup.terminal, F_GETFL) | O_NONBLOCK);
  const int fds[3] = {collect_out ? out_pipe[0] : -1, err_pipe[0], setup.terminal};
  std::string* sinks[3] = {&r.out, &r.err, &r.screen};
  // Standard error and the terminal are read only when fork succeeded.
  bool open[3] = {fds[0] >= 0, pid > 0, pid > 0 && fds[2] >= 0};
  std::size_t sent = 0;
  const auto deadline = std::chrono::steady_clock::now() + setup.limit;
  while (open[0] || open[1] || open[2]) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      r.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd p[3];
    for (int i = 0; i < 3; ++i) p[i] = pollfd{open[i] ? fds[i] : -1, POLLIN, 0};
    if (open[2] && sent < setup.typed.size()) p[2].events |= POLLOUT;
    // A failed poll, such as one cut short by a signal, just loops again until the deadline.
    if (::poll(p, 3, static_cast<int>(left)) < 0) continue;
    if ((p[2].revents & POLLOUT) != 0) {
      const ssize_t n = ::write(setup.terminal, setup.typed.data() + sent, setup.typed.size() - sent);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        sent = setup.typed.size();  // nobody reads the terminal any more
      }
    }
    for (int i = 0; i < 3; ++i) {
      // POLLHUP and POLLERR also lead to a read, whose 0 or error return closes that source.
      if (!open[i] || (p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      char buf[65536];
      const ssize_t n = ::read(fds[i], buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        open[i] = false;  // a terminal reports EIO once the program has closed it
      }
    }
  }
  if (collect_out) ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  int ws = 0;
  // waitpid is retried when a signal cuts it short; after a SIGKILL at the deadline it still reaps
  // the child.
  while (pid > 0 && ::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
  }
  r.exited = pid > 0 && WIFEXITED(ws);
  r.signal = pid > 0 && WIFSIGNALED(ws) ? WTERMSIG(ws) : 0;
  // A child killed by SIGKILL (9) gets status 128 + 9 = 137, as timed-out runs do.
  r.status = r.exited ? WEXITSTATUS(ws) : (r.signal != 0 ? 128 + r.signal : -1);
  return r;
}

ProgramRun run_program(const std::vector<std::string>& args, int input_fd, std::chrono::milliseconds limit) {
  ProgramSetup setup;
  setup.args = args;
  setup.input_fd = input_fd;
  setup.limit = limit;
  return run_program(setup);
}

// No arguments and the default 60-second limit.
ProgramRun run_program(int input_fd) { return run_program({}, input_fd); }

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace wlm::testing
