// Runs a command and records what it cost:
//   child_usage FILE COMMAND [ARG...]
// Standard input, output and error pass through to the command. When it has
// ended, one line is appended to FILE: elapsed seconds, user CPU seconds,
// system CPU seconds (microsecond resolution) and peak resident memory in
// kilobytes, separated by blanks. Exits with the command's status (128 plus
// the signal number when a signal ended it), or 2 when the command could not
// be run or FILE not written.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: child_usage FILE COMMAND [ARG...]\n", stderr);
    return 2;
  }
  const int out = ::open(argv[1], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (out < 0) {
    std::perror("child_usage: open");
    return 2;
  }
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("child_usage: fork");
    return 2;
  }
  if (child == 0) {
    ::execvp(argv[2], argv + 2);
    std::perror("child_usage: exec");
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) < 0) {
    std::perror("child_usage: wait");
    return 2;
  }
  timespec stop{};
  ::clock_gettime(CLOCK_MONOTONIC, &stop);
  // ru_maxrss is in kilobytes on Linux.
  char line[128];
  const int size = std::snprintf(line, sizeof line, "%.6f %.6f %.6f %ld\n", seconds(stop) - seconds(start),
                                 seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_maxrss);
  if (size <= 0 || ::write(out, line, static_cast<std::size_t>(size)) != size) {
    std::perror("child_usage: write");
    return 2;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
