// The command line: exactly one argument --help, -h or --version is answered
// without reading a deck; an unknown argument or more than one is a usage
// error.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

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
  // It ends by pointing to the manual pages, which are installed with the program.
  EXPECT_NE(r.out.find("man 5 wlmeasure-deck"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.ends_with("\nSee man wlmeasure for the whole guide.\n")) << r.out;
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

TEST(CommandLine, ShortHelpIsHelp) {
  const ProgramRun help = run_with_silent_input({"--help"});
  const ProgramRun h = run_with_silent_input({"-h"});
  ASSERT_FALSE(h.timed_out);
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.err, "");
  EXPECT_EQ(h.out, help.out);
}

// Any other command line is a usage error: one line on standard error that
// names the options and says where the deck comes from, status 2, nothing
// read and nothing written on standard output.
TEST(CommandLine, OtherArgumentsAreUsageErrors) {
  const std::vector<std::string> command_lines[] = {
      {"--helpx"},  {"--HELP"},        {"help"},          {"-v"},
      {"--version="}, {""},            {"--check=1"},     {"--TSV"},
      {"--help", "--version"},         {"--version", "--help"},
      {"--help", "--help"},            {"--check", "--tsv"},
      {"--check", "examples/small.deck"},                 {"examples/small.deck"},
      {"-", "--", "x"},                {"--entries", "--tsv"},
      {"--tsv", "--entries"},          {"--entries", "--entries"},
      {"--entry"},                     {"--entries="},
      // The number of tokens goes with --tsv alone, once, as digits from 1 to 1000000.
      {"--rarefaction-tokens", "4"},   {"--rarefaction-tokens=4"},
      {"--entries", "--rarefaction-tokens", "4"},          {"--check", "--rarefaction-tokens=4"},
      {"--tsv", "--rarefaction-tokens"},                   {"--rarefaction-tokens", "--tsv"},
      {"--rarefaction-tokens", "--tsv", "4"},              {"--tsv", "--rarefaction-tokens="},
      {"--tsv", "--rarefaction-tokens", "0"},              {"--tsv", "--rarefaction-tokens", "1000001"},
      {"--tsv", "--rarefaction-tokens", "-5"},             {"--tsv", "--rarefaction-tokens", "+5"},
      {"--tsv", "--rarefaction-tokens", " 5"},             {"--tsv", "--rarefaction-tokens", "5x"},
      {"--tsv", "--rarefaction-tokens", "1e3"},            {"--tsv", "--rarefaction-tokens", ""},
      {"--tsv", "--rarefaction-tokens", "99999999999999999999999"},
      {"--tsv", "--rarefaction-tokens=5", "--rarefaction-tokens=6"},
      {"--tsv", "--tsv", "--rarefaction-tokens", "5"},     {"--tsv", "--rarefaction-tokens", "5", "x"},
      {"--tsv", "--rarefaction-tokens", "5", "--help"},    {"--tsv", "--rarefaction_tokens", "5"},
      {"--tsv", "--rarefaction-tokens5"},                  {"--tsv", "--rarefaction-tokens==5"},
      {"--tsv", "--RAREFACTION-TOKENS", "5"},              {"--tsv", "--rarefaction-token", "5"},
  };
  for (const std::vector<std::string>& args : command_lines) {
    std::string shown;
    for (const std::string& a : args) shown += " \"" + a + "\"";
    SCOPED_TRACE("arguments:" + shown);
    const ProgramRun r = run_with_silent_input(args);
    ASSERT_FALSE(r.timed_out) << "a usage error waited for standard input";
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_NE(r.err.find("wlmeasure"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("< DECK"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("standard input"), std::string::npos) << r.err;
    for (const char* option : {"--check", "--tsv", "--rarefaction-tokens", "--entries", "--help", "-h", "--version"}) {
      EXPECT_NE(r.err.find(option), std::string::npos) << "names " << option << ": " << r.err;
    }
  }
}

// --tsv takes the number of tokens to draw beside it, before or after it,
// as the next argument or after an equals sign; every spelling gives the
// same table.
TEST(CommandLine, TheTableTakesTheTokensToDraw) {
  const std::string deck = read_file(fs::path(WLM_SOURCE_DIR) / "tests" / "decks" / "table_study_measures.deck");
  const std::string expected =
      read_file(fs::path(WLM_SOURCE_DIR) / "tests" / "decks" / "table_study_measures.t4.tsv");
  const std::vector<std::string> command_lines[] = {
      {"--tsv", "--rarefaction-tokens", "4"}, {"--rarefaction-tokens", "4", "--tsv"},
      {"--tsv", "--rarefaction-tokens=4"},    {"--rarefaction-tokens=4", "--tsv"},
      {"--tsv", "--rarefaction-tokens", "0004"},
  };
  for (const std::vector<std::string>& args : command_lines) {
    const int input = memory_file(deck);
    const ProgramRun r = run_program(args, input);
    ::close(input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
  }
  // The ends of the range are taken.
  for (const char* tokens : {"1", "1000000"}) {
    const int input = memory_file(deck);
    const ProgramRun r = run_program({"--tsv", "--rarefaction-tokens", tokens}, input);
    ::close(input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\t" + std::string(tokens) + "\t"), std::string::npos) << r.out;
  }
}

}  // namespace
