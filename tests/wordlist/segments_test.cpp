// From a form's segments to the symbols of its entry.
#include <gtest/gtest.h>

#include "support/cldf_deck_bytes.hpp"
#include "small_word_list.hpp"

namespace cldf_test {
namespace {

using wlm::testing::deck_byte_problems;

TEST(Segments, CellsBecomeEntries) {
  struct Case {
    std::string form_rows;  // Form,Segments,Loan of the concept's forms, in order
    std::string entry;      // "" when the concept gets no word line
  };
  const Case cases[] = {
      {"pata,p a + t a,", "pata"},            // boundary markers are no segments
      {"patak,p a _ t a # k,", "patak"},
      {"va,vh/v a,", "va"},                   // source/target: the target counts
      {"pa,p  a,", "pa"},                     // two separators in a row
      {"+,+,", ""},                           // no segment: no form, and no meaning
      {"+,+,\npa,p a,", "pa"},                // the next form is the first then
      {"pa,p a,\nta,t a,\nka,k a,", "pa, ta"},  // further forms are left out
      {"pa,p a,true\nta,t a,", "pa%, ta"},
  };
  std::string parameters = kParametersHeader;
  std::string forms = kFormsHeader;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string concept_id = "c" + std::to_string(i + 1);
    parameters += concept_id + "," + concept_id + ",,\n";
    std::istringstream rows(cases[i].form_rows);
    for (std::string row; std::getline(rows, row);) forms += "x,l1," + concept_id + "," + row + "\n";
  }
  const ChildRun deck = convert_changed({{"parameters.csv", parameters}, {"forms.csv", forms}});
  ASSERT_EQ(deck.status, 0) << deck.err;
  std::map<std::string, std::string> entries;  // by gloss
  for (const std::string& line : word_lines(deck.out)) {
    const std::size_t blank = line.find(' ');
    const std::size_t tab = line.find('\t');
    entries[line.substr(blank + 1, tab - blank - 1)] = line.substr(tab + 1);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto it = entries.find("c" + std::to_string(i + 1));
    EXPECT_EQ(it == entries.end() ? "" : it->second, cases[i].entry) << cases[i].form_rows;
  }
  EXPECT_NE(note_on(deck.err, "forms")
                .find("; 1 further form left out (up to 3 forms for one meaning); 1 form without any segment passed "
                      "over, the next form taking its place"),
            std::string::npos)
      << deck.err;
}

TEST(Segments, FormsWithoutSegmentsAreSplitIntoGraphemeClusters) {
  // k, a with a combining acute (one cluster), a blank, t͡ʃ (t and a tie bar
  // make one cluster, ʃ another), +.
  const ChildRun deck = convert_changed(
      {{"forms.csv", kFormsHeader + "f1,l1,hand,ka\xCC\x81 t\xCD\xA1\xCA\x83+,,\nf2,l1,eye,ka,k a,\n"}});
  ASSERT_EQ(deck.status, 0) << deck.err;
  const std::vector<std::string> lines = lines_of(deck.out);
  // k twice, then by first appearance: á (composed, normal form C), t͡, ʃ, a.
  const std::vector<std::string> alphabet(lines.begin() + 5, lines.begin() + 10);
  EXPECT_EQ(alphabet, (std::vector<std::string>{"k k", "A \xC3\xA1", "B t\xCD\xA1", "C \xCA\x83", "a a"}));
  EXPECT_EQ(word_lines(deck.out), (std::vector<std::string>{"1 HAND\tkABC", "2 EYE\tka"}));
  EXPECT_EQ(note_on(deck.err, "forms without segments"),
            "forms without segments: 1 form of the deck split into Unicode grapheme clusters, having no segments of "
            "their own");
}

// The tables of a language whose forms hold `count` distinct segments,
// `per_form` to each concept, one form per concept.
std::map<std::string, std::string> many_segments(int count, int per_form) {
  std::string parameters = kParametersHeader;
  std::string forms = kFormsHeader;
  for (int c = 0; c * per_form < count; ++c) {
    const std::string concept_id = "c" + std::to_string(c + 1);
    parameters += concept_id + "," + concept_id + ",,\n";
    std::string segments;
    for (int s = c * per_form; s < std::min(count, (c + 1) * per_form); ++s) {
      segments += (segments.empty() ? "" : " ") + std::string("s") + std::to_string(s);
    }
    forms += "x,l1," + concept_id + ",form," + segments + ",\n";
  }
  return {{"parameters.csv", parameters}, {"forms.csv", forms}};
}

TEST(Segments, MoreSegmentsThanSymbolsAreJoinedAndCountOnceEach) {
  struct Case {
    int segments;
    int per_form;
    std::string report;  // MWL, SR, NW
    std::string separator;
  };
  const Case cases[] = {
      {85, 17, "17.000 85 5", "separator: 85 segments, 85 as single symbols, 0 as pairs"},
      {100, 50, "50.000 100 2", "separator: 100 segments, 85 as single symbols, 15 as pairs"},
      // 85 + 7225 pairs, then triples.
      {7400, 74, "74.000 7400 100",
       "separator: 7400 segments, 85 as single symbols, 7225 as pairs joined by ~, 90 as triples"},
  };
  for (const Case& c : cases) {
    const ChildRun deck = convert_changed(many_segments(c.segments, c.per_form));
    ASSERT_EQ(deck.status, 0) << deck.err;
    EXPECT_NE(deck.out.find("\n" + c.separator), std::string::npos) << c.segments;
    EXPECT_EQ(deck_byte_problems(deck.out), "") << c.segments;
    const ChildRun report = run_wlmeasure(deck.out);
    ASSERT_EQ(report.status, 0) << report.err;
    const auto lines = language_lines(report.out);
    ASSERT_EQ(lines.size(), 1u) << report.out;
    EXPECT_EQ(trimmed(lines[0][2]) + " " + trimmed(lines[0][3]) + " " + trimmed(lines[0][4]), c.report)
        << c.segments;
  }
}

TEST(Segments, MappingFileListsEverySymbol) {
  const WordListFiles files(small_word_list());
  const std::string mapping = files.path("symbols.tsv");
  const ChildRun deck = convert(files, {"--mapping", mapping});
  ASSERT_EQ(deck.status, 0) << deck.err;
  std::ifstream in(mapping, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "symbol\tsegment\tfrequency\n"
            "a\ta\t4\nt\tt\t3\ni\ti\t3\np\tp\t2\nk\tk\t2\nA\t\xCA\x83\t1\nB\tt\xCA\x83\t1\n");
}

}  // namespace
}  // namespace cldf_test
