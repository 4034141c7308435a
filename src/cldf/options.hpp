// The command line of wlmeasure-cldf.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "cldf/converter.hpp"

namespace wlm::cldf {

struct Options {
  ConvertSettings convert;  // all but the folders of the concept lists
  std::optional<std::filesystem::path> mapping_file;
  bool quiet = false;  // no notes on standard error
};

// What the command line asks for: a run with `options`, or a text to write
// (--help, --version) and the status to end with, or a usage error.
struct CommandLine {
  std::optional<Options> options;
  std::string output;  // for standard output
  std::string error;   // for standard error: a usage error
  int status = 0;
};

CommandLine parse_command_line(int argc, char** argv);

}  // namespace wlm::cldf
