#include "text/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "records/io/output_unit.hpp"

namespace wlm::text {

namespace {

// Where the bytes begin in a regular file, when they begin at its end.
struct Start {
  bool regular_end = false;
  off_t offset = 0;
  bool append = false;
};

Start start_of(int fd) {
  Start start;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return start;
  const int flags = ::fcntl(fd, F_GETFL);
  start.append = flags >= 0 && (flags & O_APPEND) != 0;
  const off_t offset = start.append ? status.st_size : ::lseek(fd, 0, SEEK_CUR);
  start.regular_end = offset == status.st_size;
  start.offset = offset;
  return start;
}

// Takes back the `written` bytes, unless another writer has added to the file since.
bool cut_back(int fd, const Start& start, std::size_t written) {
  struct stat status {};
  if (!start.regular_end || written == 0 || ::fstat(fd, &status) != 0 ||
      status.st_size != start.offset + static_cast<off_t>(written) || ::ftruncate(fd, start.offset) != 0) {
    return false;
  }
  if (!start.append) ::lseek(fd, start.offset, SEEK_SET);
  return true;
}

}  // namespace

WholeWrite write_whole(int fd, std::string_view bytes) {
  const Start start = start_of(fd);
  const WriteOutcome outcome = write_fully(fd, bytes);
  if (outcome.error == 0 || outcome.error == EPIPE) return {};
  return WholeWrite{outcome.error, outcome.written, cut_back(fd, start, outcome.written)};
}

}  // namespace wlm::text
