#include "support/memory_files.hpp"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace wlm::testing {
namespace {

[[noreturn]] void give_up(const char* what) {
  std::perror(what);
  std::abort();
}

}  // namespace

int memory_file(std::string_view bytes) {
  const int fd = ::memfd_create("wlm-run", MFD_CLOEXEC);
  if (fd < 0) give_up("memfd_create");
  refill(fd, bytes);
  return fd;
}

// The bytes are written over the old ones, which keeps the pages the file
// already has; only what lies beyond them is cut off.
void refill(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) give_up("write to an in-memory file");
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) give_up("truncate an in-memory file");
  ::lseek(fd, 0, SEEK_SET);
}

std::string read_back(int fd) {
  struct stat st {};
  std::string bytes;
  if (::fstat(fd, &st) != 0 || st.st_size <= 0) return bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace wlm::testing
