/*
 * Reads whole files into strings and reports their failures as CldfError messages that begin with
 * the file's name. read_text_file checks existence and type before opening, then reads in 64 KiB
 * chunks. line_of_offset and require_utf8 turn the byte offset of bad UTF-8 into a line number for
 * the message.
 */
#include "cldf/text_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cldf/cldf_error.hpp"
#include "cldf/utf8_text.hpp"

namespace wlm::cldf {

namespace {

// Used as the unique_ptr deleter, so the file is closed on every throw below.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::string read_text_file(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::error_code ec;
  // With the error_code overload a status failure does not throw; any unknown status fails the
  // exists test and is reported as no such file.
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) throw CldfError(name + ": no such file");
  if (std::filesystem::is_directory(status)) throw CldfError(name + ": a directory, not a file");
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
  if (!file) throw CldfError(name + ": cannot open: " + std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, n);
    // Checked after each chunk, so no text of INT32_MAX bytes or more is returned and the int32
    // length casts in the ICU callers hold.
    if (text.size() >= static_cast<std::size_t>(INT32_MAX)) throw CldfError(name + ": 2 GB or larger, too large");
    // A short read means end of file or an error; ferror below tells them apart.
    if (n < sizeof buffer) break;
  }
  if (std::ferror(file.get())) throw CldfError(name + ": cannot read: " + std::strerror(errno));
  return text;
}

long line_of_offset(const std::string& text, std::size_t offset) {
  const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
  return 1 + static_cast<long>(std::count(text.begin(), end, '\n'));
}

std::string_view without_byte_order_mark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

void require_utf8(const std::string& text, const std::filesystem::path& path) {
  const std::size_t bad = invalid_utf8_offset(text);
  if (bad != std::string_view::npos) {
    // The byte number is 1-based, one more than the offset.
    throw CldfError(path.string() + " line " + std::to_string(line_of_offset(text, bad)) +
                    ": not valid UTF-8 (byte " + std::to_string(bad + 1) + " of the file)");
  }
}

}  // namespace wlm::cldf
