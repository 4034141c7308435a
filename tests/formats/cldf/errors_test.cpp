// Every failure: a message on standard error that names the file (and the
// line), exit status 1, nothing on standard output.
#include <gtest/gtest.h>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// Each case starts from a fresh copy of the small word list, so no case sees another's changes. In
// `changed`, an empty string erases the file rather than writing an empty one, so this table
// cannot express an empty file.
struct ErrorCase {
  std::string name;
  std::map<std::string, std::string> changed;  // files replaced in the small word list ("" removes)
  std::vector<std::string> args;               // before the path
  std::string path;                            // the file given, in the folder
  std::string message;                         // expected on standard error, after the folder
};

std::string forms(const std::string& rows) { return kFormsHeader + rows; }

TEST(Errors, EachFailureIsNamedAndWritesNoDeck) {
  const ErrorCase cases[] = {
      {"missing path", {}, {}, "nothing.json", "nothing.json: no such file"},
      {"missing table file", {{"languages.csv", ""}}, {}, "cldf-metadata.json", "languages.csv: no such file"},
      {"no FormTable", {{"cldf-metadata.json", R"({"tables": []})"}}, {}, "cldf-metadata.json",
       "cldf-metadata.json: no FormTable among its tables"},
      {"not JSON", {{"cldf-metadata.json", "{\"tables\": ["}}, {}, "cldf-metadata.json",
       "cldf-metadata.json: not a valid metadata file"},
      {"missing column", {{"forms.csv", "ID,Language_ID,Form,Segments\nf1,l1,pa,p a\n"}}, {}, "cldf-metadata.json",
       "forms.csv: no column Parameter_ID"},
      {"no form and no segments", {{"forms.csv", "ID,Language_ID,Parameter_ID\n"}}, {}, "cldf-metadata.json",
       "forms.csv: no column Form and no column Segments"},
      {"unterminated quote", {{"forms.csv", forms("f1,l1,hand,pa,p a,\nf2,l1,eye,\"ki\nt,k i t,\n")}}, {},
       "cldf-metadata.json", "forms.csv line 3: a quoted field that starts here is never closed"},
      {"stray quote", {{"forms.csv", forms("f1,l1,hand,p\"a,p a,\n")}}, {}, "cldf-metadata.json",
       "forms.csv line 2: a double quote inside a field"},
      {"invalid UTF-8", {{"languages.csv", kLanguagesHeader + "l1,Tikapa,,\nl2,Old \xC3(,,\n"}}, {},
       "cldf-metadata.json", "languages.csv line 3: not valid UTF-8"},
      {"unknown language after a field with a line break",
       {{"forms.csv", forms("f1,l1,hand,\"pa\nta\",p a t a,\nf2,l9,eye,kit,k i t,\n")}}, {}, "cldf-metadata.json",
       "forms.csv line 4: language \"l9\" is not in "},
      {"unknown concept", {{"forms.csv", forms("f1,l1,nose,pa,p a,\n")}}, {}, "cldf-metadata.json",
       "forms.csv line 2: concept \"nose\" is not in "},
      {"form without language", {{"forms.csv", forms("f1,,hand,pa,p a,\n")}}, {}, "cldf-metadata.json",
       "forms.csv line 2: a form that names no language"},
      {"short record", {{"forms.csv", forms("f1,l1,hand,pa\n")}}, {}, "cldf-metadata.json",
       "forms.csv line 2: 4 fields where the header has 6"},
      {"language twice", {{"languages.csv", kLanguagesHeader + "l1,A,,\nl1,B,,\n"}}, {}, "cldf-metadata.json",
       "languages.csv line 3: language ID \"l1\" stands twice"},
      {"unknown concept in --concepts", {{"concepts.txt", "HAND\nnose\n"}}, {"--concepts", "concepts.txt"},
       "cldf-metadata.json", "concepts.txt: 1 of its lines name no concept or one named before (concepts are named by "
       "ID, Concepticon ID or Concepticon gloss): line 2 \"nose\" names no concept"},
      {"concept twice in --concepts", {{"concepts.txt", "hand\nHAND\n"}}, {"--concepts", "concepts.txt"},
       "cldf-metadata.json", "line 2 \"HAND\" names concept \"hand\" again (first in line 1)"},
      {"missing --concepts file", {}, {"--concepts", "none.txt"}, "cldf-metadata.json",
       "none.txt: no such file, and no concept list of that name (Swadesh-1955-100, Tadmor-2009-100, "
       "Holman-2008-40)"},
      {"unwritable --mapping file", {}, {"--mapping", "no/such/folder.tsv"}, "cldf-metadata.json",
       "no/such/folder.tsv: cannot write"},
  };
  // Every case runs the converter as a child process on its own folder and checks all three
  // outputs.
  for (const ErrorCase& c : cases) {
    auto word_list = small_word_list();
    for (const auto& [file, bytes] : c.changed) {
      // An empty value removes the file, as in the "missing table file" case.
      if (bytes.empty()) {
        word_list.erase(file);
      } else {
        word_list[file] = bytes;
      }
    }
    const WordListFiles files(word_list);
    std::vector<std::string> args = c.args;
    // Any argument containing a dot is treated as a file name and rewritten to a path inside the
    // case's folder, while options like "--concepts" stay as they are. "no/such/folder.tsv"
    // becomes a path through a subfolder that was never made, so writing to it fails.
    for (std::string& a : args) {
      if (a.find('.') != std::string::npos) a = files.path(a);
    }
    const ChildRun run = convert(files, args, c.path);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    // The message is searched for, not compared whole, because the folder path comes before it on
    // standard error.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    // `rfind` from position 0 returning 0 is a starts-with check for the program-name prefix.
    EXPECT_EQ(run.err.rfind("wlmeasure-cldf: ", 0), 0u) << c.name << ": " << run.err;
    // Exactly one newline: each failure is a single line, even when the offending input value
    // itself contains line breaks.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
  }
}

TEST(Errors, MoreThanAHundredConceptsInTheConceptsFile) {
  std::string parameters = kParametersHeader;
  std::string concepts;
  for (int c = 1; c <= 101; ++c) {
    parameters += "c" + std::to_string(c) + ",c,,\n";
    concepts += "c" + std::to_string(c) + "\n";
  }
  auto word_list = small_word_list();
  word_list["parameters.csv"] = parameters;
  word_list["forms.csv"] = kFormsHeader;
  word_list["concepts.txt"] = concepts;
  const WordListFiles files(word_list);
  const ChildRun run = convert(files, {"--concepts", files.path("concepts.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("concepts.txt line 101: more than 100 concepts"), std::string::npos) << run.err;
}

TEST(Errors, HelpEndsByPointingToTheManualPage) {
  // Help exits with status 0 and writes to standard output, unlike the failures above.
  const ChildRun run = run_converter({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("--concepts"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("\nSee man wlmeasure-cldf for the whole guide.\n")) << run.out;
}

TEST(Errors, UsageErrorsEndWithStatusTwo) {
  // In order: no arguments, --min-words at 0 and at 101 (both out of the accepted range), an
  // unknown option, and two paths. These end with status 2, which separates usage errors from
  // input failures (status 1).
  const std::vector<std::string> cases[] = {{},
                                            {"--min-words", "0", "x.json"},
                                            {"--min-words", "101", "x.json"},
                                            {"--bogus", "x.json"},
                                            {"a.json", "b.json"}};
  for (const auto& args : cases) {
    const ChildRun run = run_converter(args);
    EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err, "");
  }
}

}  // namespace
}  // namespace cldf_test
