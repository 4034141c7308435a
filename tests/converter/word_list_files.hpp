// Small word lists written to a fresh folder for one test, and what the
// tests read back from decks and reports.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace cldf_test {

namespace fs = std::filesystem;

// A metadata file that names the three tables by their standard columns.
inline const std::string kMetadata = R"({
  "dc:conformsTo": "http://cldf.clld.org/v1.0/terms.rdf#Wordlist",
  "tables": [
    {"url": "forms.csv", "dc:conformsTo": "http://cldf.clld.org/v1.0/terms.rdf#FormTable",
     "tableSchema": {"columns": [
       {"name": "ID", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#id"},
       {"name": "Language_ID", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#languageReference"},
       {"name": "Parameter_ID", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#parameterReference"},
       {"name": "Form", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#form"},
       {"name": "Segments", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#segments", "separator": " "},
       {"name": "Loan", "datatype": "boolean"}]}},
    {"url": "languages.csv", "dc:conformsTo": "http://cldf.clld.org/v1.0/terms.rdf#LanguageTable",
     "tableSchema": {"columns": [
       {"name": "ID", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#id"},
       {"name": "Name", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#name"},
       {"name": "Glottocode", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#glottocode"},
       {"name": "ISO639P3code", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#iso639P3code"}]}},
    {"url": "parameters.csv", "dc:conformsTo": "http://cldf.clld.org/v1.0/terms.rdf#ParameterTable",
     "tableSchema": {"columns": [
       {"name": "ID", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#id"},
       {"name": "Name", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#name"},
       {"name": "Concepticon_ID", "propertyUrl": "http://cldf.clld.org/v1.0/terms.rdf#concepticonReference"},
       {"name": "Concepticon_Gloss"}]}}
  ]
})";

// The three headers list the columns in the order kMetadata gives them, and tests append rows
// after them, so a change to one header needs matching changes to the metadata and to every row
// written under it.
inline const std::string kFormsHeader = "ID,Language_ID,Parameter_ID,Form,Segments,Loan\n";
inline const std::string kLanguagesHeader = "ID,Name,Glottocode,ISO639P3code\n";
inline const std::string kParametersHeader = "ID,Name,Concepticon_ID,Concepticon_Gloss\n";

// A folder of files (a name may hold folders too), removed at the end of
// the test.
class WordListFiles {
 public:
  // Each instance writes to its own folder, named from the process id and a counter that goes up
  // with each construction, so runs in one process or in parallel processes do not share files. A
  // name with a slash gets its folders made first.
  explicit WordListFiles(const std::map<std::string, std::string>& files) {
    static int count = 0;
    folder_ = fs::temp_directory_path() /
              ("wlm-cldf-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::create_directories(folder_);
    for (const auto& [name, bytes] : files) {
      fs::create_directories((folder_ / name).parent_path());
      std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
  }
  // Errors are caught in `ec`, so the destructor never throws, even if the folder is already gone.
  ~WordListFiles() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // Copying is deleted because each copy would remove the same folder when it is destroyed.
  WordListFiles(const WordListFiles&) = delete;
  WordListFiles& operator=(const WordListFiles&) = delete;

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  fs::path folder_;
};

// Splits at LF and drops one trailing CR, so CRLF and LF text give the same lines. For example,
// "a\r\nb" gives {"a", "b"}. Text ending in LF gives no empty last line.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The word lines of a deck (a digit in column 1, after the control block).
inline std::vector<std::string> word_lines(const std::string& deck) {
  // A word line must hold a TAB and start with a digit from 1 to 9. In kSmallDeck, "1 HAND\tpata"
  // is kept, while the list line "  1 HAND" starts with a blank and has no TAB, so it is not.
  std::vector<std::string> words;
  for (const std::string& line : lines_of(deck)) {
    if (line.find('\t') != std::string::npos && !line.empty() && line[0] >= '1' && line[0] <= '9') {
      words.push_back(line);
    }
  }
  return words;
}

// The language lines of a report, split at the TABs, blanks kept.
inline std::vector<std::vector<std::string>> language_lines(const std::string& report) {
  std::vector<std::vector<std::string>> rows;
  // Only lines after exactly two empty lines count as language lines. A third empty line ends the
  // collection, because the count never goes back down.
  int empty_lines = 0;
  for (const std::string& line : lines_of(report)) {
    if (line.empty()) {
      ++empty_lines;
      continue;
    }
    // Lines starting with "Stop - " in that stretch are left out.
    if (empty_lines != 2 || line.rfind("Stop - ", 0) == 0) continue;
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// Removes only blanks, not TABs. For example, "  ab " gives "ab", and a string of blanks alone
// gives "".
inline std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace cldf_test
