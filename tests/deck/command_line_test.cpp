// The command line: exactly one argument --help or --version is answered
// without reading a deck; every other command line is ignored and the deck
// is read from standard input as usual.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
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

// Runs the program with `args` and standard input read from `input_fd`. A
// program still running after `limit` is killed and the run marked timed out.
ProgramRun run_program(const std::vector<std::string>& args, int input_fd,
                       std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  ProgramRun r;
  std::vector<std::string> words{WLMEASURE_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int out_pipe[2];
  int err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(input_fd, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  const auto deadline = std::chrono::steady_clock::now() + limit;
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

// An in-memory file holding `bytes`, positioned at its start.
int memory_file(const std::string& bytes) {
  const int fd = ::memfd_create("wlm-command-line", MFD_CLOEXEC);
  std::size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (fd >= 0) ::lseek(fd, 0, SEEK_SET);
  return fd;
}

// Runs with standard input a pipe that is never written and stays open for
// the whole run: a program that tried to read from it would wait forever.
ProgramRun run_with_silent_input(const std::vector<std::string>& args) {
  int input[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return {};
  ProgramRun r = run_program(args, input[0], std::chrono::seconds(10));
  ::close(input[0]);
  ::close(input[1]);
  return r;
}

// The version that the build gives the project.
std::string project_version() {
  const std::string cmake = read_file(fs::path(WLM_SOURCE_DIR) / "CMakeLists.txt");
  std::smatch m;
  if (!std::regex_search(cmake, m, std::regex(R"(project\s*\(\s*wlmeasure\s+VERSION\s+([0-9.]+))"))) {
    return "";
  }
  return m[1].str();
}

TEST(CommandLine, HelpAnswersWithoutReadingInput) {
  const ProgramRun r = run_with_silent_input({"--help"});
  ASSERT_FALSE(r.timed_out) << "--help waited for standard input";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.find('\r'), std::string::npos) << "the usage text has LF line ends";
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_NE(r.out.find("usage"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("standard input"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("README"), std::string::npos) << "the usage text names the guide";
}

TEST(CommandLine, VersionAnswersWithoutReadingInput) {
  const std::string version = project_version();
  ASSERT_FALSE(version.empty()) << "no project version in CMakeLists.txt";
  const ProgramRun r = run_with_silent_input({"--version"});
  ASSERT_FALSE(r.timed_out) << "--version waited for standard input";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "wlmeasure " + version + "\n");
}

// Any command line but a lone --help or --version changes nothing: the same
// deck gives the same report, diagnostic and exit status as with none.
TEST(CommandLine, OtherArgumentsAreIgnored) {
  const fs::path small = fs::path(WLM_SOURCE_DIR) / "examples" / "small.deck";
  struct Deck {
    std::string text;
    int status;  // of the run without arguments
  } decks[] = {
      {read_file(small), 0},
      // Ends inside its symbol alphabet: header, then F6501.
      {"     1     2  1700     0\n(I3)\n  1\n  0\np\n", 1},
  };
  const std::vector<std::string> command_lines[] = {
      {"--helpx"},  {"-h"},           {"--HELP"},        {"help"},
      {"-v"},       {"--version="},   {""},              {"--help", "--version"},
      {"--version", "--help"},        {"--help", "--help"}, {"examples/small.deck"},
      {"-", "--", "x"},
  };
  for (const Deck& deck : decks) {
    ASSERT_FALSE(deck.text.empty());
    const int plain_input = memory_file(deck.text);
    const ProgramRun plain = run_program({}, plain_input);
    ::close(plain_input);
    ASSERT_FALSE(plain.timed_out);
    ASSERT_EQ(plain.status, deck.status) << plain.err;
    ASSERT_NE(plain.out.find("SYNONYMS"), std::string::npos) << "the header is written in both runs";
    for (const std::vector<std::string>& args : command_lines) {
      std::string shown;
      for (const std::string& a : args) shown += " \"" + a + "\"";
      SCOPED_TRACE("arguments:" + shown);
      const int input = memory_file(deck.text);
      const ProgramRun r = run_program(args, input);
      ::close(input);
      EXPECT_FALSE(r.timed_out);
      EXPECT_EQ(r.status, plain.status);
      EXPECT_TRUE(r.out == plain.out) << "the report differs from a run without arguments";
      EXPECT_EQ(r.err, plain.err);
    }
  }
}

}  // namespace
