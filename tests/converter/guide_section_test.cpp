// The guide to wlmeasure-cldf (docs/cldf.md) shows a real run: the first
// ```text block of its section on the shipped word list is what wlmeasure
// writes for it (CR bytes removed), the second what wlmeasure-cldf writes on
// standard error.
#include <gtest/gtest.h>

#include "child_run.hpp"
#include "support/guide_blocks.hpp"
#include "word_list_files.hpp"

namespace cldf_test {
namespace {

using wlm::testing::GuideBlock;

TEST(GuideSection, ShowsTheReportAndNotesOfTheShippedWordList) {
  std::string trouble;
  std::vector<std::string> blocks;
  const fs::path guide = fs::path(WLM_SOURCE_DIR) / "docs" / "cldf.md";
  for (const GuideBlock& block : wlm::testing::fenced_blocks(wlm::testing::read_file(guide), trouble)) {
    if (block.section == "## The shipped word list, measured" && block.info == "text") blocks.push_back(block.text);
  }
  EXPECT_EQ(trouble, "");
  ASSERT_EQ(blocks.size(), 2u);
  // Run as the guide runs it: from the project's folder, with its path.
  const fs::path before = fs::current_path();
  fs::current_path(WLM_SOURCE_DIR);
  const ChildRun deck = run_converter({"tests/converter/data/chaconcolumbian/cldf-metadata.json"});
  fs::current_path(before);
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(blocks[0], wlm::testing::without_cr(run_wlmeasure(deck.out).out));
  EXPECT_EQ(blocks[1], deck.err);
}

}  // namespace
}  // namespace cldf_test
