// The README's commands run as written. Each ```sh block of a "## Quick
// start" section is run command by command (a line that ends in a backslash
// goes on in the next) by /bin/sh, in a scratch folder that holds the source
// tree's files and folders and, as build/, the build tree, so that the
// commands find ./build/wlmeasure and examples/ where the README says. What
// a block's commands print on standard output and standard error, CR bytes
// removed, is the ```text block right after it, or nothing where none
// follows; every command ends with status 0. The set-up command itself
// installs packages and cannot run here: its package list is held to the
// build's list of prerequisites, and CI runs the same commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/guide_blocks.hpp"
#include "support/guide_recipes.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

const fs::path kSource = WLM_SOURCE_DIR;
const fs::path kBuild = fs::path(WLMEASURE_BINARY).parent_path();

// The commands of a ```sh block, continuation lines joined.
std::vector<std::string> commands_of(const std::string& block) {
  std::vector<std::string> commands;
  std::istringstream in(block);
  std::string command;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\\') {
      command += line.substr(0, line.size() - 1);
      continue;
    }
    command += line;
    if (command.find_first_not_of(' ') != std::string::npos) commands.push_back(command);
    command.clear();
  }
  return commands;
}

// Runs a command in the tree, its standard error into its standard output.
ProgramRun run_in(const ScratchTree& tree, const std::string& command) {
  ProgramSetup setup;
  setup.program = "/bin/sh";
  setup.args = {"-c", "cd '" + tree.path().string() + "' && exec 2>&1 && " + command};
  return run_program(setup);
}

std::vector<GuideBlock> readme_blocks() {
  std::string trouble;
  std::vector<GuideBlock> blocks = fenced_blocks(read_file(kSource / "README.md"), trouble);
  EXPECT_EQ(trouble, "");
  return blocks;
}

// Sections whose commands run a companion program are left out where the
// companions were left out of the build on purpose (-DWLM_COMPANIONS=OFF).
bool runs_here(const std::string& command) {
#if defined(WLM_CLDF_BINARY) && defined(WLM_PLOT_BINARY)
  (void)command;
  return true;
#else
  return command.find("wlmeasure-cldf") == std::string::npos && command.find("wlmeasure-plot") == std::string::npos;
#endif
}

TEST(QuickStart, EveryCommandPrintsWhatTheReadmeShows) {
  const std::vector<GuideBlock> blocks = readme_blocks();
  std::map<std::string, std::vector<std::size_t>> sections;  // heading -> its sh blocks
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].section.rfind("## Quick start", 0) == 0 && blocks[i].info == "sh") {
      sections[blocks[i].section].push_back(i);
    }
  }
  EXPECT_GE(sections.size(), 2u) << "the README has a quick start from a CLDF wordlist and one from a deck";
  int section_number = 0;
  for (const auto& [heading, sh_blocks] : sections) {
    SCOPED_TRACE(heading);
    bool section_runs = true;
    for (const std::size_t i : sh_blocks) {
      for (const std::string& command : commands_of(blocks[i].text)) section_runs = section_runs && runs_here(command);
    }
    if (!section_runs) continue;
    const ScratchTree tree("quick-start-" + std::to_string(++section_number), kBuild, kSource);
    for (const std::size_t i : sh_blocks) {
      SCOPED_TRACE("README.md line " + std::to_string(blocks[i].line));
      const bool shown = i + 1 < blocks.size() && blocks[i + 1].info == "text";
      std::string printed;
      for (const std::string& command : commands_of(blocks[i].text)) {
        const ProgramRun run = run_in(tree, command);
        EXPECT_EQ(run.status, 0) << command << "\n" << run.out;
        EXPECT_EQ(run.err, "");
        printed += without_cr(run.out);
      }
      EXPECT_EQ(printed, shown ? blocks[i + 1].text : "");
    }
  }
}

