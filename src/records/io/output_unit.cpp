#include "records/io/output_unit.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "records/failure/failure.hpp"

namespace wlm {
namespace {

void wait_writable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

// Writes what it can of the bytes; returns 0 when all went out, else the
// error that stopped it (-1 for a write that took no byte without one).
int write_fully(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    const int err = n == 0 ? -1 : errno;
    if (err == EINTR) continue;
    if (err != EAGAIN && err != EWOULDBLOCK) return err;
    wait_writable(fd);
  }
  return 0;
}

}  // namespace

void write_ignoring_errors(int fd, const char* data, std::size_t size) { write_fully(fd, data, size); }

void OutputUnit::attach(int fd) {
  fd_ = fd;
  pending_line_ = false;
  failing_ = false;
  records_written_ = 0;
}

void OutputUnit::write_bytes(const char* data, std::size_t size) {
  const int err = write_fully(fd_, data, size);
  if (err == 0 || failing_) return;
  const std::string where = " (report record " + std::to_string(records_written_ + 1) + ")";
  if (err == -1) {
    fail_run(FailureCode::F6422, StatementKind::Write, "standard output took no byte" + where);
  }
  if (err == ENOSPC || err == EDQUOT || err == EFBIG) {
    fail_run(FailureCode::F6422, StatementKind::Write,
             std::string("standard output is full: ") + std::strerror(err) + where);
  }
  if (err == EACCES || err == EPERM) {
    fail_run(FailureCode::F6421, StatementKind::Write,
             std::string("writing to standard output is refused: ") + std::strerror(err) + where);
  }
  // a closed pipe and every other failure are ignored; the run goes on
}

void OutputUnit::write_record(std::string_view record, bool keep_open) {
  const char control = record.empty() ? ' ' : record.front();
  bytes_.clear();
  switch (control) {
    case '+':
      bytes_ = "\r";
      break;
    case '0':
      bytes_ = pending_line_ ? "\r\n\r\n" : "\r\n";
      break;
    case '1':
      bytes_ = "\r\n\f\r \r";
      break;
    default:
      if (pending_line_) bytes_ = "\r\n";
      break;
  }
  if (!record.empty()) bytes_.append(record.substr(1));
  write_bytes(bytes_.data(), bytes_.size());
  ++records_written_;
  pending_line_ = !keep_open;
}

void OutputUnit::write_plain_line(std::string_view line) {
  write_bytes(line.data(), line.size());
  ++records_written_;
}

void OutputUnit::end_pending_line() {
  if (pending_line_) write_bytes("\r\n", 2);
}

void OutputUnit::write_stop_message() {
  static constexpr std::string_view kStop = "Stop - Program terminated.\r\n";
  write_bytes(kStop.data(), kStop.size());
}

}  // namespace wlm
