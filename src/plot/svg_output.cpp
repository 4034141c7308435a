#include "plot/svg_output.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "records/io/output_unit.hpp"

namespace wlm::plot {
namespace {

// Where in a regular file the bytes will begin: its end in append mode,
// else the offset; -1 for anything but a regular file.
off_t write_start(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_APPEND) != 0) return st.st_size;
  return ::lseek(fd, 0, SEEK_CUR);
}

// Takes the bytes a failing write put out of a regular file again: only
// when the file ends right behind them (nothing else has grown it since).
void cut_back(int fd, off_t start) {
  struct stat st {};
  if (start < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const off_t end = ::lseek(fd, 0, SEEK_CUR);
  if (end < start || st.st_size != end) return;
  if (::ftruncate(fd, start) != 0) return;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_APPEND) == 0) ::lseek(fd, start, SEEK_SET);
}

}  // namespace

std::string write_whole(int fd, std::string_view bytes) {
  const off_t start = write_start(fd);
  const WriteOutcome outcome = write_fully(fd, bytes);
  if (outcome.error == 0 || outcome.error == EPIPE) return "";
  if (outcome.written > 0) cut_back(fd, start);
  return outcome.error == kNothingWritten ? "no byte was taken" : std::strerror(outcome.error);
}

}  // namespace wlm::plot
