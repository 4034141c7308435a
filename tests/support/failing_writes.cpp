/*
 * Puts a write function in place of an output unit's own: it passes every call through to ::write
 * until call fail_at, then fails as the FailingWrites fields say. Along the way it records how
 * many calls were made, the byte count when each began and the bytes that went out. attach must
 * run before the first write, since failing_write reads unit.
 */
#include "support/failing_writes.hpp"

#include <unistd.h>

#include <cerrno>

namespace wlm::testing {
namespace {

ssize_t counted(FailingWrites& f, ssize_t n) {
  if (n > 0) f.bytes_out += static_cast<std::size_t>(n);
  return n;
}

ssize_t failing_write(void* context, int fd, const void* data, std::size_t size) {
  FailingWrites& f = *static_cast<FailingWrites*>(context);
  const std::size_t call = f.calls++;
  // Counts only the calls made while the unit's failing() is false.
  if (!f.unit->failing()) ++f.reportable_calls;
  f.call_starts.push_back(f.bytes_out);
  if (call < f.fail_at) return counted(f, ::write(fd, data, size));
  if (call == f.fail_at) {
    // partial is in 256ths of this call's size: with size 1000 and partial 64, part is 1000 * 64 /
    // 256 = 250 bytes. Moving fail_at on makes the following call the one that fails.
    const std::size_t part = size * f.partial / 256;
    if (part > 0) {
      // this call lets the part through; the next one gives the error
      ++f.fail_at;
      f.partial = 0;
      return counted(f, ::write(fd, data, part));
    }
  }
  // With once, EINTR or EAGAIN, only the call at fail_at fails; every later call goes through to
  // ::write.
  const bool once = f.once || f.error == EINTR || f.error == EAGAIN;
  if (once && call > f.fail_at) return counted(f, ::write(fd, data, size));
  // A 0 return leaves errno as it was.
  if (f.error == kNothingWritten) return 0;
  errno = f.error;
  return -1;
}

}  // namespace

void FailingWrites::attach(OutputUnit& out) {
  unit = &out;
  out.set_write_function(WriteFunction{failing_write, this});
}

}  // namespace wlm::testing
