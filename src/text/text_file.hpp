// Whole files read into memory, with the failures named after the file,
// and the lines of a text as the messages count them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace wlm::text {

enum class FileKind {
  Named,    // named on the command line: any file that can be read, a pipe too
  Regular,  // named by a metadata file: a regular file only, never opened otherwise
};

// The bytes of the file at `path`. Throws InputError when it is missing, a
// folder, not of `kind`, unreadable or 2 GB or larger. A file of kind
// Regular that is a FIFO or a device is refused before it is opened, so that
// reading it can never block.
std::string read_text_file(const std::filesystem::path& path, FileKind kind = FileKind::Named);

// Appends the bytes of `fd` to `text` up to its end, going on after EINTR,
// or until `text` holds `limit` bytes or more. Returns 0, or the errno of a
// read that failed.
int read_all(int fd, std::string& text, std::size_t limit = std::string::npos);

// The length of the first line of `text` with its line end: LF, CR LF, or a
// CR alone.
std::size_t line_length(std::string_view text);

// The 1-based line that holds the byte at `offset` of `text`.
long line_of_offset(std::string_view text, std::size_t offset);

// `text` without a UTF-8 byte-order mark at its start.
std::string_view without_byte_order_mark(std::string_view text);

// Throws InputError naming the file and the line when `text` is not valid UTF-8.
void require_utf8(std::string_view text, const std::filesystem::path& path);

}  // namespace wlm::text
