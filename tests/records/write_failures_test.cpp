// The program on standard streams that refuse it: output that cannot be
// written, input that cannot be read. Each case runs the built program as a
// child process on a small deck.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "support/program_run.hpp"

namespace {

using namespace std::string_literals;

const std::string kWorkedDeck = WLM_SOURCE_DIR "/tests/decks/report_worked_example.deck";

// What the program writes for the worked deck when standard output is a file.
std::string worked_report() {
  return "1 SYNONYMS,   2 WORDS, DATE > 1700\r\n\r\n"
         "ISO\tLANGUAGE" + std::string(32, ' ') + "\t    MWL\t     SR\t     NW\r\n\r\n" +
         "kit\tTikapa" + std::string(36, ' ') + "\t  3.500\t      6\t      2\r\n" +
         "Stop - Program terminated.\r\n\r\n";
}

using wlm::testing::default_signals_for_child;
using wlm::testing::high_fd;

std::string read_all(int fd, bool rewind) {
  if (rewind) ::lseek(fd, 0, SEEK_SET);
  std::string bytes;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

struct ChildEnd {
  bool exited = false;
  int status = -1;
  int signal = 0;
  bool timed_out = false;
  std::string err;
};

// Runs the program with the given descriptors as standard input and output
// (-1: closed) and a pipe as standard error. SIGPIPE and SIGXFSZ are reset to
// their default actions in the child, so the program has to guard itself.
ChildEnd run_program(int in, int out, rlim_t file_size_limit) {
  ChildEnd end;
  int err_pipe[2];
  if (::pipe(err_pipe) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return end;
  }
  for (int& fd : err_pipe) fd = high_fd(fd);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (in >= 0) {
      ::dup2(in, 0);
    } else {
      ::close(0);
    }
    if (out >= 0) {
      ::dup2(out, 1);
    } else {
      ::close(1);
    }
    ::dup2(err_pipe[1], 2);
    default_signals_for_child();
    if (file_size_limit != RLIM_INFINITY) {
      rlimit limit{file_size_limit, file_size_limit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execl(WLMEASURE_BINARY, WLMEASURE_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(err_pipe[1]);
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    ::close(err_pipe[0]);
    return end;
  }
  // The diagnostic is small enough to wait in the pipe until the child ends.
  int wstatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() > deadline) {
      end.timed_out = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  end.exited = WIFEXITED(wstatus);
  end.status = end.exited ? WEXITSTATUS(wstatus) : -1;
  end.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  end.err = read_all(err_pipe[0], false);
  ::close(err_pipe[0]);
  return end;
}

int memory_output() { return high_fd(::memfd_create("wlm-out", MFD_ALLOW_SEALING)); }

enum class Output { DevFull, SealedMemory, SizeLimitedMemory, PipeWithoutReader, Memory };
enum class Input { WorkedDeck, Directory, Closed };

struct StreamCase {
  const char* name;
  Input input;
  Output output;
  int status;
  const char* code;         // "" after a normal end
  const char* kind;
  bool check_output;        // the output is a memory file whose bytes are known
  std::string output_bytes;
};

TEST(RefusingStreams, DiagnosticsAndStatus) {
  const StreamCase cases[] = {
      {"output a full device", Input::WorkedDeck, Output::DevFull, 1, "F6422", "WRITE", false, ""},
      {"output write-sealed", Input::WorkedDeck, Output::SealedMemory, 1, "F6421", "WRITE", true,
       ""},
      // The limit cuts the third record after its line end and two letters;
      // the rest of that record fails, and so does the line end the run's
      // end then writes, without a second diagnostic.
      {"output over the file size limit", Input::WorkedDeck, Output::SizeLimitedMemory, 1, "F6422",
       "WRITE", true, worked_report().substr(0, 40)},
      {"output a pipe without reader", Input::WorkedDeck, Output::PipeWithoutReader, 0, "", "",
       false, ""},
      {"input a directory", Input::Directory, Output::Memory, 1, "F6500", "READ", true, ""},
      {"input closed", Input::Closed, Output::Memory, 1, "F6500", "READ", true, ""},
      {"both fine", Input::WorkedDeck, Output::Memory, 0, "", "", true, worked_report()},
  };
  for (const StreamCase& c : cases) {
    int in = -1;
    if (c.input == Input::WorkedDeck) in = high_fd(::open(kWorkedDeck.c_str(), O_RDONLY));
    if (c.input == Input::Directory) {
      in = high_fd(::open(WLM_SOURCE_DIR "/tests", O_RDONLY | O_DIRECTORY));
    }
    ASSERT_TRUE(c.input == Input::Closed || in >= 0) << c.name << ": " << std::strerror(errno);

    int out = -1;
    int pipe_fds[2] = {-1, -1};
    rlim_t limit = RLIM_INFINITY;
    switch (c.output) {
      case Output::DevFull:
        out = high_fd(::open("/dev/full", O_WRONLY));
        break;
      case Output::SealedMemory:
        out = memory_output();
        EXPECT_EQ(::fcntl(out, F_ADD_SEALS, F_SEAL_WRITE), 0) << std::strerror(errno);
        break;
      case Output::SizeLimitedMemory:
        out = memory_output();
        limit = 40;
        break;
      case Output::PipeWithoutReader:
        ASSERT_EQ(::pipe(pipe_fds), 0);
        ::close(pipe_fds[0]);
        out = high_fd(pipe_fds[1]);
        break;
      case Output::Memory:
        out = memory_output();
        break;
    }
    ASSERT_GE(out, 0) << c.name << ": " << std::strerror(errno);

    ChildEnd end = run_program(in, out, limit);
    ASSERT_FALSE(end.timed_out) << c.name;
    EXPECT_TRUE(end.exited) << c.name << ": signal " << end.signal;
    EXPECT_EQ(end.status, c.status) << c.name;
    if (c.check_output) {
      EXPECT_EQ(read_all(out, true), c.output_bytes) << c.name;
    }
    if (*c.code == '\0') {
      EXPECT_EQ(end.err, "") << c.name;
    } else {
      // Exactly one frame: CR LF, the head line, "- ", a one-line message, CR LF.
      const std::string head = "\r\nrun-time error "s + c.code + ": " + c.kind + "(CON)\r\n- ";
      EXPECT_EQ(end.err.substr(0, head.size()), head) << c.name << ": " << end.err;
      ASSERT_GT(end.err.size(), head.size() + 2) << c.name;
      EXPECT_EQ(end.err.substr(end.err.size() - 2), "\r\n") << c.name;
      EXPECT_EQ(end.err.find_first_of("\r\n", head.size()), end.err.size() - 2)
          << c.name << ": " << end.err;
    }
    if (in >= 0) ::close(in);
    ::close(out);
  }
}

}  // namespace
