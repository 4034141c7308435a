// Which reader takes a word list: by what the input is, a folder that holds
// a metadata file, a file that holds JSON or a CSV table with a header,
// whatever its name; an input no reader takes is named with the formats
// that are read.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// The small word list's forms table as a forms table alone names its
// languages and concepts: by their IDs.
const std::string kFormsAloneDeckStart = "     1     2     0     0\n(I3)\n  1 hand\n  2 eye\n  3 ear\n  0\n";

// The small word list with its files below `folder` ("" for none).
std::map<std::string, std::string> small_word_list_in(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& [name, bytes] : small_word_list()) files[folder + name] = bytes;
  return files;
}

TEST(ReaderChoice, AWordListIsTakenByWhatItIs) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::string start;      // the path given, in the test's folder; "" for the folder itself
    std::string notes_of;   // the LanguageTable the notes name
  };
  auto renamed = small_word_list();
  renamed["wordlist.txt"] = renamed["cldf-metadata.json"];
  renamed["FORMS.TXT"] = "\xEF\xBB\xBF\n" + renamed["forms.csv"];
  const std::vector<Case> cases = {
      {"a folder holding cldf-metadata.json", small_word_list(), "", "languages.csv"},
      {"a folder holding cldf/cldf-metadata.json", small_word_list_in("cldf/"), "", "cldf/languages.csv"},
      {"a folder, the path ending in a slash", small_word_list_in("cldf/"), "/", "cldf/languages.csv"},
      {"a metadata file by another name", renamed, "wordlist.txt", "languages.csv"},
      {"a forms table by another name, a mark and a blank line before its header", renamed, "FORMS.TXT", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WordListFiles files(c.files);
    const std::string folder = fs::path(files.path("x")).parent_path().string();
    const std::string start = c.start.empty() || c.start == "/" ? folder + c.start : files.path(c.start);
    const ChildRun deck = run_converter({start});
    ASSERT_EQ(deck.status, 0) << deck.err;
    if (c.notes_of.empty()) {
      EXPECT_EQ(deck.out.rfind(kFormsAloneDeckStart, 0), 0u) << deck.out;
      EXPECT_NE(note_on(deck.err, "languages").find(" of the forms table have forms"), std::string::npos) << deck.err;
    } else {
      EXPECT_EQ(deck_body(deck.out), kSmallDeck);
      EXPECT_NE(note_on(deck.err, "languages").find(" of " + files.path(c.notes_of) + " have forms"),
                std::string::npos)
          << deck.err;
    }
  }
}

TEST(ReaderChoice, AnInputNoReaderTakesNamesTheFormatsRead) {
  const std::string formats =
      ": not a word list that wlmeasure-cldf reads; it reads: a CLDF metadata file (JSON, such as "
      "cldf-metadata.json) or a folder holding one as cldf-metadata.json or cldf/cldf-metadata.json; a CLDF forms "
      "table alone (CSV with a header such as ID,Language_ID,Parameter_ID,Form)\n";
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    std::string start;
  };
  const std::vector<Case> cases = {
      {"a folder without a metadata file", {{"forms.csv", kFormsHeader}, {"other/cldf-metadata.json", kMetadata}},
       ""},
      {"an empty file", {{"forms.csv", ""}}, "forms.csv"},
      {"a file of prose", {{"notes.txt", "A word list of Tikapa\nhand pata\n"}}, "notes.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WordListFiles files(c.files);
    const std::string start = c.start.empty() ? fs::path(files.path("x")).parent_path().string() : files.path(c.start);
    const ChildRun run = run_converter({start});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "wlmeasure-cldf: " + start + formats);
  }
}

}  // namespace
}  // namespace cldf_test
