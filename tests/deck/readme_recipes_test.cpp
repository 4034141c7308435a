// The guide's recipe for the table of entries is a real run: the command
// writes the table, and pandas, loading it with no further option, writes
// what the guide shows. Without pandas the test is skipped, except under CI
// (the environment variable CI set), where it fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/readme_recipes.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ReadmeRecipes, TheTableOfEntries) {
  if (!wlm::testing::pandas_available()) {
    if (std::getenv("CI") != nullptr) FAIL() << "pandas is missing: /usr/bin/python3 cannot import it";
    GTEST_SKIP() << "pandas is missing (Debian package python3-pandas)";
  }
  const wlm::testing::RecipeRun run =
      wlm::testing::run_readme_recipes(fs::path(WLM_SOURCE_DIR) / "README.md", "### A row per entry: `--entries`",
                                       fs::path(WLMEASURE_BINARY).parent_path(), WLM_SOURCE_DIR);
  EXPECT_EQ(run.differences, "");
  EXPECT_EQ(run.recipes, 2);
}

}  // namespace
