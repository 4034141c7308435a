// The guide's section on the tables of CLDF word lists is a real run: the
// command writes the table the guide starts, and the join of that table with
// the word list's languages.csv by language_id writes what the guide shows.
// Without pandas the test is skipped, except under CI (the environment
// variable CI set), where it fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/readme_recipes.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ReadmeRecipes, TheTableOfAWordListJoinsItsLanguages) {
  if (!wlm::testing::pandas_available()) {
    if (std::getenv("CI") != nullptr) FAIL() << "pandas is missing: /usr/bin/python3 cannot import it";
    GTEST_SKIP() << "pandas is missing (Debian package python3-pandas)";
  }
  const wlm::testing::RecipeRun run = wlm::testing::run_readme_recipes(
      fs::path(WLM_SOURCE_DIR) / "README.md", "## Tables from CLDF wordlists that join back to them",
      fs::path(WLMEASURE_CLDF_BINARY).parent_path(), WLM_SOURCE_DIR);
  EXPECT_EQ(run.differences, "");
  EXPECT_EQ(run.recipes, 3);
}

}  // namespace
