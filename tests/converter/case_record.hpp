// With WLM_CLDF_CASES naming a folder, every run of the converter on a word
// list is also kept there, so that the page's test (tests/web/cldf_test.js)
// can run the very same cases through the converter compiled to WebAssembly
// and hold it to the program. A case is a folder N holding `wordlist/` (a
// copy of the folder the run was started on, or of the folder of the file
// it was started on, when it holds regular files and folders only) and
// `arguments` (the run's arguments, each ended by a NUL byte, paths into that
// folder made `wordlist/...`). Only runs started on a file or folder named
// by its absolute path are kept, and only those whose arguments name no file
// elsewhere.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace cldf_test {

inline void record_case(const std::vector<std::string>& args) {
  namespace fs = std::filesystem;
  const char* cases = std::getenv("WLM_CLDF_CASES");
  if (cases == nullptr || args.empty() || !fs::path(args.back()).is_absolute()) return;
  std::error_code ec;
  const bool started_on_folder = fs::is_directory(args.back(), ec);
  const fs::path folder = started_on_folder ? fs::path(args.back()) : fs::path(args.back()).parent_path();
  if (!fs::is_directory(folder, ec)) return;
  const std::string prefix = folder.string() + "/";
  std::string kept;
  for (const std::string& arg : args) {
    if (started_on_folder && &arg == &args.back()) {
      kept += "wordlist";
    } else if (arg.rfind(prefix, 0) == 0) {
      kept += "wordlist/" + arg.substr(prefix.size());
    } else if (!arg.empty() && arg[0] != '-' && fs::exists(arg, ec) && &arg != &args.back()) {
      return;  // a file outside the word list's folder
    } else {
      kept += arg;
    }
    kept += '\0';
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec)) {
    if (!entry.is_regular_file() && !entry.is_directory()) return;
  }
  int n = 0;
  fs::path target;
  do {
    target = fs::path(cases) / std::to_string(++n);
  } while (fs::exists(target, ec));
  fs::create_directories(target, ec);
  fs::copy(folder, target / "wordlist", fs::copy_options::recursive, ec);
  std::ofstream(target / "arguments", std::ios::binary) << kept;
}

}  // namespace cldf_test
