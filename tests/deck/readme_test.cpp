// The guide's examples are real runs. Every ```deck block of README.md is
// followed by a ```report block that holds the program's standard output for
// that deck with the CR bytes removed; a ```diagnostic block right after the
// report holds its standard error the same way, and means the run fails. The
// build, test, install, benchmark and fuzz commands of the guide are not run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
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

int memory_file(const std::string& bytes) {
  const int fd = ::memfd_create("wlm-readme", MFD_CLOEXEC);
  std::size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (fd >= 0) ::lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string without_cr(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

// A fenced block: its info word (deck, report, ...), its text with every
// line ended by LF, and the README line of its opening fence.
struct Block {
  std::string info;
  std::string text;
  int line = 0;
};

struct Example {
  Block deck;
  Block report;
  std::optional<Block> diagnostic;
};

std::vector<Block> fenced_blocks(const std::string& markdown, std::string& trouble) {
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::string line;
  int number = 0;
  std::optional<Block> open;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("```", 0) != 0) {
      if (open) open->text += line + "\n";
      continue;
    }
    if (open) {
      blocks.push_back(*open);
      open.reset();
    } else {
      open = Block{line.substr(3), "", number};
    }
  }
  if (open) trouble += "unclosed block opened in line " + std::to_string(open->line) + "\n";
  return blocks;
}

// Pairs every deck block with the report block after it (and a diagnostic
// block right after that). Blocks of other kinds may stand between examples.
std::vector<Example> examples_of(const std::vector<Block>& blocks, std::string& trouble) {
  std::vector<Example> examples;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].info == "report" || blocks[i].info == "diagnostic") {
      trouble += "```" + blocks[i].info + " block in line " + std::to_string(blocks[i].line) +
                 " follows no deck\n";
      continue;
    }
    if (blocks[i].info != "deck") continue;
    if (i + 1 >= blocks.size() || blocks[i + 1].info != "report") {
      trouble += "deck block in line " + std::to_string(blocks[i].line) +
                 " is not followed by a ```report block\n";
      continue;
    }
    Example e{blocks[i], blocks[i + 1], std::nullopt};
    ++i;
    if (i + 1 < blocks.size() && blocks[i + 1].info == "diagnostic") {
      e.diagnostic = blocks[i + 1];
      ++i;
    }
    examples.push_back(e);
  }
  return examples;
}

std::string read_readme() {
  std::ifstream in(fs::path(WLM_SOURCE_DIR) / "README.md", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Readme, BlockPairingFindsEveryExample) {
  // The extraction itself, on a small text: a diagnostic is optional, other
  // blocks are passed over, and a deck without its report is reported.
  const std::string text =
      "intro\n```deck\nA\n\nB\n```\nsays\n```report\nR\n```\n"
      "```sh\nmake\n```\n"
      "```deck\nC\n```\n```report\n```\n```diagnostic\n\nD\n```\n"
      "```deck\nE\n```\n```sh\nx\n```\n";
  std::string trouble;
  const std::vector<Example> examples = examples_of(fenced_blocks(text, trouble), trouble);
  ASSERT_EQ(examples.size(), 2u);
  EXPECT_EQ(examples[0].deck.text, "A\n\nB\n");
  EXPECT_EQ(examples[0].report.text, "R\n");
  EXPECT_FALSE(examples[0].diagnostic.has_value());
  EXPECT_EQ(examples[1].deck.text, "C\n");
  EXPECT_EQ(examples[1].report.text, "");
  ASSERT_TRUE(examples[1].diagnostic.has_value());
  EXPECT_EQ(examples[1].diagnostic->text, "\nD\n");
  EXPECT_NE(trouble.find("line 23"), std::string::npos) << trouble;
}

TEST(Readme, EveryDeckExampleIsARealRun) {
  const std::string readme = read_readme();
  ASSERT_FALSE(readme.empty()) << "README.md not found";
  EXPECT_EQ(readme.find('\r'), std::string::npos) << "README.md holds CR bytes";
  std::string trouble;
  const std::vector<Example> examples = examples_of(fenced_blocks(readme, trouble), trouble);
  EXPECT_EQ(trouble, "");
  ASSERT_GE(examples.size(), 3u) << "the guide shows its decks with their reports";

  for (const Example& e : examples) {
    SCOPED_TRACE("README.md line " + std::to_string(e.deck.line));
    const int input = memory_file(e.deck.text);
    ASSERT_GE(input, 0);
    const ProgramRun run = run_program(input);
    ::close(input);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(without_cr(run.out), e.report.text);
    if (e.diagnostic) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(without_cr(run.err), e.diagnostic->text);
    } else {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
    }
  }
}

}  // namespace
