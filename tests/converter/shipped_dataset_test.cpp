// The shipped word list through the whole pipeline: wlmeasure-cldf writes
// the deck, wlmeasure measures it, and every language line must show the
// figures worked out here straight from the tables and the concept list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "child_run.hpp"
#include "support/cldf_deck_bytes.hpp"
#include "plain_tables.hpp"
#include "word_list_files.hpp"

namespace cldf_test {
namespace {

using wlm::testing::deck_byte_problems;

const fs::path kDataset = fs::path(CLDF_TEST_DATA) / "chaconcolumbian";
const fs::path kLists = fs::path(WLM_SOURCE_DIR) / "data" / "concept-lists";

// The code points of UTF-8 text.
std::vector<char32_t> code_points(const std::string& text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    points.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return points;
}

// Tone letters, superscript and subscript digits, ASCII digits.
bool tone_token(const std::string& token) {
  for (const char32_t c : code_points(token)) {
    const bool tone = (c >= 0x2E5 && c <= 0x2E9) || (c >= 0xA700 && c <= 0xA71F) || c == 0xB9 || c == 0xB2 ||
                      c == 0xB3 || c == 0x2070 || (c >= 0x2074 && c <= 0x2079) || (c >= 0x2080 && c <= 0x2089) ||
                      (c >= '0' && c <= '9');
    if (!tone) return false;
  }
  return !token.empty();
}

// The segments of a segments cell: blank-separated tokens; + _ # mark
// boundaries and tones are no segments; a/b stands for b.
std::vector<std::string> segments_of(const std::string& cell) {
  std::vector<std::string> segments;
  std::istringstream in(cell);
  for (std::string token; in >> token;) {
    if (const auto slash = token.rfind('/'); slash != std::string::npos) token = token.substr(slash + 1);
    if (!token.empty() && token != "+" && token != "_" && token != "#" && !tone_token(token)) {
      segments.push_back(token);
    }
  }
  return segments;
}

struct ListItem {
  std::string concepticon_id;
  std::string gloss;
  int number = 0;
};

std::vector<ListItem> concept_list(const std::string& name) {
  std::vector<ListItem> items;
  const std::vector<std::string> lines = lines_of(wlm::testing::read_file(kLists / (name + ".tsv")));
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string> fields;
    std::istringstream in(lines[n]);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    items.push_back(ListItem{fields.at(1), fields.at(2), std::stoi(fields.at(3))});
  }
  return items;
}

struct Expected {
  std::string iso;
  long words = 0;                  // NW: items of the list with a form
  long segment_sum = 0;            // segments of each item's first form
  std::set<std::string> distinct;  // SR: distinct segments of the first forms
};

struct ExpectedRun {
  int min_words = 0;
  std::vector<Expected> reported;  // in the order of the languages table
  std::vector<std::string> missing;
};

// A list's item stands for every concept of its Concepticon ID; a
// language's first form of an item, in the forms table's order, is counted;
// the minimum is half the items that have a form anywhere, rounded up.
ExpectedRun expected_run(const std::string& list) {
  const auto forms = csv_table(wlm::testing::read_file(kDataset / "forms.csv"));
  const auto languages = csv_table(wlm::testing::read_file(kDataset / "languages.csv"));
  const auto parameters = csv_table(wlm::testing::read_file(kDataset / "parameters.csv"));
  std::map<std::string, int> number_of_id;  // Concepticon ID -> item number
  for (const ListItem& item : concept_list(list)) number_of_id[item.concepticon_id] = item.number;
  std::map<std::string, int> number_of_concept;
  for (const Record& p : parameters) {
    const auto item = number_of_id.find(p.at("Concepticon_ID"));
    if (!p.at("Concepticon_ID").empty() && item != number_of_id.end()) number_of_concept[p.at("ID")] = item->second;
  }
  std::map<std::pair<std::string, int>, std::vector<std::string>> first_form;
  std::set<int> items_with_forms;
  for (const Record& form : forms) {
    const auto number = number_of_concept.find(form.at("Parameter_ID"));
    if (number == number_of_concept.end()) continue;
    const std::vector<std::string> segments = segments_of(form.at("Segments"));
    if (segments.empty()) continue;
    items_with_forms.insert(number->second);
    first_form.emplace(std::make_pair(form.at("Language_ID"), number->second), segments);
  }
  ExpectedRun run;
  run.min_words = static_cast<int>((items_with_forms.size() + 1) / 2);
  for (const ListItem& item : concept_list(list)) {
    if (items_with_forms.count(item.number) == 0) run.missing.push_back(item.gloss);
  }
  for (const Record& language : languages) {
    Expected e;
    e.iso = language.at("ISO639P3code").empty() ? "   " : language.at("ISO639P3code");
    for (const int number : items_with_forms) {
      const auto it = first_form.find({language.at("ID"), number});
      if (it == first_form.end()) continue;
      ++e.words;
      e.segment_sum += static_cast<long>(it->second.size());
      e.distinct.insert(it->second.begin(), it->second.end());
    }
    if (e.words > 0 && e.words >= run.min_words) run.reported.push_back(e);
  }
  return run;
}

TEST(ShippedDataset, EveryLanguageLineShowsTheFiguresOfTheTables) {
  const std::pair<std::vector<std::string>, std::string> runs[] = {
      {{}, "Swadesh-1955-100"},
      {{"--concepts", "Holman-2008-40"}, "Holman-2008-40"},
      {{"--concepts", "Tadmor-2009-100", "--keep-tones"}, "Tadmor-2009-100"},
  };
  for (const auto& [args, list] : runs) {
    std::vector<std::string> command = args;
    command.push_back((kDataset / "cldf-metadata.json").string());
    const ChildRun deck = run_converter(command);
    ASSERT_EQ(deck.status, 0) << deck.err;
    const ChildRun report = run_wlmeasure(deck.out);
    ASSERT_EQ(report.status, 0) << report.err;
    const std::vector<std::vector<std::string>> lines = language_lines(report.out);
    const ExpectedRun expected = expected_run(list);
    EXPECT_EQ(lines_of(deck.out).at(0), "     1" + std::string(6 - std::to_string(expected.min_words).size(), ' ') +
                                            std::to_string(expected.min_words) + "     0     0");
    ASSERT_EQ(lines.size(), expected.reported.size()) << list << "\n" << report.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string>& line = lines[i];
      const Expected& e = expected.reported[i];
      ASSERT_EQ(line.size(), 5u) << list << " language " << i + 1;
      EXPECT_EQ(line[0], e.iso) << list << " language " << i + 1;
      const double mwl = static_cast<double>(e.segment_sum) / static_cast<double>(e.words);
      EXPECT_NEAR(std::stod(line[2]), mwl, 0.0005 + 1e-9) << list << " language " << i + 1 << " " << line[1];
      EXPECT_EQ(std::stol(line[3]), static_cast<long>(e.distinct.size())) << list << " " << line[1];
      EXPECT_EQ(std::stol(line[4]), e.words) << list << " " << line[1];
    }
    std::string missing;
    for (const std::string& gloss : expected.missing) missing += (missing.empty() ? "" : ", ") + gloss;
    EXPECT_NE(deck.err.find(" left out: " + missing + ";"), std::string::npos) << deck.err;
  }
}

TEST(ShippedDataset, DeckHoldsOnlyUsableBytesAndPassesTheCheck) {
  const ChildRun deck = run_converter({(kDataset / "cldf-metadata.json").string()});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(deck_byte_problems(deck.out), "");
  // 111 distinct segments among the first forms of 40 meanings: all 85
  // single symbols and 26 pairs, written with ~.
  EXPECT_NE(deck.out.find("\nseparator: 111 segments, 85 as single symbols, 26 as pairs"), std::string::npos);
  const ChildRun check = run_wlmeasure(deck.out, {"--check"});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

}  // namespace
}  // namespace cldf_test
