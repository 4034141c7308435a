// Which concepts become meanings: a standard list matched by Concepticon ID
// with the list's numbers, a file of concepts in its order, or, when no
// concept links to Concepticon, the first 100 with forms.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// The meaning-list lines of a deck: from line 3 up to the line holding 0.
std::vector<std::string> meaning_list(const std::string& deck) {
  // Splits the deck into lines and stops at the first line that is exactly "  0". If there is no
  // such line, the range runs to the end of the deck. A deck of fewer than two lines gives an
  // empty list.
  const std::vector<std::string> lines = lines_of(deck);
  const auto end = std::find(lines.begin(), lines.end(), "  0");
  // The result starts at index 2, which is the third line, and leaves out the "  0" line itself.
  return lines.size() < 2 ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + 2, end);
}

// Concepts that link to Concepticon: hand and palm share the ID of HAND (in
// every shipped list), eye is EYE, water (WATER) has no form, tree links to
// nothing. l1's first form of HAND is that of palm, which comes first in the
// forms table.
std::map<std::string, std::string> linked_word_list() {
  // Starts from the small word list and replaces only its concept and form tables, so its
  // languages and metadata stay as they are.
  auto word_list = small_word_list();
  word_list["parameters.csv"] = kParametersHeader +
                                "hand,hand,1277,HAND\npalm,palm of the hand,1277,HAND\neye,eye,1248,EYE\n"
                                "water,water,948,WATER\ntree,tree,,\n";
  // l1 gets forms for palm, eye, hand and tree. Water has an ID but no form, and tree has a form
  // but no ID, so each case that links a concept to a list meets one of the two gaps.
  word_list["forms.csv"] = kFormsHeader +
                           "f1,l1,palm,pala,p a l a,\n"
                           "f2,l1,eye,kit,k i t,\n"
                           "f3,l1,hand,tana,t a n a,\n"
                           "f4,l1,tree,ti,t i,\n"
                           "f5,l2,hand,ma,m a,\n";
  return word_list;
}

// The glosses of a list's items other than those given, in the list's order.
std::string glosses_but(const std::string& list, const std::set<std::string>& found) {
  // Reads the shipped list from the source tree. Row 0 is its header, which is why the loop starts
  // at 1.
  const std::vector<std::string> lines =
      lines_of(wlm::testing::read_file(fs::path(WLM_SOURCE_DIR) / "data" / "concept-lists" / (list + ".tsv")));
  std::string glosses;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::istringstream fields(lines[n]);
    std::string id, concepticon_id, gloss;
    std::getline(fields, id, '\t');
    std::getline(fields, concepticon_id, '\t');
    std::getline(fields, gloss, '\t');
    // The gloss is the third TAB field. The glosses left over are joined with ", " in the file's
    // order, the same order the concepts note uses for the items it leaves out.
    if (found.count(gloss) == 0) glosses += (glosses.empty() ? "" : ", ") + gloss;
  }
  return glosses;
}

