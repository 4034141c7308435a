// The deck's lines as wlmeasure must read them, and what wlmeasure makes of
// them, on small word lists.
#include <gtest/gtest.h>

#include "support/cldf_deck_bytes.hpp"
#include "small_word_list.hpp"

namespace cldf_test {
namespace {

using wlm::testing::deck_byte_problems;

// The default conversion must give kSmallDeck byte for byte and raise no byte problem. It must
// also write exactly these seven notes, in this order, to standard error.
TEST(DeckLayout, SmallWordListGivesItsDeckLineByLine) {
  const WordListFiles files(small_word_list());
  const ChildRun deck = convert(files);
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(deck_body(deck.out), kSmallDeck);
  EXPECT_EQ(deck_byte_problems(deck.out), "");
  EXPECT_EQ(notes_of(deck.err),
            (std::vector<std::string>{
                "concepts: all 3 concepts with forms, numbered in the order of " + files.path("parameters.csv") +
                    "; this selection follows no standard list, since no concept links to Concepticon; "
                    "--concepts FILE chooses concepts of your own",
                "forms: the first form of each language's meaning counts, in 4 entries; 1 entry holds a second "
                "form, which counts only in place of a first form flagged as a loan when loans are excluded "
                "(--exclude-loans): in no entry here; 0 further forms left out",
                "loans: column Loan flags 1 form of the data, 1 of them in the deck (1 first form, 0 second "
                "forms); counted like other forms (--exclude-loans leaves them out); --loan-column NAME reads "
                "another column",
                "tones: none in the forms of the deck (they would be left out; --keep-tones counts them as "
                "segments)",
                "languages: 2 of the 3 languages of " + files.path("languages.csv") +
                    " have forms of these meanings and stand in the deck; 1 has none and is left out: Silent",
                "minimum word count: 2, half the 3 meanings rounded up (--min-words N sets another); no language "
                "of the deck is under it",
                "segments: 7 distinct in the deck, 7 written as single symbols, 0 as pairs joined by ~, 0 as "
                "triples joined by $; the boundary markers + _ # are no segments and a token a/b is the segment "
                "b; --mapping FILE lists the symbols",
            }));
}

// The deck keeps the notes after its end line, where wlmeasure does not
// read: a deck kept for years still says how it was made. --quiet leaves
// them off standard error only.
TEST(DeckLayout, DeckCarriesTheNotesAfterItsEndLine) {
  const WordListFiles files(small_word_list());
  const ChildRun loud = convert(files);
  const ChildRun quiet = convert(files, {"--quiet"});
  ASSERT_EQ(loud.status, 0) << loud.err;
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  // --quiet silences only standard error: the deck it writes is the same.
  EXPECT_EQ(quiet.out, loud.out);
  std::vector<std::string> expected = {"This deck was made by wlmeasure-cldf " WLM_VERSION " from " +
                                       files.path("cldf-metadata.json") +
                                       "; wlmeasure stops at the empty line above and reads none of these lines."};
  // After the end line, the deck must hold the made-by line and then every line the loud run wrote
  // to standard error, in the same order.
  for (const std::string& line : lines_of(loud.err)) expected.push_back(line);
  EXPECT_EQ(after_end(loud.out), expected);
  const ChildRun check = run_wlmeasure(loud.out, {"--check"});
  EXPECT_EQ(check.status, 0) << check.out;
  // 8 is the made-by line plus the seven notes of the small word list.
  EXPECT_NE(check.out.find("lines never read after the run's end: 8\n"), std::string::npos) << check.out;
}

// The same word list written in other ways gives the same deck.
TEST(DeckLayout, ByteOrderMarksLineEndsAndQuotingChangeNothing) {
  const auto with_bom = [](std::map<std::string, std::string> files) {
    for (auto& [name, bytes] : files) bytes = "\xEF\xBB\xBF" + bytes;
    return files;
  };
  // Every LF becomes CR LF, those in the table rows and any inside quoted fields alike.
  const auto with_crlf = [](std::map<std::string, std::string> files) {
    for (auto& [name, bytes] : files) {
      std::string text;
      for (const char c : bytes) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
      bytes = text;
    }
    return files;
  };
  auto quoted = small_word_list();
  quoted["forms.csv"] = kFormsHeader +
                        "\"f1\",\"l1\",\"hand\",\"pa,\"\"t\na\"\"\",\"p a t a\",\"\"\n"  // comma, quotes, line break
                        "f2,l1,eye,\"\",k i t,\n"
                        "f3,l1,eye,tik,\"t i k\",\n"
                        "f4,l2,hand,\"ʃa\r\npa\",ʃ a p a,\n"  // CR LF inside quotes
                        "f5,l2,ear,tʃi,tʃ i,\"True\"";                // no line end at the end
  const std::pair<const char*, std::map<std::string, std::string>> variants[] = {
      {"byte-order marks", with_bom(small_word_list())},
      {"CR LF", with_crlf(small_word_list())},
      {"quoted fields", quoted},
  };
  // Every variant must produce exactly kSmallDeck, which the first test of this file pins down.
  for (const auto& [name, word_list] : variants) {
    const WordListFiles files(word_list);
    const ChildRun deck = convert(files);
    EXPECT_EQ(deck.status, 0) << name << ": " << deck.err;
    EXPECT_EQ(deck_body(deck.out), kSmallDeck) << name;
  }
}

// The loan of Old Tavoro (Bi%) counts only without --exclude-loans.
TEST(DeckLayout, WlmeasureCountsTheFirstFormAndTheLoansAsTheSwitchSays) {
  const WordListFiles files(small_word_list());
  struct Case {
    std::vector<std::string> args;
    std::string parameter_line;
    std::vector<std::string> report;  // the language lines, blanks trimmed
  };
  // The parameter line's second field is the minimum word count: 2 by default, 1 under --min-words
  // 1. Its last field is 1 under --exclude-loans. Excluding the loan leaves Old_Tavoro with one
  // word of 4 segments (4.000 3 1). With the minimum left at 2, that language is no longer in the
  // report.
  const Case cases[] = {
      {{}, "     1     2     0     0", {"qaa Tikapa 3.500 5 2", "Old_Tavoro 3.000 5 2"}},
      {{"--exclude-loans", "--min-words", "1"}, "     1     1     0     1",
       {"qaa Tikapa 3.500 5 2", "Old_Tavoro 4.000 3 1"}},
      {{"--exclude-loans"}, "     1     2     0     1", {"qaa Tikapa 3.500 5 2"}},
  };
  for (const Case& c : cases) {
    const ChildRun deck = convert(files, c.args);
    ASSERT_EQ(deck.status, 0) << deck.err;
    EXPECT_EQ(lines_of(deck.out).at(0), c.parameter_line);
    const ChildRun report = run_wlmeasure(deck.out);
    ASSERT_EQ(report.status, 0) << report.err;
    std::vector<std::string> shown;
    for (const auto& fields : language_lines(report.out)) {
      std::string line;
      for (const std::string& f : fields) {
        // Only fields that are not blank are joined, so Old_Tavoro's empty ISO column leaves no
        // gap in its line.
        if (!trimmed(f).empty()) line += (line.empty() ? "" : " ") + trimmed(f);
      }
      shown.push_back(line);
    }
    EXPECT_EQ(shown, c.report) << c.parameter_line;
  }
}

TEST(DeckLayout, NameLinesAndDataLines) {
  struct Case {
    std::string languages_row;  // ID,Name,Glottocode,ISO639P3code
    std::string name_line;
    std::string data_line;
  };
  // long_name plus é is 41 + 2 = 43 bytes, so é is dropped whole, leaving 41. forty_two_bytes is
  // 21 × 2 = 42 bytes, so the extra é is cut entirely and no character is split.
  const std::string long_name(41, 'x');
  const std::string e_acute = "\xC3\xA9";  // two bytes
  std::string forty_two_bytes;
  for (int i = 0; i < 21; ++i) forty_two_bytes += e_acute;
  const Case cases[] = {
      {"a,Old Tavoro,,", "Old_Tavoro", ""},
      {"b,7 Up,,qab", "_7_Up", std::string(39, ' ') + "qab"},
      {"c,a{b,abcd1234,", "a_b", "  abcd1234"},
      {"d,,,qad", "d", std::string(39, ' ') + "qad"},
      {"e,\"Tab\there\",,QAE", "Tab_here", ""},            // not three small letters: left blank
      {"f," + forty_two_bytes + e_acute + ",,", forty_two_bytes, ""},
      {"g," + long_name + e_acute + ",,", long_name, ""},  // é would end at byte 43
      {"h,Name,toolong-glottocode,qa", "Name", ""},
  };
  std::string languages = kLanguagesHeader;
  std::string forms = kFormsHeader;
  for (const Case& c : cases) {
    languages += c.languages_row + "\n";
    // Each language gets one form for hand, under the ID that the first character of its row
    // gives.
    forms += "f" + c.languages_row.substr(0, 1) + "," + c.languages_row.substr(0, 1) + ",hand,pa,p a,\n";
  }
  const ChildRun deck = convert_changed({{"languages.csv", languages}, {"forms.csv", forms}});
  ASSERT_EQ(deck.status, 0) << deck.err;
  const std::vector<std::string> lines = lines_of(deck.out);
  auto line = std::find(lines.begin(), lines.end(),
                        "separator: 2 segments, 2 as single symbols, 0 as pairs joined by ~, 0 as triples joined by $");
  ASSERT_NE(line, lines.end());
  for (const Case& c : cases) {
    // The name and data lines at line[1] and line[2] must exist before they are read.
    ASSERT_LT(line + 3, lines.end());
    EXPECT_EQ(line[1], c.name_line) << c.languages_row;
    EXPECT_EQ(line[2], c.data_line) << c.languages_row;
    line += 3;
  }
  // QAE and qa are the two codes that fail the three-small-letters rule. The ISO code sits after
  // 39 blanks, and a glottocode follows two blanks.
  EXPECT_EQ(note_on(deck.err, "ISO codes"),
            "ISO codes: 2 codes that are not three small letters left blank in the data lines");
  EXPECT_EQ(deck_byte_problems(deck.out), "");
}

TEST(DeckLayout, GlossesLoseControlCharactersAndFitTheLine) {
  const std::string long_gloss(500, 'g');
  const ChildRun deck = convert_changed(
      {{"parameters.csv",
        kParametersHeader + "hand,hand,,\"LEFT\tHAND\"\neye,eye,,\"EYE\r\nBALL\"\nnose,nose,," + long_gloss + "\n"},
       {"forms.csv", kFormsHeader + "f1,l1,hand,pa,p a,\nf2,l1,eye,pa,p a,\nf3,l1,nose,pa,p a,\n"}});
  ASSERT_EQ(deck.status, 0) << deck.err;
  const std::vector<std::string> words = word_lines(deck.out);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0], "1 LEFT HAND\tpa");
  // The TAB becomes one blank and the CR LF becomes two, each control byte giving way to a blank
  // of its own.
  EXPECT_EQ(words[1], "2 EYE  BALL\tpa");
  // "3 " is 2 bytes, plus 393 g, a TAB and "pa": the whole word line comes to 398 bytes.
  EXPECT_EQ(words[2], "3 " + std::string(398 - 5, 'g') + "\tpa");  // 398 columns
  EXPECT_EQ(deck_byte_problems(deck.out), "");
}

