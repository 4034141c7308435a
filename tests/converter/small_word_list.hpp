// The small word list most tests start from and change: three languages,
// the third without forms (so not in the deck), three concepts that link to
// no Concepticon ID (so they are taken in table order), five forms, one of
// them a loan.
#pragma once

#include <map>
#include <string>

#include "child_run.hpp"
#include "word_list_files.hpp"

namespace cldf_test {

inline std::map<std::string, std::string> small_word_list() {
  return {
      {"cldf-metadata.json", kMetadata},
      {"languages.csv", kLanguagesHeader + "l1,Tikapa,tika1234,qaa\nl2,Old Tavoro,,\nl3,Silent,,qac\n"},
      {"parameters.csv", kParametersHeader + "hand,hand,,HAND\neye,eye,,EYE\near,ear,,\n"},
      {"forms.csv", kFormsHeader +
                        "f1,l1,hand,pata,p a t a,\n"
                        "f2,l1,eye,kit,k i t,\n"
                        "f3,l1,eye,tik,t i k,\n"
                        "f4,l2,hand,ʃapa,ʃ a p a,\n"
                        "f5,l2,ear,tʃi,tʃ i,True\n"},
  };
}

// The deck of the small word list, line by line, up to its end line. Three
// meanings: the minimum word count is 2.
inline const std::string kSmallDeck =
    "     1     2     0     0\n"
    "(I3)\n"
    "  1 HAND\n"
    "  2 EYE\n"
    "  3 ear\n"
    "  0\n"
    "a a\n"
    "t t\n"
    "i i\n"
    "p p\n"
    "k k\n"
    "A ʃ\n"
    "B tʃ\n"
    "\n"
    "separator: 7 segments, 7 as single symbols, 0 as pairs joined by ~, 0 as triples joined by $\n"
    "Tikapa\n"
    "  tika1234                             qaa\n"
    "1 HAND\tpata\n"
    "2 EYE\tkit, tik\n"
    "Old_Tavoro\n"
    "\n"
    "1 HAND\tAapa\n"
    "3 ear\tBi%\n"
    "\n";

// The deck up to and including its end line: the lines wlmeasure reads.
inline std::string deck_body(const std::string& deck) {
  const std::size_t end = deck.find("\n\nThis deck was made by wlmeasure-cldf ");
  return end == std::string::npos ? deck : deck.substr(0, end + 2);
}

// The lines after the deck's end line.
inline std::vector<std::string> after_end(const std::string& deck) {
  return lines_of(deck.substr(deck_body(deck).size()));
}

// The notes of a run's standard error, each without the program's name.
inline std::vector<std::string> notes_of(const std::string& err) {
  std::vector<std::string> notes;
  for (const std::string& line : lines_of(err)) {
    const std::string prefix = "wlmeasure-cldf: ";
    notes.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : "NOT A NOTE: " + line);
  }
  return notes;
}

// The note that begins with `topic` ("loans: ...").
inline std::string note_on(const std::string& err, const std::string& topic) {
  for (const std::string& note : notes_of(err)) {
    if (note.rfind(topic + ": ", 0) == 0) return note;
  }
  return "no note on " + topic;
}

// Runs the converter on the metadata of `files`, `args` before the path.
inline ChildRun convert(const WordListFiles& files, std::vector<std::string> args = {},
                        const std::string& path = "cldf-metadata.json") {
  args.push_back(files.path(path));
  return run_converter(args);
}

// Runs the converter on the small word list with some of its files
// replaced, `args` before the path.
inline ChildRun convert_changed(const std::map<std::string, std::string>& changes,
                                const std::vector<std::string>& args = {}) {
  auto word_list = small_word_list();
  for (const auto& [name, bytes] : changes) word_list[name] = bytes;
  const WordListFiles files(word_list);
  return convert(files, args);
}

}  // namespace cldf_test