// The template the README shows, under its two ruler lines, is
// examples/template.deck byte for byte (its gaps are TABs).
TEST(QuickStart, TheTemplateIsTheExampleDeck) {
  int shown = 0;
  for (const GuideBlock& block : readme_blocks()) {
    if (block.info != "template") continue;
    ++shown;
    const std::size_t rulers = block.text.find('\n', block.text.find('\n') + 1) + 1;
    EXPECT_EQ(block.text.substr(0, rulers),
              "         1         2         3         4\n"
              "1234567890123456789012345678901234567890123\n");
    EXPECT_EQ(block.text.substr(rulers), read_file(kSource / "examples" / "template.deck"));
  }
  EXPECT_EQ(shown, 1);
}

// The set-up: its first command installs exactly the Debian packages that
// the build names as its prerequisites, configures, builds, and then
// measures an example, which prints what the ```text block after it shows;
// its second runs the tests. CI runs these very commands.
TEST(QuickStart, SetUpInstallsEveryPrerequisiteAndCiRunsTheSameCommands) {
  const std::vector<GuideBlock> blocks = readme_blocks();
  std::vector<std::size_t> setup;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].section == "## Set-up" && blocks[i].info == "sh") setup.push_back(i);
  }
  ASSERT_GE(setup.size(), 2u) << "the set-up section shows its two commands";
  const std::vector<std::string> first = commands_of(blocks[setup[0]].text);
  const std::vector<std::string> second = commands_of(blocks[setup[1]].text);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);

  // The steps of the first command, split at "&&".
  std::vector<std::string> steps;
  std::string rest = first[0];
  for (std::size_t at; (at = rest.find("&&")) != std::string::npos; rest = rest.substr(at + 2)) {
    steps.push_back(rest.substr(0, at));
  }
  steps.push_back(rest);
  std::set<std::string> installed;
  for (const std::string& step : steps) {
    std::istringstream words(step);
    std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
    // "apt-get install" may follow a test, as it does for a package that
    // some builds of another package bring along.
    std::size_t at = 0;
    while (at + 1 < w.size() && !(w[at] == "apt-get" && w[at + 1] == "install")) ++at;
    for (std::size_t i = at + 2; i < w.size(); ++i) {
      std::string package = w[i];
      const bool last = package.back() == ';';  // the command ends here
      if (last) package.pop_back();
      if (!package.empty() && package[0] != '-') installed.insert(package);
      if (last) break;
    }
  }
  std::istringstream wanted_words(WLM_DEBIAN_PACKAGES);
  const std::set<std::string> wanted{std::istream_iterator<std::string>(wanted_words), {}};
  EXPECT_EQ(installed, wanted);

  const std::string ci = read_file(kSource / ".ci" / "run");
  for (const std::string& package : wanted) {
    EXPECT_NE(ci.find(" " + package + " "), std::string::npos) << ".ci/run does not install " << package;
  }
  std::string after_build;  // the steps after the last cmake step
  for (std::string step : steps) {
    step = step.substr(step.find_first_not_of(' '));
    step = step.substr(0, step.find_last_not_of(' ') + 1);
    if (step.rfind("cmake ", 0) == 0) {
      EXPECT_NE(ci.find("\n" + step + "\n"), std::string::npos) << step;
      after_build.clear();
    } else {
      after_build += (after_build.empty() ? "" : " && ") + step;
    }
  }
  ASSERT_NE(after_build, "");
  ASSERT_LT(setup[0] + 1, blocks.size());
  ASSERT_EQ(blocks[setup[0] + 1].info, "text") << "the set-up shows what its command prints at the end";
  const ScratchTree tree("set-up", kBuild, kSource);
  const ProgramRun run = run_in(tree, after_build);
  EXPECT_EQ(run.status, 0) << after_build;
  EXPECT_EQ(without_cr(run.out), blocks[setup[0] + 1].text) << after_build;

  EXPECT_NE(second[0].find("ctest "), std::string::npos);
  EXPECT_NE(ci.find("\n" + second[0] + "\n"), std::string::npos) << ".ci/run does not run " << second[0];
}

}  // namespace
