// Every example deck shipped in examples/ that has a NAME.out beside it is
// run through the built program; the report must match NAME.out byte for
// byte, so the examples and the guide that quotes them never go stale.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;
  bool timed_out = false;
};

// Runs the program with standard input read from `input_fd`; gives up after
// a minute so that a program waiting for input cannot hang the test.
ProgramRun run_program(int input_fd) {
  ProgramRun r;
  int out_pipe[2];
  int err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(input_fd, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    ::execl(WLMEASURE_BINARY, WLMEASURE_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      r.timed_out = true;
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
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
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return r;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first line where two reports part, for a readable failure message.
std::string first_difference(const std::string& expected, const std::string& actual) {
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  const std::size_t line = static_cast<std::size_t>(std::count(expected.begin(), expected.begin() +
                                                               static_cast<std::ptrdiff_t>(i), '\n')) + 1;
  const auto excerpt = [i](const std::string& s) {
    const std::size_t from = s.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    return s.substr(start, std::min<std::size_t>(s.find('\n', i) - start, 120));
  };
  return "first difference at byte " + std::to_string(i) + ", report line " + std::to_string(line) +
         "\n  expected: " + excerpt(expected) + "\n  actual:   " + excerpt(actual);
}

TEST(Examples, EveryShippedReportMatchesItsDeck) {
  const fs::path examples = fs::path(WLM_SOURCE_DIR) / "examples";
  std::set<std::string> checked;
  for (const fs::directory_entry& entry : fs::directory_iterator(examples)) {
    const fs::path deck = entry.path();
    if (deck.extension() != ".deck") continue;
    fs::path report = deck;
    report.replace_extension(".out");
    if (!fs::exists(report)) continue;
    SCOPED_TRACE(deck.filename().string());

    const int input = ::open(deck.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(input, 0);
    const ProgramRun run = run_program(input);
    ::close(input);

    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string expected = read_file(report);
    EXPECT_TRUE(run.out == expected) << first_difference(expected, run.out);
    checked.insert(deck.stem().string());
  }
  // The guide refers to these by name.
  for (const char* name : {"tikapa", "small", "loanwords_on", "loanwords_off"}) {
    EXPECT_TRUE(checked.count(name) == 1) << "examples/" << name << ".deck with its .out is missing";
  }
}

// The two larger examples hold the same word lists and differ only in the
// loanword switch, so that their reports can be set side by side.
TEST(Examples, LoanwordDecksDifferOnlyInTheSwitch) {
  const fs::path examples = fs::path(WLM_SOURCE_DIR) / "examples";
  const std::string on = read_file(examples / "loanwords_on.deck");
  const std::string off = read_file(examples / "loanwords_off.deck");
  const std::size_t on_end = on.find('\n');
  const std::size_t off_end = off.find('\n');
  ASSERT_NE(on_end, std::string::npos);
  ASSERT_NE(off_end, std::string::npos);
  EXPECT_EQ(on.substr(on_end), off.substr(off_end));
  // Columns 19-24 of the parameter line hold the switch.
  EXPECT_EQ(on.substr(0, 18), off.substr(0, 18));
  EXPECT_NE(std::stoi(on.substr(18, 6)), 0);
  EXPECT_EQ(std::stoi(off.substr(18, 6)), 0);
}

}  // namespace
