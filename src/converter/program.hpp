// wlmeasure-cldf as a program: its command line, the conversion, the table
// measured from the deck when one is asked for, and what goes to which
// stream. The program's main and the page's module both run it, each on
// its own descriptors and with its own folders of concept lists.
#pragma once

#include <filesystem>
#include <vector>

namespace wlm::converter {

struct ProgramStreams {
  int out = 1;
  int err = 2;
};

// Runs the program with its arguments (argv[0] its name) and returns its
// exit status. The deck or the table is written whole, and only when the
// word list has been read to its end; a failure leaves `out` untouched and
// says on `err` what it was.
int run_program(int argc, char** argv, ProgramStreams streams,
                const std::vector<std::filesystem::path>& concept_list_folders);

// The folders in which a program at `program` looks for the shipped concept
// lists: where `cmake --install` puts them beside it, then the build tree's
// copy.
std::vector<std::filesystem::path> concept_list_folders(const std::filesystem::path& program);

}  // namespace wlm::converter
