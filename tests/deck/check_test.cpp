// wlmeasure --check: its findings and summary on fixture decks, and the run
// it reads along: a failing deck fails the check with the run's diagnostic
// and status, and a clean deck passes.
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/guide_blocks.hpp"
#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

ProgramRun run_on(const fs::path& deck, const std::vector<std::string>& args) {
  const int input = ::open(deck.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) return {};
  ProgramRun r = run_program(args, input);
  ::close(input);
  return r;
}

// The decks of a folder, by name.
std::vector<fs::path> decks_in(const fs::path& folder) {
  std::vector<fs::path> decks;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".deck") decks.push_back(entry.path());
  }
  std::sort(decks.begin(), decks.end());
  return decks;
}

// "status N" in NAME.status.
int expected_status(const fs::path& deck) {
  fs::path status = deck;
  status.replace_extension(".status");
  const std::string text = read_file(status);
  return text.rfind("status ", 0) == 0 ? std::stoi(text.substr(7)) : -1;
}

// Each fixture deck holds slips of one kind: NAME.out is the exact output of
// --check; standard error is what the plain run writes on the same deck.
TEST(Check, FixtureDecksGiveTheirFindings) {
  const std::vector<fs::path> decks = decks_in(fs::path(WLM_SOURCE_DIR) / "tests" / "decks" / "check");
  ASSERT_FALSE(decks.empty());
  for (const fs::path& deck : decks) {
    SCOPED_TRACE(deck.filename().string());
    fs::path out = deck;
    out.replace_extension(".out");
    const ProgramRun check = run_on(deck, {"--check"});
    const ProgramRun plain = run_on(deck, {});
    ASSERT_FALSE(check.timed_out);
    EXPECT_EQ(check.out, read_file(out));
    EXPECT_EQ(check.status, expected_status(deck));
    EXPECT_EQ(check.err, plain.err);
    EXPECT_EQ(check.out.find('\r'), std::string::npos) << "the findings have LF line ends";
  }
}

// Every deck that fails the run fails the check with the same diagnostic and
// status; the check still writes its summary.
TEST(Check, FailingDecksFailAsTheRunDoes) {
  int failing = 0;
  for (const fs::path& deck : decks_in(fs::path(WLM_SOURCE_DIR) / "tests" / "decks")) {
    if (expected_status(deck) != 1) continue;
    SCOPED_TRACE(deck.filename().string());
    ++failing;
    const ProgramRun check = run_on(deck, {"--check"});
    const ProgramRun plain = run_on(deck, {});
    ASSERT_FALSE(check.timed_out);
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.err, plain.err);
    EXPECT_NE(check.out.find("summary:\n  the run fails"), std::string::npos) << check.out;
  }
  EXPECT_GT(failing, 0);
}

// The shipped examples are careful decks: nothing to find.
TEST(Check, ExampleDecksPass) {
  for (const fs::path& deck : decks_in(fs::path(WLM_SOURCE_DIR) / "examples")) {
    SCOPED_TRACE(deck.filename().string());
    const ProgramRun check = run_on(deck, {"--check"});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(check.out.rfind("summary:\n  the run ends normally", 0), 0u) << check.out;
  }
}

// The guides show --check on a deck: each ```check block holds what --check
// writes for the ```deck block before it.
TEST(Check, GuideShowsRealOutput) {
  int shown = 0;
  for (const fs::path& guide : guide_files(WLM_SOURCE_DIR)) {
    std::string trouble;
    std::string deck;
    for (const GuideBlock& block : fenced_blocks(read_file(guide), trouble)) {
      if (block.info == "deck") deck = block.text;
      if (block.info != "check") continue;
      SCOPED_TRACE(guide.filename().string() + " line " + std::to_string(block.line));
      ++shown;
      const int input = memory_file(deck);
      ASSERT_GE(input, 0);
      const ProgramRun check = run_program({"--check"}, input);
      ::close(input);
      EXPECT_EQ(check.out, block.text);
    }
  }
  EXPECT_GT(shown, 0) << "the guides show --check";
}

