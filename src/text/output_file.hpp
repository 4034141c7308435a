// The whole output of a companion program, written all at once: all of it,
// or, where a write fails, none of it left in a file.
#pragma once

#include <cstddef>
#include <string_view>

namespace wlm::text {

// How a write of all bytes ended.
struct WholeWrite {
  int error = 0;            // 0, or the errno of the failed write (wlm::kNothingWritten: a write took no byte)
  std::size_t written = 0;  // the bytes written before it failed
  bool taken_back = false;  // those bytes were cut out of the file again

  bool failed() const { return error != 0; }
};

// Writes all of `bytes` to `fd`, going on after a partial write and EINTR.
// A reader that has gone (EPIPE) is no failure: nobody is left to read the
// rest. When a write fails and `fd` is a regular file whose end the bytes
// began at, and which still ends right behind the bytes written (nothing
// else has added to it since), the file is cut back to where they began,
// so that a failure leaves no output cut short behind.
WholeWrite write_whole(int fd, std::string_view bytes);

}  // namespace wlm::text
