// Writing what the program makes: all of it, or, on a failure, nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wlm::cldf {

// Writes all of `bytes` to `fd`, going on after a partial write and EINTR.
// A reader that has gone (EPIPE) is no failure: wlmeasure stops reading at
// the deck's end line. Any other failure throws CldfError naming `what` and
// the system's error; when `fd` is a regular file whose end the bytes began
// at, the file is first cut back to where they began, so that a failure
// leaves no deck cut mid-line.
void write_whole(int fd, std::string_view bytes, const std::string& what);

// Writes `bytes` to a new file at `path` (replacing one that is there).
void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace wlm::cldf