TEST(Concepts, StandardListByConcepticonIdWithItsNumbers) {
  struct Case {
    std::vector<std::string> args;
    std::string list;
    std::string hand_gloss;  // the list's item that hand and palm stand for
    std::vector<std::string> meanings;
    std::vector<std::string> words;  // meaning by meaning in number order, language by language
    std::string how;                 // the start of the concepts note
    std::string others;
  };
  // The first case passes no arguments, so it checks the list the converter picks by default; the
  // other two choose their list with --concepts.
  const Case cases[] = {
      {{}, "Swadesh-1955-100", "HAND", {" 25 EYE", " 37 HAND"},
       {"25 EYE\tkit", "37 HAND\tpala, tana", "37 HAND\tma"},
       "Swadesh-1955-100, the standard list taken since the concepts link to Concepticon",
       "another list (Tadmor-2009-100, Holman-2008-40) or a file"},
      {{"--concepts", "Holman-2008-40"}, "Holman-2008-40", "HAND", {" 10 HAND", " 33 EYE"},
       {"10 HAND\tpala, tana", "33 EYE\tkit", "10 HAND\tma"}, "Holman-2008-40 (--concepts)", "others"},
      {{"--concepts", "Tadmor-2009-100"}, "Tadmor-2009-100", "ARM OR HAND", {" 19 ARM OR HAND", " 83 EYE"},
       {"19 ARM OR HAND\tpala, tana", "83 EYE\tkit", "19 ARM OR HAND\tma"}, "Tadmor-2009-100 (--concepts)",
       "others"},
  };
  for (const Case& c : cases) {
    auto word_list = linked_word_list();
    // Both hand and palm are relinked, so the two of them still fall on that list's single item
    // and still merge into one meaning.
    if (c.hand_gloss != "HAND") {  // Tadmor's item 19 is ARM OR HAND, ID 2121
      word_list["parameters.csv"] = kParametersHeader +
                                    "hand,hand,2121,ARM OR HAND\npalm,palm of the hand,2121,ARM OR HAND\n"
                                    "eye,eye,1248,EYE\nwater,water,948,WATER\ntree,tree,,\n";
    }
    const WordListFiles files(word_list);
    const ChildRun deck = convert(files, c.args);
    ASSERT_EQ(deck.status, 0) << deck.err;
    EXPECT_EQ(meaning_list(deck.out), c.meanings) << c.list;
    // palm's form and hand's are one meaning's, in the forms table's order.
    EXPECT_EQ(word_lines(deck.out), c.words) << c.list;
    // Only 2 items of each list have forms, so the note must report items - 2 left out: 38 for
    // Holman-2008-40 and 98 for the two lists of 100.
    const std::size_t items = c.list == "Holman-2008-40" ? 40 : 100;
    EXPECT_EQ(note_on(deck.err, "concepts"),
              "concepts: " + c.how + ", matched by Concepticon ID, each item numbered as in the list; 2 of its " +
                  std::to_string(items) + " items have forms in the data (1 meaning stands for two or more concepts " +
                  "of the same Concepticon ID, whose forms are one meaning's); " + std::to_string(items - 2) +
                  " have none and are left out: " + glosses_but(c.list, {c.hand_gloss, "EYE"}) +
                  "; --concepts chooses " + c.others)
        << c.list;
    // Half of two meanings: one counted entry is enough.
    EXPECT_EQ(lines_of(deck.out).at(0), "     1     1     0     0");
    // The report must hold one language line each for l1 and l2.
    const auto report = language_lines(run_wlmeasure(deck.out).out);
    ASSERT_EQ(report.size(), 2u) << c.list;
    // For l1, only the first form of each meaning counts: kit has 3 segments and pala has 4, so
    // the mean is (3+4)/2 = 3.500 over 2 words; tana, the second form, adds nothing.
    EXPECT_EQ(trimmed(report[0][2]) + " " + trimmed(report[0][4]), "3.500 2") << c.list;
  }
}

// A file of the same name as a list is read instead of the list.
TEST(Concepts, ExistingFileOfAListsNameWins) {
  auto word_list = linked_word_list();
  word_list["Holman-2008-40"] = "eye\n";
  const WordListFiles files(word_list);
  const fs::path before = fs::current_path();
  // The relative name only finds the file from its own directory. The old directory is restored
  // before the first assertion, so a failing ASSERT cannot leave the process in the wrong
  // directory.
  fs::current_path(fs::path(files.path("Holman-2008-40")).parent_path());
  const ChildRun deck = convert(files, {"--concepts", "Holman-2008-40"});
  fs::current_path(before);
  ASSERT_EQ(deck.status, 0) << deck.err;
  // The file is read as a concepts file, so EYE is numbered 1 in the file's order rather than 33
  // as in the Holman-2008-40 list.
  EXPECT_EQ(meaning_list(deck.out), (std::vector<std::string>{"  1 EYE"}));
}

