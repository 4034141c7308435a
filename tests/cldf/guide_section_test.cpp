// The guide's section on CLDF word lists shows a real run: its report block
// is what wlmeasure writes for the shipped word list (CR bytes removed), and
// its notes block what wlmeasure-cldf writes on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "child_run.hpp"
#include "word_list_files.hpp"

namespace cldf_test {
namespace {

// The ```text blocks of the section that starts with `heading`.
std::vector<std::string> text_blocks(const std::string& markdown, const std::string& heading) {
  std::vector<std::string> blocks;
  std::istringstream in(markdown);
  bool in_section = false;
  bool in_block = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) in_section = line == heading;
    if (!in_section) continue;
    if (line.rfind("```", 0) == 0) {
      in_block = !in_block && line == "```text";
      if (in_block) blocks.emplace_back();
    } else if (in_block) {
      blocks.back() += line + "\n";
    }
  }
  return blocks;
}

TEST(ReadmeSection, ShowsTheReportAndNotesOfTheShippedWordList) {
  std::ifstream in(fs::path(WLM_SOURCE_DIR) / "README.md", std::ios::binary);
  std::ostringstream readme;
  readme << in.rdbuf();
  const std::vector<std::string> blocks = text_blocks(readme.str(), "## Decks from CLDF wordlists");
  ASSERT_EQ(blocks.size(), 2u);
  // Run as the guide runs it: from the project's folder, with its path.
  const fs::path before = fs::current_path();
  fs::current_path(WLM_SOURCE_DIR);
  const ChildRun deck = run_converter({"tests/cldf/data/chaconcolumbian/cldf-metadata.json"});
  fs::current_path(before);
  ASSERT_EQ(deck.status, 0) << deck.err;
  std::string report = run_wlmeasure(deck.out).out;
  report.erase(std::remove(report.begin(), report.end(), '\r'), report.end());
  EXPECT_EQ(blocks[0], report);
  EXPECT_EQ(blocks[1], deck.err);
}

}  // namespace
}  // namespace cldf_test