// Standard output that fails: the check's lines go out through the run's
// output unit, under the run's rules (one diagnostic, F6421 or F6422, none
// for a reader that has gone), and a file holds whole lines only.
TEST(Check, WriteFailuresFollowTheRunsRules) {
  const fs::path deck = fs::path(WLM_SOURCE_DIR) / "tests" / "decks" / "check" / "many_slips.deck";
  const ProgramRun whole = run_on(deck, {"--check"});
  ASSERT_EQ(whole.status, 1);
  ASSERT_GT(whole.out.size(), 1000u);
  constexpr rlim_t kLimit = 700;  // inside the fifth finding
  const std::string whole_lines = whole.out.substr(0, whole.out.rfind('\n', kLimit - 1) + 1);
  enum class Output { DevFull, SizeLimited, Sealed, PipeWithoutReader, Closed };
  const struct {
    const char* name;
    Output output;
    const char* code;  // "" when nothing fails
    bool check_bytes;
    std::string bytes;
  } cases[] = {
      {"a full device", Output::DevFull, "F6422: WRITE(CON)", false, ""},
      {"a file over its size limit", Output::SizeLimited, "F6422: WRITE(CON)", true, whole_lines},
      {"a file sealed against writing", Output::Sealed, "F6421: WRITE(CON)", true, ""},
      {"a pipe without reader", Output::PipeWithoutReader, "", false, ""},
      {"standard output closed", Output::Closed, "F6422: WRITE(CON)", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramSetup setup;
    setup.args = {"--check"};
    setup.input_fd = high_fd(::open(deck.c_str(), O_RDONLY));
    setup.limit = std::chrono::seconds(20);
    setup.output_fd = -1;
    int pipe_fds[2] = {-1, -1};
    switch (c.output) {
      case Output::DevFull: setup.output_fd = high_fd(::open("/dev/full", O_WRONLY)); break;
      case Output::SizeLimited:
        setup.output_fd = high_fd(::memfd_create("wlm-check", 0));
        setup.file_size_limit = kLimit;
        break;
      case Output::Sealed:
        setup.output_fd = high_fd(::memfd_create("wlm-check", MFD_ALLOW_SEALING));
        ASSERT_EQ(::fcntl(setup.output_fd, F_ADD_SEALS, F_SEAL_WRITE), 0) << std::strerror(errno);
        break;
      case Output::PipeWithoutReader:
        ASSERT_EQ(::pipe(pipe_fds), 0);
        ::close(pipe_fds[0]);
        setup.output_fd = high_fd(pipe_fds[1]);
        break;
      case Output::Closed: break;
    }
    const ProgramRun r = run_program(setup);
    ASSERT_FALSE(r.timed_out);
    EXPECT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 1);
    if (*c.code == '\0') {
      EXPECT_EQ(r.err, "");
    } else {
      const std::string head = std::string("\r\nrun-time error ") + c.code + "\r\n- ";
      EXPECT_EQ(r.err.substr(0, head.size()), head) << r.err;
      EXPECT_EQ(r.err.find("\r\n", head.size()), r.err.size() - 2) << "one diagnostic: " << r.err;
    }
    if (c.check_bytes) {
      EXPECT_EQ(read_back(setup.output_fd), c.bytes);
    }
    ::close(setup.input_fd);
    if (setup.output_fd >= 0) ::close(setup.output_fd);
  }
}

// What follows the line that ends the run, from a pipe whose writer keeps
// writing or keeps it open: the plain run ends there, and so does the check,
// having looked at no more than a fixed amount for no longer than a fixed
// time; its summary says where it stopped looking.
TEST(Check, LooksAfterTheEndLineWithinBounds) {
  ::signal(SIGPIPE, SIG_IGN);
  std::string deck = read_file(fs::path(WLM_SOURCE_DIR) / "examples" / "small.deck");
  for (int i = 0; i < 8; ++i) deck += "notes after the end line, which the run never reads\n";
  const struct {
    const char* name;
    bool keeps_writing;
    const char* summary;
  } cases[] = {
      {"a writer that keeps writing", true,
       "  lines never read after the run's end: at least 9 (stopped looking after 1048576 bytes)\n"},
      {"a writer that keeps the pipe open", false,
       "  lines never read after the run's end: at least 8 (stopped looking after 500 milliseconds)\n"},
  };
  for (const auto& c : cases) {
    for (const bool check : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (check ? ", --check" : ", the plain run"));
      int fds[2];
      ASSERT_EQ(::pipe(fds), 0);
      const int read_end = high_fd(fds[0]);
      const int write_end = high_fd(fds[1]);
      ASSERT_EQ(::write(write_end, deck.data(), deck.size()), static_cast<ssize_t>(deck.size()));
      std::atomic<bool> stop{false};
      std::thread writer([&] {
        const std::string zeros(4096, '\0');
        while (c.keeps_writing && !stop && ::write(write_end, zeros.data(), zeros.size()) > 0) {
        }
      });
      ProgramSetup setup;
      if (check) setup.args = {"--check"};
      setup.input_fd = read_end;
      setup.close_after_start = {read_end};
      setup.limit = std::chrono::seconds(20);
      const ProgramRun r = run_program(setup);
      stop = true;
      ::close(write_end);  // a writer blocked on the full pipe fails now
      writer.join();
      ASSERT_FALSE(r.timed_out);
      EXPECT_EQ(r.status, 0) << r.out << r.err;
      EXPECT_EQ(r.err, "");
      if (check) {
        EXPECT_NE(r.out.find(c.summary), std::string::npos) << r.out;
      }
    }
  }
}

}  // namespace
