// wlmeasure --check: its findings and summary on fixture decks, and the run
// it reads along: a failing deck fails the check with the run's diagnostic
// and status, and a clean deck passes.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// The guide shows --check on a deck: each ```check block holds what --check
// writes for the ```deck block before it.
TEST(Check, GuideShowsRealOutput) {
  std::istringstream readme(read_file(fs::path(WLM_SOURCE_DIR) / "README.md"));
  std::string line, info, text, deck;
  bool in_block = false;
  int shown = 0;
  while (std::getline(readme, line)) {
    if (line.rfind("```", 0) != 0) {
      if (in_block) text += line + "\n";
      continue;
    }
    if (!in_block) {
      info = line.substr(3);
      text.clear();
    } else if (info == "deck") {
      deck = text;
    } else if (info == "check") {
      ++shown;
      const int input = memory_file(deck);
      ASSERT_GE(input, 0);
      const ProgramRun check = run_program({"--check"}, input);
      ::close(input);
      EXPECT_EQ(check.out, text);
    }
    in_block = !in_block;
  }
  EXPECT_GT(shown, 0) << "the guide shows --check";
}

}  // namespace
