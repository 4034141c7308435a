// The small word list most tests start from and change: three languages,
// the third without forms (so not in the deck), three concepts, five forms,
// one of them a loan.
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
      {"parameters.csv", kParametersHeader + "hand,hand,1277,HAND\neye,eye,1248,EYE\near,ear,,\n"},
      {"forms.csv", kFormsHeader +
                        "f1,l1,hand,pata,p a t a,\n"
                        "f2,l1,eye,kit,k i t,\n"
                        "f3,l1,eye,tik,t i k,\n"
                        "f4,l2,hand,ʃapa,ʃ a p a,\n"
                        "f5,l2,ear,tʃi,tʃ i,True\n"},
  };
}

// The deck of the small word list, line by line.
inline const std::string kSmallDeck =
    "     1     1     0     0\n"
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
