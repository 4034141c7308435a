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
  if (open) trouble += "unclosed block opened in line " + std::to_string(open->line) + "\n";
  return blocks;
}

std::vector<std::filesystem::path> guide_files(const std::filesystem::path& source_dir) {
  std::vector<std::filesystem::path> docs;
  for (const auto& entry : std::filesystem::directory_iterator(source_dir / "docs")) {
    if (entry.path().extension() == ".md") docs.push_back(entry.path());
  }
  std::sort(docs.begin(), docs.end());
  docs.insert(docs.begin(), source_dir / "README.md");
  return docs;
}

std::string without_cr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

}  // namespace wlm::testing
