// Tones written as tokens of their own are no segments, like the boundary
// markers, unless --keep-tones counts them; a form of tones alone gives way
// to the next form of its meaning.
#include <gtest/gtest.h>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// Tone tokens of every kind: tone letters (˥˩, modifier ꜒), superscript
// digits (⁵⁵, ¹ ² ³ ⁰), subscript digits (₅₅), ASCII digits (55), a tone as
// the target of a/b; a⁵ is a vowel with something after it, no tone. l1's
// first form of ear is tones alone; l2's ear has no segments and is split
// into grapheme clusters, its tone letter ˧ among them.
const std::string kTonalForms = kFormsHeader +
                                "f1,l1,hand,ta,t a \xCB\xA5\xCB\xA9,\n"                            // t a ˥˩
                                "f2,l1,eye,kima,k i \xE2\x81\xB5\xE2\x81\xB5 + m/m a \xC2\xB3,\n"  // ki⁵⁵+ma³
                                "f3,l1,ear,x,\xE2\x82\x85\xE2\x82\x85 55 h/\xC2\xB2,\n"            // ₅₅ 55 h/²
                                "f4,l1,ear,sa,s a \xC2\xB9,\n"                                     // s a ¹
                                "f5,l2,hand,ma,m a \xEA\x9C\x92 \xE2\x81\xB0,\n"                   // m a ꜒ ⁰
                                "f6,l2,eye,nia,n i a\xE2\x81\xB5,\n"                               // n i a⁵
                                "f7,l2,ear,sa\xCB\xA7,,\n";                                        // sa˧, no segments

TEST(Tones, LeftOutByDefaultAndCountedWithKeepTones) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> report;  // name MWL SR NW
    std::string note;
  };
  const Case cases[] = {
      {{},
       // ta, kima, sa: 8 segments; ma, nia⁵, sa: 7.
       {"Tikapa 2.667 6 3", "Old_Tavoro 2.333 6 3"},
       "tones: 10 left out of the forms of the deck, in 2 languages; 1 form of tones alone passed over, the next "
       "form taking its place; --keep-tones counts tones as segments"},
      {{"--keep-tones"},
       // ta˥˩, ki⁵⁵ma³, ₅₅55²: 12 segments; ma꜒⁰, nia⁵, sa˧: 10.
       {"Tikapa 4.000 11 3", "Old_Tavoro 3.333 9 3"},
       "tones: 10 counted as segments (--keep-tones), in 2 languages"},
  };
  for (const Case& c : cases) {
    const ChildRun deck = convert_changed({{"forms.csv", kTonalForms}}, c.args);
    ASSERT_EQ(deck.status, 0) << deck.err;
    std::vector<std::string> shown;
    for (const auto& fields : language_lines(run_wlmeasure(deck.out).out)) {
      shown.push_back(trimmed(fields[1]) + " " + trimmed(fields[2]) + " " + trimmed(fields[3]) + " " +
                      trimmed(fields[4]));
    }
    EXPECT_EQ(shown, c.report) << deck.out;
    EXPECT_EQ(note_on(deck.err, "tones"), c.note);
  }
  const ChildRun plain = convert_changed({{"forms.csv", kTonalForms}});
  EXPECT_EQ(word_lines(plain.out), (std::vector<std::string>{"1 HAND\tta", "2 EYE\tkima", "3 ear\tsa", "1 HAND\tma",
                                                             "2 EYE\tniA", "3 ear\tsa"}));
}

TEST(Tones, WhichTokensAreTones) {
  struct Case {
    std::string segments;
    std::string entry;  // "" when the form is left without a segment
  };
  const Case cases[] = {
      {"p a \xCB\xA5", "pa"},                      // ˥ U+02E5
      {"p a \xCB\xA9\xCB\xA6", "pa"},              // ˩˦
      {"p a \xEA\x9C\x80", "pa"},                  // U+A700
      {"p a \xEA\x9C\x9F", "pa"},                  // U+A71F
      {"p a \xC2\xB9\xC2\xB2\xC2\xB3", "pa"},      // ¹²³
      {"p a \xE2\x81\xB4\xE2\x81\xB9", "pa"},      // ⁴⁹
      {"p a \xE2\x82\x80\xE2\x82\x89", "pa"},      // ₀₉
      {"p a 0 9 213", "pa"},
      {"p a x/3", "pa"},
      {"p a \xCB\xAA", "paA"},                     // ˪ U+02EA: no tone letter of the set
      {"p a \xE1\xB5\x83", "paA"},                 // ᵃ: a superscript letter
      {"p a 5a", "paA"},                           // a digit and a letter
      {"\xCB\xA5 55 + \xE2\x81\xB5", ""},          // tones and a boundary only
  };
  std::string parameters = kParametersHeader;
  std::string forms = kFormsHeader;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string concept_id = "c" + std::to_string(i + 1);
    parameters += concept_id + "," + concept_id + ",,\n";
    forms += "x,l1," + concept_id + ",form," + cases[i].segments + ",\n";
  }
  const ChildRun deck = convert_changed({{"parameters.csv", parameters}, {"forms.csv", forms}});
  ASSERT_EQ(deck.status, 0) << deck.err;
  std::map<std::string, std::string> entries;  // by gloss
  for (const std::string& line : word_lines(deck.out)) {
    entries[line.substr(line.find(' ') + 1, line.find('\t') - line.find(' ') - 1)] = line.substr(line.find('\t') + 1);
  }
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto it = entries.find("c" + std::to_string(i + 1));
    std::string entry = it == entries.end() ? "" : it->second;
    if (entry.size() == 3 && entry.substr(0, 2) == "pa") entry = entry.substr(0, 2) + "A";  // the stand-in symbol
    EXPECT_EQ(entry, cases[i].entry) << cases[i].segments;
  }
}

}  // namespace
}  // namespace cldf_test
