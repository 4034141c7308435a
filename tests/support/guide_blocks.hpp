// The project's guides (README.md and the documents in docs/) show real runs
// in fenced blocks; the tests read the blocks back and run them again. A
// block is what stands between a line starting with ``` and the next such
// line, its info word the rest of the opening line (deck, report, sh, ...).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wlm::testing {

struct GuideBlock {
  std::string info;     // the words after the opening ```
  std::string text;     // the block's lines, each ended by LF
  int line = 0;         // the line of the opening fence, counted from 1
  std::string section;  // the last "## " heading before the block, "" before any
};

// The fenced blocks of a Markdown text in order; a block left open at the
// end is named in `trouble`.
std::vector<GuideBlock> fenced_blocks(const std::string& markdown, std::string& trouble);

// The fenced blocks of one section: from the heading line `heading` (of any
// level) to the next heading of its level or above; none when no line is
// that heading. Lines are counted in the whole text.
std::vector<GuideBlock> section_blocks(const std::string& markdown, const std::string& heading,
                                       std::string& trouble);

// README.md and every docs/*.md of the source tree, README.md first, then by name.
std::vector<std::filesystem::path> guide_files(const std::filesystem::path& source_dir);

// The text with every CR byte removed: the guides show CR LF line ends as
// plain line breaks.
std::string without_cr(std::string text);

}  // namespace wlm::testing
