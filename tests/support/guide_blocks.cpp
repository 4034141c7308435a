/*
 * Splits Markdown guide text into fenced blocks, each tagged with its info word, its opening fence
 * line and the last "## " heading above it. section_blocks narrows the text to one heading's
 * section by blanking every other line, then hands it to fenced_blocks, so the line numbers stay
 * those of the whole text. guide_files lists the guides in the order they are checked.
 */
#include "support/guide_blocks.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

namespace wlm::testing {

std::vector<GuideBlock> fenced_blocks(const std::string& markdown, std::string& trouble) {
  std::vector<GuideBlock> blocks;
  std::istringstream in(markdown);
  std::string line;
  std::string section;
  int number = 0;
  std::optional<GuideBlock> open;
  while (std::getline(in, line)) {
    ++number;
    // Any line starting with ``` opens or closes a block, so a closing fence with words after it
    // still closes. Lines inside a block are never taken as headings.
    if (line.rfind("```", 0) != 0) {
      if (open) {
        open->text += line + "\n";
      } else if (line.rfind("## ", 0) == 0) {
        section = line;
      }
      continue;
    }
    if (open) {
      blocks.push_back(*open);
      open.reset();
    } else {
      open = GuideBlock{line.substr(3), "", number, section};
    }
  }
  // A block still open at the end is reported here and is not among the blocks returned.
  if (open) trouble += "unclosed block opened in line " + std::to_string(open->line) + "\n";
  return blocks;
}

namespace {

// 1 for "# ", 2 for "## " and so on; 0 for a line that is no heading.
std::size_t heading_level(const std::string& line) {
  const std::size_t hashes = line.find_first_not_of('#');
  // "### a" gives 3; "##x" and "###" give 0, since a heading needs a space right after its hashes.
  return hashes != std::string::npos && hashes > 0 && line[hashes] == ' ' ? hashes : 0;
}

}  // namespace

std::vector<GuideBlock> section_blocks(const std::string& markdown, const std::string& heading,
                                       std::string& trouble) {
  std::istringstream in(markdown);
  std::string section;  // the text before the section blanked, so that lines keep their numbers
  std::size_t level = 0;
  bool fenced = false;
  for (std::string line; std::getline(in, line);) {
    // Tracking fences keeps a "# ..." line inside a code block from being read as a heading.
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    if (!fenced && heading_level(line) > 0) {
      if (level == 0 && line == heading) {
        level = heading_level(line);
      } else if (level > 0 && heading_level(line) <= level) {
        break;
      }
    }
    // Lines before the heading are added as empty lines, so that the numbers fenced_blocks counts
    // match the whole text.
    section += (level > 0 ? line : std::string()) + "\n";
  }
  if (level == 0) return {};
  return fenced_blocks(section, trouble);
}

std::vector<std::filesystem::path> guide_files(const std::filesystem::path& source_dir) {
  std::vector<std::filesystem::path> docs;
  for (const auto& entry : std::filesystem::directory_iterator(source_dir / "docs")) {
    if (entry.path().extension() == ".md") docs.push_back(entry.path());
  }
  // The docs are sorted by path first, then README.md is put in front of them.
  std::sort(docs.begin(), docs.end());
  docs.insert(docs.begin(), source_dir / "README.md");
  return docs;
}

std::string without_cr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

}  // namespace wlm::testing