TEST(Concepts, ConceptsFileNamesByIdConcepticonIdOrGlossInItsOrder) {
  auto word_list = linked_word_list();
  // A gloss, an empty line, a Concepticon ID with blanks and CR (both hand
  // and palm), an ID, a concept without forms; CR alone ends the last lines.
  word_list["concepts.txt"] = "EYE\n\n  1277 \r\ntree\rwater\r";
  const WordListFiles files(word_list);
  const ChildRun deck = convert(files, {"--concepts", files.path("concepts.txt")});
  ASSERT_EQ(deck.status, 0) << deck.err;
  // The empty line is skipped and counted nowhere, so the note speaks of 4 concepts. 1277 matches
  // both hand and palm, which merge into one meaning. Water has no forms, so numbering stops at 3
  // and water is named as left out.
  EXPECT_EQ(meaning_list(deck.out), (std::vector<std::string>{"  1 EYE", "  2 HAND", "  3 tree"}));
  // l1's meanings come first, then l2's. l2 has a form only for hand, so it gets a single line.
  EXPECT_EQ(word_lines(deck.out),
            (std::vector<std::string>{"1 EYE\tkit", "2 HAND\tpala, tana", "3 tree\tti", "2 HAND\tma"}));
  EXPECT_EQ(note_on(deck.err, "concepts"),
            "concepts: the 4 concepts of " + files.path("concepts.txt") +
                " (--concepts), numbered in its order; 3 of them have forms in the data (1 meaning stands for two "
                "or more concepts of the same Concepticon ID, whose forms are one meaning's); 1 has none and is "
                "left out: WATER; --concepts chooses others");
}

TEST(Concepts, EveryUnknownLineOfAConceptsFileInOneError) {
  auto word_list = linked_word_list();
  word_list["concepts.txt"] = "hand\nnose\nEYE\nfoot\n\nknee\n1248\n";
  const WordListFiles files(word_list);
  const ChildRun deck = convert(files, {"--concepts", files.path("concepts.txt")});
  EXPECT_EQ(deck.status, 1);
  EXPECT_EQ(deck.out, "");
  EXPECT_EQ(deck.err, "wlmeasure-cldf: " + files.path("concepts.txt") +
                          ": 4 of its lines name no concept or one named before (concepts are named by ID, "
                          "Concepticon ID or Concepticon gloss): line 2 \"nose\" names no concept; line 4 \"foot\" "
                          "names no concept; line 6 \"knee\" names no concept; line 7 \"1248\" names concept \"eye\" "
                          "again (first in line 3)\n");
}

// Items are ordered and numbered by the NUMBER column, so HAND (3) comes before EYE (7) although
// it is the second row. my-3's ID matches no concept here and yields no meaning.
TEST(Concepts, ListFileInTheFormatOfTheStandardLists) {
  auto word_list = linked_word_list();
  word_list["my-list.tsv"] =
      "ID\tCONCEPTICON_ID\tCONCEPTICON_GLOSS\tNUMBER\nmy-1\t1248\tEYE\t7\nmy-2\t1277\tHAND\t3\nmy-3\t1\tNOTHING\t9\n";
  const WordListFiles files(word_list);
  const ChildRun deck = convert(files, {"--concepts", files.path("my-list.tsv")});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(meaning_list(deck.out), (std::vector<std::string>{"  3 HAND", "  7 EYE"}));
  EXPECT_NE(note_on(deck.err, "concepts").find("the concept list " + files.path("my-list.tsv") +
                                               " (--concepts), matched by Concepticon ID"),
            std::string::npos)
      << deck.err;
}

// 101 concepts carry a form and none carries a Concepticon ID, so the converter takes the first
// 100. Numbering follows parameters.csv, which puts c1 first, even though forms.csv lists c101
// first. The concept empty has no form and is counted among neither the 101 nor the meanings.
TEST(Concepts, WithoutConcepticonLinksTheFirstHundredWithFormsAndANote) {
  std::string parameters = kParametersHeader + "empty,empty,,\n";  // no form: not a meaning
  std::string forms = kFormsHeader;
  for (int c = 101; c >= 1; --c) {  // forms in the reverse order: the table's order counts
    forms += "x,l1,c" + std::to_string(c) + ",pa,p a,\n";
  }
  for (int c = 1; c <= 101; ++c) parameters += "c" + std::to_string(c) + ",c" + std::to_string(c) + ",,\n";
  const WordListFiles files({{"cldf-metadata.json", kMetadata},
                             {"languages.csv", kLanguagesHeader + "l1,Tikapa,,\n"},
                             {"parameters.csv", parameters},
                             {"forms.csv", forms}});
  const ChildRun deck = convert(files);
  ASSERT_EQ(deck.status, 0) << deck.err;
  const std::vector<std::string> meanings = meaning_list(deck.out);
  ASSERT_EQ(meanings.size(), 100u);
  EXPECT_EQ(meanings.front(), "  1 c1");
  EXPECT_EQ(meanings.back(), "100 c100");
  EXPECT_EQ(word_lines(deck.out).front(), "1 c1\tpa");
  // The second field is the minimum word count: half of the 100 meanings, 50.
  EXPECT_EQ(lines_of(deck.out).at(0), "     1    50     0     0");
  EXPECT_EQ(note_on(deck.err, "concepts"),
            "concepts: the first 100 of the 101 concepts with forms, numbered in the order of " +
                files.path("parameters.csv") +
                "; 1 is left out; this selection follows no standard list, since no concept links to "
                "Concepticon; --concepts FILE chooses concepts of your own");
}

