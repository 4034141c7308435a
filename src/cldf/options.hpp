// The command line of wlmeasure-cldf.
#pragma once

#include <filesystem>
#include <optional>

namespace wlm::cldf {

struct Options {
  std::filesystem::path path;  // a metadata file, or a forms table without one
  std::optional<std::filesystem::path> concepts_file;
  std::optional<std::filesystem::path> mapping_file;
  int min_words = 1;
  bool exclude_loans = false;
};

// Reads the command line into `options`. Returns the exit status when the
// program ends here: 0 after --help or --version, 2 after a usage error
// (its message already on standard error).
std::optional<int> parse_options(int argc, char** argv, Options& options);

}  // namespace wlm::cldf
