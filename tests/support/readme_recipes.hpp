// The recipes of a section of README.md, run for real. In a scratch folder
// where build/, examples/ and tests/ lead to the programs and the sources:
// every line of a ```sh block runs with /bin/sh; a ```tsv block after it
// holds the first lines of the file its last command wrote (with `> FILE`);
// a ```python block runs with /usr/bin/python3, and the ```text block after
// it holds what it writes.
#pragma once

#include <filesystem>
#include <string>

namespace wlm::testing {

struct RecipeRun {
  int recipes = 0;          // blocks run or compared
  std::string differences;  // one paragraph for each block that does not hold, "" when all do
};

// The section is the heading line given, up to the next heading of its
// level or above.
RecipeRun run_readme_recipes(const std::filesystem::path& readme, const std::string& heading,
                             const std::filesystem::path& build_dir, const std::filesystem::path& source_dir);

// Whether /usr/bin/python3 imports pandas.
bool pandas_available();

}  // namespace wlm::testing