// With no metadata and no languages or parameters table, the converter reads forms.csv alone.
// Concepts are numbered in order of first use (eye, then hand), and the IDs serve as names.
TEST(Concepts, FormsTableWithoutMetadataNamesLanguagesAndConceptsByTheirIds) {
  const WordListFiles files(std::map<std::string, std::string>{{"forms.csv",
                                                                "ID,Language_ID,Parameter_ID,Form,Segments\n"
                                                                "1,Tika pa,eye,kit,k i t\n"
                                                                "2,9lang,hand,pa,p a\n"
                                                                "3,Tika pa,hand,ta,t a\n"}});
  const ChildRun deck = convert(files, {}, "forms.csv");
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(meaning_list(deck.out), (std::vector<std::string>{"  1 eye", "  2 hand"}));
  // A blank in a name becomes _, and a name that starts with a digit gets a leading _. Each
  // language's data line is empty, since the table gives no codes.
  EXPECT_EQ(deck_body(deck.out).substr(deck_body(deck.out).find("Tika_pa")),
            "Tika_pa\n\n1 eye\tkit\n2 hand\tta\n_9lang\n\n2 hand\tpa\n\n");
  EXPECT_EQ(note_on(deck.err, "concepts"),
            "concepts: all 2 concepts with forms, numbered in the order of their first use in " +
                files.path("forms.csv") +
                "; this selection follows no standard list, since no concept links to Concepticon; --concepts FILE "
                "chooses concepts of your own");
}

TEST(Concepts, ChoicesThatLeaveNothingToMeasureAreErrors) {
  struct Case {
    std::string name;
    std::map<std::string, std::string> changes;
    std::vector<std::string> args;  // "concepts.txt" becomes its path
    std::string message;
  };
  const Case cases[] = {
      {"empty concepts file", {{"concepts.txt", "\n  \n"}}, {"--concepts", "concepts.txt"},
       "concepts.txt: names no concept (one concept a line)"},
      {"a list for concepts without Concepticon IDs", {}, {"--concepts", "Holman-2008-40"},
       "parameters.csv link to no Concepticon ID, so the concept list Holman-2008-40 cannot be matched"},
      {"no item of the list has a form",
       {{"parameters.csv", kParametersHeader + "hand,hand,1,NOT A HAND\n"},
        {"forms.csv", kFormsHeader + "f1,l1,hand,pa,p a,\n"}},
       {},
       "no concept of Swadesh-1955-100 has a form in "},
      {"forms of boundary markers only",
       {{"forms.csv", kFormsHeader + "f1,l1,hand,+,+,\nf2,l2,eye,_ #,_ #,\n"}},
       {},
       "forms.csv: no form has a segment; the deck would measure nothing"},
  };
  for (const Case& c : cases) {
    auto word_list = small_word_list();
    // Each case overrides or adds only the files it names, on top of the small word list.
    for (const auto& [name, bytes] : c.changes) word_list[name] = bytes;
    const WordListFiles files(word_list);
    std::vector<std::string> args = c.args;
    // Only the literal argument "concepts.txt" is replaced with its real path.
    for (std::string& a : args) {
      if (a == "concepts.txt") a = files.path(a);
    }
    const ChildRun deck = convert(files, args);
    EXPECT_EQ(deck.status, 1) << c.name;
    EXPECT_EQ(deck.out, "") << c.name;
    EXPECT_NE(deck.err.find(c.message), std::string::npos) << c.name << ": " << deck.err;
  }
}

}  // namespace
}  // namespace cldf_test
