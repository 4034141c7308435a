// The minimum word count: half the deck's meanings, rounded up, unless
// --min-words gives it; the notes name each language under it.
#include <gtest/gtest.h>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// Five concepts; language lN has forms of the first N of them.
std::map<std::string, std::string> five_meanings() {
  // Each language gets the form pa with the segments p a for every concept it has. The languages
  // therefore differ only in how many meanings keep a form; l3, for example, has c1, c2 and c3.
  std::string parameters = kParametersHeader;
  std::string languages = kLanguagesHeader;
  std::string forms = kFormsHeader;
  for (int c = 1; c <= 5; ++c) parameters += "c" + std::to_string(c) + ",c" + std::to_string(c) + ",,\n";
  for (int l = 1; l <= 5; ++l) {
    // The name Lang N appears as Lang_N in the notes and in wlmeasure's report.
    languages += "l" + std::to_string(l) + ",Lang " + std::to_string(l) + ",,\n";
    for (int c = 1; c <= l; ++c) forms += "x,l" + std::to_string(l) + ",c" + std::to_string(c) + ",pa,p a,\n";
  }
  return {{"parameters.csv", parameters}, {"languages.csv", languages}, {"forms.csv", forms}};
}

// Five meanings give a minimum of 3, half of 5 rounded up. Lang_1 and Lang_2, with one and two
// meanings, fall under it, and Lang_3 to Lang_5 are reported.
TEST(MinimumWordCount, HalfTheMeaningsRoundedUpAndTheLanguagesUnderIt) {
  const ChildRun deck = convert_changed(five_meanings());
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(lines_of(deck.out).at(0), "     1     3     0     0");
  EXPECT_EQ(note_on(deck.err, "minimum word count"),
            "minimum word count: 3, half the 5 meanings rounded up (--min-words N sets another); 2 languages of the "
            "deck are under it and not reported, each with its meanings that keep a form: Lang_1 (1), Lang_2 (2)");
  std::vector<std::string> reported;
  for (const auto& fields : language_lines(run_wlmeasure(deck.out).out)) reported.push_back(trimmed(fields[1]));
  EXPECT_EQ(reported, (std::vector<std::string>{"Lang_3", "Lang_4", "Lang_5"}));
}

TEST(MinimumWordCount, MinWordsIsReadAsADecimalNumber) {
  // Leading zeros are read as decimal digits: 010 gives 10 and 09 gives 9. The deck's field is
  // right-aligned to six characters.
  const std::pair<std::string, std::string> cases[] = {
      {"010", "    10"}, {"09", "     9"}, {"1", "     1"}, {"100", "   100"}};
  for (const auto& [value, field] : cases) {
    const ChildRun deck = convert_changed(five_meanings(), {"--min-words", value});
    ASSERT_EQ(deck.status, 0) << value << ": " << deck.err;
    EXPECT_EQ(lines_of(deck.out).at(0), "     1" + field + "     0     0") << value;
    EXPECT_NE(note_on(deck.err, "minimum word count").find(": " + trimmed(field) + " (--min-words);"),
              std::string::npos)
        << deck.err;
  }
  // Each value here ends the run with status 2 before any output. 0 and 101 lie outside the
  // accepted 1 to 100, and an exponent, a sign, hex, a leading blank and the empty value are all
  // refused.
  for (const std::string value : {"0", "101", "1e1", "+5", "-3", "0x10", " 5", ""}) {
    const ChildRun run = convert_changed(five_meanings(), {"--min-words", value});
    EXPECT_EQ(run.status, 2) << "'" << value << "'";
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("--min-words"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace cldf_test