// A segment with blanks in it (its column's separator is no blank) is shown
// on its alphabet line with _ for them, so that the line does not look like
// an alphabet written on one line, and the check finds nothing.
TEST(DeckLayout, AlphabetLinesShowBlanksInSegmentsAsUnderscores) {
  std::map<std::string, std::string> files = small_word_list();
  const std::string blank_separator = R"("separator": " ")";
  std::string& metadata = files["cldf-metadata.json"];
  // With | as the segment separator, "k a 5" is a single segment that holds blanks.
  metadata.replace(metadata.find(blank_separator), blank_separator.size(), R"("separator": "|")");
  files["forms.csv"] = kFormsHeader + "f1,l1,hand,ka5,k a 5|i,\nf2,l1,eye,ti,t|i,\n";
  const ChildRun deck = convert(WordListFiles(files), {"--min-words", "1"});
  ASSERT_EQ(deck.status, 0) << deck.err;
  // The segment k a 5 must appear as k_a_5 on its alphabet line.
  EXPECT_NE(deck.out.find("\nA k_a_5\n"), std::string::npos) << deck.out;
  const ChildRun check = run_wlmeasure(deck.out, {"--check"});
  EXPECT_EQ(check.status, 0) << check.out;
}

}  // namespace
}  // namespace cldf_test
