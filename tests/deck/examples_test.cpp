// Every example deck shipped in examples/ that has a NAME.out beside it is
// run through the built program; the report must match NAME.out byte for
// byte, so the examples and the guide that quotes them never go stale.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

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
  for (const char* name : {"tikapa", "small", "loanwords_on", "loanwords_off", "twenty_five", "template"}) {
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
