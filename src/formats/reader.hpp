// What a reader of one format of word lists is, to the choice of a reader
// (read_wordlist.hpp): the format it reads, whether it takes an input, and
// the reading of it into the word list model. Each format has a folder of
// its own here (cldf/); read_wordlist.cpp lists the readers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "wordlist/wordlist.hpp"

namespace wlm::formats {

struct ReadSettings {
  bool keep_tones = false;                 // tones count as segments
  std::optional<std::string> loan_column;  // the column that flags loans, instead of the format's own
};

// An input as it is handed to the readers: the path the command line
// names, and either that it is a folder, or the file's bytes (read once: a
// file named on the command line may be a pipe).
struct Input {
  std::filesystem::path path;
  bool folder = false;
  std::string bytes;
};

struct Reader {
  // What it reads, as the message about an input that no reader takes
  // lists it.
  const char* format;
  // Whether the input is of its format, by what it is: a folder that holds
  // the format's files, or a file whose bytes begin as the format's do.
  bool (*takes)(const Input& input);
  // The word list. Throws text::InputError for every fault of the input.
  wordlist::Wordlist (*read)(const Input& input, const ReadSettings& settings);
};

}  // namespace wlm::formats
