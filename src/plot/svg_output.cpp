#include "plot/svg_output.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
      }
      continue;
    }
    if (n < 0 && errno == EPIPE) return "";
    const std::string error = n < 0 ? std::strerror(errno) : "no byte was taken";
    if (done > 0) cut_back(fd, start);
    return error;
  }
  return "";
}

}  // namespace wlm::plot
