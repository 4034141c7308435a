// The recipe for the table of entries in docs/deck-format.md is a real run:
// the command writes the table, and pandas, loading it with no further
// option, writes what the guide shows. Without pandas the test fails with
// the package to install.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/guide_recipes.hpp"

namespace {

namespace fs = std::filesystem;

TEST(GuideRecipes, TheTableOfEntries) {
  ASSERT_TRUE(wlm::testing::pandas_available()) << wlm::testing::kPandasMissing;
  const wlm::testing::RecipeRun run = wlm::testing::run_guide_recipes(
      fs::path(WLM_SOURCE_DIR) / "docs" / "deck-format.md", "### A row per entry: `--entries`",
      fs::path(WLMEASURE_BINARY).parent_path(), WLM_SOURCE_DIR);
  EXPECT_EQ(run.differences, "");
  EXPECT_EQ(run.recipes, 2);
}

}  // namespace
