/*
 * Runs the recipes of one README.md section. section_blocks collects the fenced blocks between the
 * given heading and the next heading of its level or above. run_readme_recipes runs them in a
 * folder under the temporary directory whose build, examples and tests entries link to the build
 * tree and the source folders. A tsv block is checked against the start of the file the preceding
 * sh block wrote, and a python block's output against the following text block. Mismatches go into
 * RecipeRun::differences with the block's README line.
 */
#include "support/readme_recipes.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include "support/program_run.hpp"

namespace wlm::testing {
namespace {

namespace fs = std::filesystem;

// info is the rest of the opening fence line, such as "sh", "tsv", "python" or "text".
struct Block {
  std::string info;
  std::string text;  // every line ended by LF
  int line = 0;      // of the opening fence
};

std::size_t heading_level(const std::string& line) {
  const std::size_t hashes = line.find_first_not_of('#');
  // "### a" gives 3; "##x" or "###" give 0, since the hashes must be followed by a space.
  return hashes != std::string::npos && hashes > 0 && line[hashes] == ' ' ? hashes : 0;
}

std::vector<Block> section_blocks(const std::string& markdown, const std::string& heading) {
  std::vector<Block> blocks;
  std::istringstream in(markdown);
  std::size_t level = 0;
  std::optional<Block> open;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Headings are looked at only outside a block, so a "# ..." line inside an sh block neither
    // starts nor ends the section.
    if (!open && heading_level(line) > 0) {
      if (line == heading) {
        level = heading_level(line);
        // The heading line itself belongs to no block and is skipped.
        continue;
      }
      if (level > 0 && heading_level(line) <= level) break;
    }
    // Lines before the heading are skipped but still counted, so block lines are README lines.
    if (level == 0) continue;
    if (line.rfind("```", 0) == 0) {
      if (open) {
        blocks.push_back(*open);
        open.reset();
      } else {
        // A block still open when the section or the text ends is never pushed and is silently
        // dropped.
        open = Block{line.substr(3), "", number};
      }
    } else if (open) {
      open->text += line + "\n";
    }
  }
  return blocks;
}

int shell(const std::string& command) {
  const int status = std::system(command.c_str());
  // A shell ended by a signal reports 128.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

bool pandas_available() { return std::system("/usr/bin/python3 -c 'import pandas' > /dev/null 2>&1") == 0; }

RecipeRun run_readme_recipes(const fs::path& readme, const std::string& heading, const fs::path& build_dir,
                             const fs::path& source_dir) {
  RecipeRun run;
  const std::vector<Block> blocks = section_blocks(read_file(readme), heading);
  if (blocks.empty()) {
    run.differences = "no blocks under " + heading + "\n";
    return run;
  }
  // The process id keeps parallel test processes apart, and anything left from an earlier run with
  // the same id is cleared first.
  const fs::path dir = fs::temp_directory_path() / ("wlm-recipes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_directory_symlink(fs::absolute(build_dir), dir / "build");
  fs::create_directory_symlink(source_dir / "examples", dir / "examples");
  fs::create_directory_symlink(source_dir / "tests", dir / "tests");
  const auto differ = [&](const Block& block, const std::string& what) {
    run.differences += "README line " + std::to_string(block.line) + ": " + what + "\n";
  };
  std::string written;  // the file the last command wrote
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& block = blocks[i];
    if (block.info == "sh") {
      ++run.recipes;
      std::istringstream lines(block.text);
      for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // Every line gets its own shell started in the folder, so a cd or a variable does not
        // carry to the next line. stderr is overwritten each time.
        if (shell("cd " + quoted(dir) + " && " + line + " 2> " + quoted(dir / "stderr")) != 0) {
          differ(block, "the command fails: " + line + "\n" + read_file(dir / "stderr"));
        }
        std::smatch m;
        // For "./build/wlmeasure x > out.tsv" written becomes out.tsv. The value persists across
        // blocks until the next redirecting line.
        if (std::regex_search(line, m, std::regex(R"(> *(\S+)$)"))) written = m[1].str();
      }
    } else if (block.info == "tsv" && i > 0 && blocks[i - 1].info == "sh") {
      ++run.recipes;
      const std::string file = read_file(dir / written);
      // Only the block's length is compared, so a shorter file always differs.
      if (file.compare(0, block.text.size(), block.text) != 0) {
        differ(block, written + " does not start with the block; it starts:\n" + file.substr(0, block.text.size()));
      }
    } else if (block.info == "python") {
      ++run.recipes;
      // The temporary stream closes at the end of this statement, so the file is complete before
      // python reads it.
      std::ofstream(dir / "recipe.py") << block.text;
      const int status = shell("cd " + quoted(dir) + " && /usr/bin/python3 recipe.py > " + quoted(dir / "stdout") +
                               " 2>&1");
      const std::string out = read_file(dir / "stdout");
      if (status != 0) {
        differ(block, "python fails:\n" + out);
      } else if (i + 1 >= blocks.size() || blocks[i + 1].info != "text") {
        // The expected output must be the very next block, tagged text.
        differ(block, "no ```text block after the recipe");
      } else if (out != blocks[i + 1].text) {
        differ(block, "python writes:\n" + out + "the guide shows:\n" + blocks[i + 1].text);
      }
    }
  }
  // The folder is removed on this return only; the early return above never made it.
  fs::remove_all(dir);
  return run;
}

}  // namespace wlm::testing
