// The choice of a reader: a word list is read by the first reader that
// takes it, by what the input is (a folder, or a file's bytes), not by its
// name alone.
#pragma once

#include <filesystem>

#include "formats/reader.hpp"
#include "wordlist/wordlist.hpp"

namespace wlm::formats {

// Reads the word list at `path`, a folder or a file. Throws
// text::InputError when it cannot be read, when no reader takes it (naming
// the formats that are read), and for every fault the reader finds.
wordlist::Wordlist read_wordlist(const std::filesystem::path& path, const ReadSettings& settings);

}  // namespace wlm::formats
