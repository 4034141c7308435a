// The shipped word list through the whole pipeline: wlmeasure-cldf writes
// the deck, wlmeasure measures it, and every language line must show the
// figures worked out here straight from the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "child_run.hpp"
#include "deck_bytes.hpp"
#include "plain_tables.hpp"
#include "word_list_files.hpp"

namespace cldf_test {
namespace {

const fs::path kDataset = fs::path(CLDF_TEST_DATA) / "chaconcolumbian";

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The segments of a segments cell: blank-separated tokens; + _ # mark
// boundaries and are no segments; a/b stands for b.
std::vector<std::string> segments_of(const std::string& cell) {
  std::vector<std::string> segments;
  std::istringstream in(cell);
  for (std::string token; in >> token;) {
    if (const auto slash = token.rfind('/'); slash != std::string::npos) token = token.substr(slash + 1);
    if (!token.empty() && token != "+" && token != "_" && token != "#") segments.push_back(token);
  }
  return segments;
}

struct Expected {
  std::string iso;
  long words = 0;           // NW: chosen concepts with a form
  long segment_sum = 0;     // segments of each concept's first form
  std::set<std::string> distinct;  // SR: distinct segments of the first forms
};

// Meaning by meaning, only the first form of each concept counts (synonym
// limit 1); concepts are the first 100 of the table that have a form.
std::vector<Expected> expected_languages() {
  const auto forms = csv_table(read_bytes(kDataset / "forms.csv"));
  const auto languages = csv_table(read_bytes(kDataset / "languages.csv"));
  const auto parameters = csv_table(read_bytes(kDataset / "parameters.csv"));
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> first_form;
  std::set<std::string> concepts_with_forms;
  for (const Record& form : forms) {
    const std::vector<std::string> segments = segments_of(form.at("Segments"));
    if (segments.empty()) continue;
    concepts_with_forms.insert(form.at("Parameter_ID"));
    first_form.emplace(std::make_pair(form.at("Language_ID"), form.at("Parameter_ID")), segments);
  }
  std::vector<std::string> chosen;
  for (const Record& p : parameters) {
    if (chosen.size() < 100 && concepts_with_forms.count(p.at("ID"))) chosen.push_back(p.at("ID"));
  }
  std::vector<Expected> expected;
  for (const Record& language : languages) {
    Expected e;
    e.iso = language.at("ISO639P3code").empty() ? "   " : language.at("ISO639P3code");
    for (const std::string& concept_id : chosen) {
      const auto it = first_form.find({language.at("ID"), concept_id});
      if (it == first_form.end()) continue;
      ++e.words;
      e.segment_sum += static_cast<long>(it->second.size());
      e.distinct.insert(it->second.begin(), it->second.end());
    }
    if (e.words > 0) expected.push_back(e);
  }
  return expected;
}

TEST(ShippedDataset, EveryLanguageLineShowsTheFiguresOfTheTables) {
  const ChildRun deck = run_converter({(kDataset / "cldf-metadata.json").string()});
  ASSERT_EQ(deck.status, 0) << deck.err;
  const ChildRun report = run_wlmeasure(deck.out);
  ASSERT_EQ(report.status, 0) << report.err;
  const std::vector<std::vector<std::string>> lines = language_lines(report.out);
  const std::vector<Expected> expected = expected_languages();
  ASSERT_EQ(expected.size(), 69u);
  ASSERT_EQ(lines.size(), expected.size()) << report.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string>& line = lines[i];
    const Expected& e = expected[i];
    ASSERT_EQ(line.size(), 5u) << "language " << i + 1;
    EXPECT_EQ(line[0], e.iso) << "language " << i + 1;
    const double mwl = static_cast<double>(e.segment_sum) / static_cast<double>(e.words);
    EXPECT_NEAR(std::stod(line[2]), mwl, 0.0005 + 1e-9) << "language " << i + 1 << " " << line[1];
    EXPECT_EQ(std::stol(line[3]), static_cast<long>(e.distinct.size())) << "language " << i + 1 << " " << line[1];
    EXPECT_EQ(std::stol(line[4]), e.words) << "language " << i + 1 << " " << line[1];
  }
  // 128 concepts, 100 taken; nine forms for one concept at most, two written.
  EXPECT_NE(deck.err.find("28 of 128 concepts"), std::string::npos) << deck.err;
  EXPECT_NE(deck.err.find("forms beyond the second"), std::string::npos) << deck.err;
}

TEST(ShippedDataset, DeckHoldsOnlyUsableBytes) {
  const ChildRun deck = run_converter({(kDataset / "cldf-metadata.json").string()});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(deck_byte_problems(deck.out), "");
  // 121 distinct segments among the 100 concepts: all 85 single symbols and
  // 36 pairs, written with ~.
  EXPECT_NE(deck.out.find("\nseparator: 121 segments, 85 as single symbols, 36 as pairs"), std::string::npos);
}

TEST(ShippedDataset, CheckModeAcceptsTheDeck) {
  const ChildRun help = run_wlmeasure("", {"--help"});
  if (help.out.find("--check") == std::string::npos) {
    GTEST_SKIP() << "wlmeasure has no --check yet";
  }
  const ChildRun deck = run_converter({(kDataset / "cldf-metadata.json").string()});
  ASSERT_EQ(deck.status, 0) << deck.err;
  const ChildRun check = run_wlmeasure(deck.out, {"--check"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

}  // namespace
}  // namespace cldf_test
