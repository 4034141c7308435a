// The section of docs/cldf.md on the tables of CLDF word lists is a real
// run: the command writes the table the guide starts, and the join of that
// table with the word list's languages.csv by language_id writes what the
// guide shows. Without pandas the test fails with the package to install.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/guide_recipes.hpp"

namespace {

namespace fs = std::filesystem;

TEST(GuideRecipes, TheTableOfAWordListJoinsItsLanguages) {
  ASSERT_TRUE(wlm::testing::pandas_available()) << wlm::testing::kPandasMissing;
  const wlm::testing::RecipeRun run = wlm::testing::run_guide_recipes(
      fs::path(WLM_SOURCE_DIR) / "docs" / "cldf.md", "## Tables that join back to the word list",
      fs::path(WLMEASURE_CLDF_BINARY).parent_path(), WLM_SOURCE_DIR);
  EXPECT_EQ(run.differences, "");
  EXPECT_EQ(run.recipes, 3);
}

}  // namespace
