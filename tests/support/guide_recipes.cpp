/*
 * Checks the recipes of a guide section by running them in a ScratchTree. Each sh line runs
 * through std::system from the tree. A tsv block is compared to the start of the file written by
 * the last "> FILE" of the sh block before it, and a python block's output to the text block after
 * it. Every mismatch adds a paragraph naming the guide file and the block's line to
 * RecipeRun::differences. The tree is removed when run_guide_recipes returns.
 */
#include "support/guide_recipes.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "support/guide_blocks.hpp"
#include "support/program_run.hpp"

namespace wlm::testing {
namespace {

namespace fs = std::filesystem;

int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // A shell ended by a signal reports 128.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Single quotes keep spaces in the path from splitting it in the shell.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

ScratchTree::ScratchTree(const std::string& name, const fs::path& build_dir, const fs::path& source_dir)
    : path_(fs::temp_directory_path() / ("wlm-guide-" + std::to_string(::getpid()) + "-" + name)) {
  // Clears whatever a previous tree of the same name left behind.
  fs::remove_all(path_);
  fs::create_directories(path_);
  for (const fs::directory_entry& entry : fs::directory_iterator(source_dir)) {
    // build is skipped here because the link to the build tree takes its place below.
    if (entry.path().filename() != "build") fs::create_symlink(entry.path(), path_ / entry.path().filename());
  }
  fs::create_directory_symlink(fs::absolute(build_dir), path_ / "build");
}

ScratchTree::~ScratchTree() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

bool pandas_available() { return std::system("/usr/bin/python3 -c 'import pandas' > /dev/null 2>&1") == 0; }

RecipeRun run_guide_recipes(const fs::path& guide, const std::string& heading, const fs::path& build_dir,
                            const fs::path& source_dir) {
  RecipeRun run;
  std::string trouble;
  const std::vector<GuideBlock> blocks = section_blocks(read_file(guide), heading, trouble);
  // Trouble such as an unclosed block is reported even when other blocks were found.
  run.differences = trouble;
  if (blocks.empty()) {
    run.differences += "no blocks under " + heading + "\n";
    return run;
  }
  const ScratchTree tree("recipes", build_dir, source_dir);
  const fs::path& dir = tree.path();
  const auto differ = [&](const GuideBlock& block, const std::string& what) {
    run.differences += guide.filename().string() + " line " + std::to_string(block.line) + ": " + what + "\n";
  };
  std::string written;  // the file the last command wrote
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const GuideBlock& block = blocks[i];
    if (block.info == "sh") {
      ++run.recipes;
      std::istringstream lines(block.text);
      for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // Each line gets a fresh shell started in the tree, so a cd or a variable set on one line
        // does not carry over to the next. The stderr file is overwritten by every line.
        if (shell("cd " + quoted(dir) + " && " + line + " 2> " + quoted(dir / "stderr")) != 0) {
          differ(block, "the command fails: " + line + "\n" + read_file(dir / "stderr"));
        }
        std::smatch m;
        // For a line such as "./build/wlmeasure x > out.tsv", written becomes out.tsv. It keeps
        // that value across blocks until another line ends in "> FILE".
        if (std::regex_search(line, m, std::regex(R"(> *(\S+)$)"))) written = m[1].str();
      }
    } else if (block.info == "tsv" && i > 0 && blocks[i - 1].info == "sh") {
      ++run.recipes;
      const std::string file = read_file(dir / written);
      // Only the block's length is compared, so a file shorter than the block gives a difference.
      if (file.compare(0, block.text.size(), block.text) != 0) {
        differ(block, written + " does not start with the block; it starts:\n" + file.substr(0, block.text.size()));
      }
    } else if (block.info == "python") {
      ++run.recipes;
      // The temporary stream is flushed and closed at the end of this statement, before python
      // reads the file.
      std::ofstream(dir / "recipe.py") << block.text;
      const int status = shell("cd " + quoted(dir) + " && /usr/bin/python3 recipe.py > " + quoted(dir / "stdout") +
                               " 2>&1");
      const std::string out = read_file(dir / "stdout");
      if (status != 0) {
        differ(block, "python fails:\n" + out);
      } else if (i + 1 >= blocks.size() || blocks[i + 1].info != "text") {
        differ(block, "no ```text block after the recipe");
      } else if (out != blocks[i + 1].text) {
        differ(block, "python writes:\n" + out + "the guide shows:\n" + blocks[i + 1].text);
      }
    }
  }
  return run;
}

}  // namespace wlm::testing
