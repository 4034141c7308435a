// What wlmeasure-cldf writes, whole or not at all, and the words it has for
// a write that fails.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wlm::converter {

// Writes all of `bytes` to `fd` by text::write_whole (a reader that has
// gone is no failure; a regular file a failing write left cut short is cut
// back). Any other failure throws InputError naming `what`, the system's
// error and what became of the bytes written.
void write_output(int fd, std::string_view bytes, const std::string& what);

// Writes `bytes` to a new file at `path` (replacing one that is there).
void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace wlm::converter
