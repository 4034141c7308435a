// Every link of the guides (README.md, ARCHITECTURE.md and docs/*.md) leads
// somewhere: a relative link names a file or folder of the source tree, and
// a link to `#anchor`, in the same guide or in another, names a heading of
// that guide as a Markdown viewer makes its anchor. Links inside fenced
// blocks and links to other sites are not followed.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/guide_blocks.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

using wlm::testing::read_file;

// A heading's anchor: lower case, every character but letters, digits,
// blanks, '-' and '_' left out, each blank a '-'. Bytes of non-ASCII letters
// are kept as they are.
std::string anchor_of(const std::string& heading) {
  std::string anchor;
  for (const char c : heading) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || std::isalnum(byte) || c == '-' || c == '_') {
      anchor += static_cast<char>(std::tolower(byte));
    } else if (c == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}

struct Link {
  int line = 0;
  std::string target;
};

struct Guide {
  std::set<std::string> anchors;
  std::vector<Link> links;
};

Guide read_guide(const std::string& text) {
  Guide guide;
  std::istringstream in(text);
  const std::regex link(R"(\]\(([^)\s]+)\))");
  bool fenced = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    if (fenced) continue;
    const std::size_t hashes = line.find_first_not_of('#');
    if (hashes != std::string::npos && hashes > 0 && line[hashes] == ' ') {
      guide.anchors.insert(anchor_of(line.substr(hashes + 1)));
    }
    for (std::sregex_iterator m(line.begin(), line.end(), link), end; m != end; ++m) {
      guide.links.push_back({number, (*m)[1].str()});
    }
  }
  return guide;
}

TEST(GuideLinks, AnchorsAreMadeAsAViewerMakesThem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Loading the report into other tools: `--tsv`", "loading-the-report-into-other-tools---tsv"},
      {"A row per entry: `--entries`", "a-row-per-entry---entries"},
      {"The date filter and the minimum word count", "the-date-filter-and-the-minimum-word-count"},
      {"Set-up", "set-up"},
      {"wlmeasure-cldf, from the tables to the deck", "wlmeasure-cldf-from-the-tables-to-the-deck"},
      {"ñandú (sr_at_min)", "ñandú-sr_at_min"},
  };
  for (const auto& [heading, anchor] : cases) EXPECT_EQ(anchor_of(heading), anchor) << heading;
}

TEST(GuideLinks, EveryLinkLeadsSomewhere) {
  const fs::path source = WLM_SOURCE_DIR;
  std::vector<fs::path> files = wlm::testing::guide_files(source);
  files.push_back(source / "ARCHITECTURE.md");
  std::map<fs::path, Guide> guides;
  for (const fs::path& file : files) guides[fs::weakly_canonical(file)] = read_guide(read_file(file));
  std::size_t followed = 0;
  for (const fs::path& file : files) {
    const Guide& guide = guides[fs::weakly_canonical(file)];
    for (const Link& link : guide.links) {
      if (link.target.find("://") != std::string::npos || link.target.rfind("mailto:", 0) == 0) continue;
      ++followed;
      const std::string where = file.filename().string() + " line " + std::to_string(link.line) + ": " + link.target;
      const std::size_t hash = link.target.find('#');
      const std::string path = link.target.substr(0, hash);
      const fs::path target = path.empty() ? file : fs::weakly_canonical(file.parent_path() / path);
      if (!fs::exists(target)) {
        ADD_FAILURE() << where << " names no file";
        continue;
      }
      if (hash == std::string::npos) continue;
      const auto linked = guides.find(fs::weakly_canonical(target));
      if (linked == guides.end()) {
        ADD_FAILURE() << where << " has an anchor into a file that is no guide";
      } else if (linked->second.anchors.count(link.target.substr(hash + 1)) == 0) {
        ADD_FAILURE() << where << " names no heading of " << target.filename();
      }
    }
  }
  EXPECT_GE(followed, 20u) << "the guides link to each other";
}

}  // namespace
