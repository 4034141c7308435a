// Writes bytes to standard output through write(2), with no buffer in
// between: one call, more only after a partial write or EINTR. False when
// the write fails.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace wlm::bench {

inline bool write_unbuffered(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(1, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace wlm::bench
