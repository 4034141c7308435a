// Runs record-layer code in the test process with the standard streams
// replaced by in-memory files, and catches the end of the run.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "records/record_streams.hpp"

namespace wlm::testing {

struct RunEnded {
  int status;
};

struct RunResult {
  int status = -1;        // -1 when the body returned without ending the run
  std::string out;        // bytes written to standard output
  std::string err;        // bytes written to standard error
};

[[noreturn]] inline void throw_run_ended(int status) { throw RunEnded{status}; }

// An in-memory file holding the bytes, read from its start. A system that
// cannot make one leaves nothing to test: the process ends at once.
inline int memory_file(std::string_view bytes) {
  const int fd = ::memfd_create("wlm-run", 0);
  if (fd < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      std::perror("write to an in-memory file");
      std::abort();
    }
    done += static_cast<std::size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

inline std::string read_back(int fd) {
  std::string bytes;
  ::lseek(fd, 0, SEEK_SET);
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

// Runs body with `input` on standard input; `setup` runs after the record
// layer has started and before the body (to switch on console mode, say).
// The run's end (stop or failure) becomes the result's status instead of
// ending the process.
template <class Setup, class Body>
RunResult run_in_process(std::string_view input, Setup setup, Body body) {
  int in = memory_file(input);
  int out = memory_file("");
  int err = memory_file("");
  attach_standard_streams(in, out, err);
  start_record_layer();
  setup();
  set_exit_handler(throw_run_ended);
  RunResult r;
  try {
    body();
  } catch (const RunEnded& e) {
    r.status = e.status;
  }
  set_exit_handler(nullptr);
  r.out = read_back(out);
  r.err = read_back(err);
  attach_standard_streams(0, 1, 2);
  ::close(in);
  ::close(out);
  ::close(err);
  return r;
}

inline RunResult run_in_process(std::string_view input, const std::function<void()>& body) {
  return run_in_process(input, [] {}, body);
}

}  // namespace wlm::testing
