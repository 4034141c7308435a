/*
 * Reads whole input files into memory and says where the lines of a text end. read_text_file looks
 * at the path with stat and refuses a folder, and, for FileKind::Regular, anything but a regular
 * file. It then opens the file, looks at the open descriptor again and reads it with read_all,
 * stopping at INT32_MAX bytes. line_length holds the one rule for a line end; line_of_offset
 * counts lines with it, and so does the CSV reader. Each failure is an InputError whose text
 * starts with the file's name.
 */
#include "text/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/input_error.hpp"
#include "text/utf8_text.hpp"

namespace wlm::text {

namespace {

// Owns a descriptor and closes it at the end of its scope, so a throw after the open still closes
// the file; a negative descriptor is never closed.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads errno when it is called, so it must come before anything that can change errno;
// read_text_file sets errno from read_all's result first.
std::string system_error(const std::string& name, const char* what) {
  return name + ": " + what + ": " + std::strerror(errno);
}

void require_kind(const std::string& name, const struct stat& status, FileKind kind) {
  if (S_ISDIR(status.st_mode)) throw InputError(name + ": a folder, not a file");
  if (kind == FileKind::Regular && !S_ISREG(status.st_mode)) {
    throw InputError(name + ": not a regular file (a FIFO, socket or device); the tables of a word list are "
                           "read only from regular files");
  }
}

}  // namespace

std::string read_text_file(const std::filesystem::path& path, FileKind kind) {
  const std::string name = path.string();
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw InputError(name + ": no such file");
    throw InputError(system_error(name, "cannot open"));
  }
  require_kind(name, status, kind);
  // Opened without waiting for a writer, in case a FIFO took the file's
  // place since it was looked at; the descriptor is then looked at again.
  const int flags = O_RDONLY | O_CLOEXEC | (kind == FileKind::Regular ? O_NONBLOCK : 0);
  const FileDescriptor file(::open(name.c_str(), flags));
  if (file.get() < 0) throw InputError(system_error(name, "cannot open"));
  if (::fstat(file.get(), &status) != 0) throw InputError(system_error(name, "cannot read"));
  require_kind(name, status, kind);

  std::string text;
  // The size only reserves room: a file that grows or shrinks while it is read is still read to
  // its end, and a size of INT32_MAX or more gets no reservation.
  if (S_ISREG(status.st_mode) && status.st_size > 0 && status.st_size < INT32_MAX) {
    text.reserve(static_cast<std::size_t>(status.st_size));
  }
  // read_all stops once the text holds INT32_MAX bytes or more, so a file that large is not read
  // any further and the check below refuses it.
  if (const int error = read_all(file.get(), text, static_cast<std::size_t>(INT32_MAX)); error != 0) {
    errno = error;
    throw InputError(system_error(name, "cannot read"));
  }
  if (text.size() >= static_cast<std::size_t>(INT32_MAX)) throw InputError(name + ": 2 GB or larger, too large");
  return text;
}

int read_all(int fd, std::string& text, std::size_t limit) {
  char buffer[1 << 16];
  while (text.size() < limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return 0;
}

std::size_t line_length(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return i + 1;
    // CR LF is one line end: for "a\r\nb" the first line is 3 bytes long. A CR that is the last
    // byte ends a line of its own.
    if (text[i] == '\r') return i + (i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1);
  }
  // A text with no line end is one line to its end; an empty text gives 0.
  return text.size();
}

long line_of_offset(std::string_view text, std::size_t offset) {
  long line = 1;
  for (std::size_t end = 0; end < text.size();) {
    end += line_length(text.substr(end));
    if (end > offset) break;
    ++line;
  }
  return line;
}

std::string_view without_byte_order_mark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  return text;
}

void require_utf8(std::string_view text, const std::filesystem::path& path) {
  const std::size_t bad = invalid_utf8_offset(text);
  if (bad != std::string_view::npos) {
    // The byte number counts from 1 at the start of the whole text, so a byte-order mark is
    // counted too.
    throw InputError(path.string() + " line " + std::to_string(line_of_offset(text, bad)) +
                     ": not valid UTF-8 (byte " + std::to_string(bad + 1) + " of the file)");
  }
}

}  // namespace wlm::text
