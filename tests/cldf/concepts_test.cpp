// Which concepts become meanings: the first 100 with forms, or those of a
// --concepts file in its order.
#include <gtest/gtest.h>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// The meaning-list lines of a deck: from line 3 up to the line holding 0.
std::vector<std::string> meaning_list(const std::string& deck) {
  const std::vector<std::string> lines = lines_of(deck);
  const auto end = std::find(lines.begin(), lines.end(), "  0");
  return lines.size() < 2 ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + 2, end);
}

// The table holds 102 concepts, and "empty" has no form, so 101 have forms. Forms come in the
// order c101 down to c1, yet the meanings follow the parameters table. So c1..c100 are taken and
// only c101 is left out, as the note on standard error says.
TEST(Concepts, FirstHundredWithFormsInTableOrder) {
  std::string parameters = kParametersHeader + "empty,empty,,\n";  // no form: not a meaning
  std::string forms = kFormsHeader;
  for (int c = 101; c >= 1; --c) {  // forms in the reverse order: the table's order counts
    forms += "x,l1,c" + std::to_string(c) + ",pa,p a,\n";
  }
  for (int c = 1; c <= 101; ++c) parameters += "c" + std::to_string(c) + ",c" + std::to_string(c) + ",,\n";
  const ChildRun deck = convert_changed({{"parameters.csv", parameters}, {"forms.csv", forms}});
  ASSERT_EQ(deck.status, 0) << deck.err;
  const std::vector<std::string> meanings = meaning_list(deck.out);
  ASSERT_EQ(meanings.size(), 100u);
  EXPECT_EQ(meanings.front(), "  1 c1");
  EXPECT_EQ(meanings.back(), "100 c100");
  EXPECT_EQ(word_lines(deck.out).front(), "1 c1\tpa");
  EXPECT_EQ(deck.err,
            "wlmeasure-cldf: 1 of 101 concepts with forms left out: a deck holds 100 meanings, the first 100 are "
            "taken; choose others with --concepts FILE\n");
}

// The file's lines match, in turn, the gloss EYE and, after trimming, the Concepticon ID 1277 of
// hand; the empty line is passed over. Meanings follow the file's order, so EYE becomes 1. The
// unlisted ear and its form are dropped, and ʃapa is written with A standing for ʃ.
TEST(Concepts, ConceptsFileChoosesByIdConcepticonIdOrGlossInItsOrder) {
  auto word_list = small_word_list();
  word_list["concepts.txt"] = "EYE\n\n  1277 \r\n";  // a gloss, an empty line, a Concepticon ID with blanks and CR
  const WordListFiles files(word_list);
  const ChildRun deck = convert(files, {"--concepts", files.path("concepts.txt")});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(meaning_list(deck.out), (std::vector<std::string>{"  1 EYE", "  2 HAND"}));
  EXPECT_EQ(word_lines(deck.out), (std::vector<std::string>{"1 EYE\tkit, tik", "2 HAND\tpata", "2 HAND\tAapa"}));
  EXPECT_EQ(deck.err, "");
}

// Both concepts carry the gloss HAND and the ID 1277, so the line matches two. Only hand, the
// first in the table, is taken, and eye's form "ta" does not appear.
TEST(Concepts, ConceptsFileLineThatNamesSeveralTakesTheFirst) {
  auto word_list = small_word_list();
  word_list["parameters.csv"] = kParametersHeader + "hand,hand,1277,HAND\neye,eye,1277,HAND\n";
  word_list["forms.csv"] = kFormsHeader + "f1,l1,hand,pa,p a,\nf2,l1,eye,ta,t a,\n";
  word_list["concepts.txt"] = "HAND\n";
  const WordListFiles files(word_list);
  const ChildRun deck = convert(files, {"--concepts", files.path("concepts.txt")});
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(word_lines(deck.out), (std::vector<std::string>{"1 HAND\tpa"}));
  EXPECT_NE(deck.err.find("concepts.txt line 1: HAND names 2 concepts; the first, hand, is taken"), std::string::npos)
      << deck.err;
}

// Without metadata, only forms.csv is read; a language's name is its ID, with blanks turned to
// underscores and an underscore put before a leading digit.
TEST(Concepts, FormsTableWithoutMetadataNamesLanguagesAndConceptsByTheirIds) {
  const WordListFiles files(std::map<std::string, std::string>{{"forms.csv", "ID,Language_ID,Parameter_ID,Form,Segments\n"
                                           "1,Tika pa,eye,kit,k i t\n"
                                           "2,9lang,hand,pa,p a\n"
                                           "3,Tika pa,hand,ta,t a\n"}});
  const ChildRun deck = convert(files, {}, "forms.csv");
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(meaning_list(deck.out), (std::vector<std::string>{"  1 eye", "  2 hand"}));
  const std::vector<std::string> lines = lines_of(deck.out);
  // From the first language's name onward, each language shows its name, an empty line and its
  // word lines, and the deck ends with an empty line.
  const auto first_name = std::find(lines.begin(), lines.end(), "Tika_pa");
  ASSERT_NE(first_name, lines.end()) << deck.out;
  EXPECT_EQ(std::vector<std::string>(first_name, lines.end()),
            (std::vector<std::string>{"Tika_pa", "", "1 eye\tkit", "2 hand\tta", "_9lang", "", "2 hand\tpa", ""}));
}

}  // namespace
}  // namespace cldf_test
