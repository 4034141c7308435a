// The guides' examples are real runs. Every ```deck block of README.md and
// of docs/*.md is followed by a ```report block that holds the program's
// standard output for that deck with the CR bytes removed; a ```diagnostic
// block right after the report holds its standard error the same way, and
// means the run fails. The README's commands are run by quick_start_test.cpp.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/guide_blocks.hpp"
#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

struct Example {
  GuideBlock deck;
  GuideBlock report;
  std::optional<GuideBlock> diagnostic;
};

// Pairs every deck block with the report block after it (and a diagnostic
// block right after that). Blocks of other kinds may stand between examples.
std::vector<Example> examples_of(const std::vector<GuideBlock>& blocks, std::string& trouble) {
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

TEST(GuideExamples, BlockPairingFindsEveryExample) {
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

TEST(GuideExamples, EveryDeckExampleIsARealRun) {
  std::size_t count = 0;
  for (const fs::path& guide : guide_files(WLM_SOURCE_DIR)) {
    SCOPED_TRACE(guide.filename().string());
    const std::string text = read_file(guide);
    ASSERT_FALSE(text.empty()) << guide << " not found";
    EXPECT_EQ(text.find('\r'), std::string::npos) << guide << " holds CR bytes";
    std::string trouble;
    const std::vector<Example> examples = examples_of(fenced_blocks(text, trouble), trouble);
    EXPECT_EQ(trouble, "");
    for (const Example& e : examples) {
      SCOPED_TRACE("line " + std::to_string(e.deck.line));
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
      ++count;
    }
  }
  EXPECT_GE(count, 3u) << "the guides show their decks with their reports";
}

}  // namespace
