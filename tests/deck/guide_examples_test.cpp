// The guide's examples are real runs. Every ```deck block of README.md is
// followed by a ```report block that holds the program's standard output for
// that deck with the CR bytes removed; a ```diagnostic block right after the
// report holds its standard error the same way, and means the run fails. The
// build, test, install, benchmark and fuzz commands of the guide are not run.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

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
  const std::string readme = read_file(fs::path(WLM_SOURCE_DIR) / "README.md");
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
