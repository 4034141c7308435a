// The recipes of a section of a guide (README.md or a docs/*.md), run for
// real, in a scratch folder that looks like the source tree with the build
// tree as build/, so that commands find ./build/wlmeasure, examples/ and
// tests/ where the guides say: every line of a ```sh block runs with
// /bin/sh; a ```tsv block after it holds the first lines of the file its
// last command wrote (with `> FILE`); a ```python block runs with
// /usr/bin/python3, and the ```text block after it holds what it writes.
#pragma once

#include <filesystem>
#include <string>

namespace wlm::testing {

// A folder holding a link to each file and folder of the source tree but
// build/, and build/ as a link to the build tree. Removed with its links
// (never what they lead to) when it goes.
class ScratchTree {
 public:
  ScratchTree(const std::string& name, const std::filesystem::path& build_dir,
              const std::filesystem::path& source_dir);
  ~ScratchTree();
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RecipeRun {
  int recipes = 0;          // blocks run or compared
  std::string differences;  // one paragraph for each block that does not hold, "" when all do
};

// Runs the recipes of the section that starts with the heading line given,
// up to the next heading of its level or above.
RecipeRun run_guide_recipes(const std::filesystem::path& guide, const std::string& heading,
                            const std::filesystem::path& build_dir, const std::filesystem::path& source_dir);

// Whether /usr/bin/python3 imports pandas.
bool pandas_available();

// The message of a test that needs pandas where it is missing.
inline constexpr const char* kPandasMissing =
    "pandas is missing: /usr/bin/python3 cannot import it; apt-get install python3-pandas";

}  // namespace wlm::testing
