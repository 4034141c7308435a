// Whole files read into memory, with the failures named after the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace wlm::cldf {

// The bytes of the file at `path`. Throws CldfError when it is missing, not
// a regular file, unreadable or 2 GB or larger.
std::string read_text_file(const std::filesystem::path& path);

// The 1-based line that holds the byte at `offset` of `text`.
long line_of_offset(const std::string& text, std::size_t offset);

// `text` without a UTF-8 byte-order mark at its start.
std::string_view without_byte_order_mark(std::string_view text);

// Throws CldfError naming the file and the line when `text` is not valid UTF-8.
void require_utf8(const std::string& text, const std::filesystem::path& path);

}  // namespace wlm::cldf
