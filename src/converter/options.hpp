// The command line of wlmeasure-cldf.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "formats/reader.hpp"
#include "wordlist/conversion.hpp"

namespace wlm::converter {

// What goes to standard output: the deck, or the deck measured as a table.
enum class Output { Deck, LanguageTable, EntryTable };

struct Options {
  std::filesystem::path path;          // the word list: a metadata file, a folder, a forms table
  formats::ReadSettings read;
  wordlist::ConversionSettings convert;  // all but the word list's name and the folders of the concept lists
  std::optional<std::filesystem::path> mapping_file;
  bool quiet = false;  // no notes on standard error
  Output output = Output::Deck;
  std::optional<std::vector<std::string>> with;  // --with: the LanguageTable columns in the tables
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

}  // namespace wlm::converter
