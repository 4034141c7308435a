// The output unit: report records on standard output with carriage control.
//
// The first character of a record is not written; it selects what goes in
// front of the rest (line ends are written in front of records, not behind).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "records/failure.hpp"
#include "records/record_streams.hpp"
#include "records/stream_state.hpp"

namespace wlm {
namespace {

std::string& record_bytes() {
  static std::string bytes;
  return bytes;
}

long long& records_written() { return detail::stream_state().records_written; }

void wait_writable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

namespace detail {

StreamState& stream_state() {
  static StreamState state;
  return state;
}

void write_report_bytes(const char* data, std::size_t size) {
  StreamState& s = stream_state();
  while (size > 0) {
    ssize_t n = ::write(s.output_fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    int err = n == 0 ? 0 : errno;
    if (err == EINTR) continue;
    if (err == EAGAIN || err == EWOULDBLOCK) {
      wait_writable(s.output_fd);
      continue;
    }
    if (s.ending) return;
    std::string where = " (report record " + std::to_string(records_written() + 1) + ")";
    if (err == 0) {
      fail_run(FailureCode::F6422, StatementKind::Write,
               "standard output took no byte" + where);
    }
    if (err == ENOSPC || err == EDQUOT || err == EFBIG) {
      fail_run(FailureCode::F6422, StatementKind::Write,
               std::string("standard output is full: ") + std::strerror(err) + where);
    }
    if (err == EACCES || err == EPERM) {
      fail_run(FailureCode::F6421, StatementKind::Write,
               std::string("writing to standard output is refused: ") + std::strerror(err) + where);
    }
    return;  // a closed pipe and every other failure are ignored; the run goes on
  }
}

void write_ignoring_errors(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (errno != EINTR) wait_writable(fd);
    } else {
      return;
    }
  }
}

}  // namespace detail

void write_output_record(std::string_view record, bool keep_open) {
  detail::StreamState& s = detail::stream_state();
  char control = record.empty() ? ' ' : record.front();
  std::string& bytes = record_bytes();
  bytes.clear();
  switch (control) {
    case '+':
      bytes = "\r";
      break;
    case '0':
      bytes = s.pending_line ? "\r\n\r\n" : "\r\n";
      break;
    case '1':
      bytes = "\r\n\f\r \r";
      break;
    default:
      if (s.pending_line) bytes = "\r\n";
      break;
  }
  if (!record.empty()) bytes.append(record.substr(1));
  detail::write_report_bytes(bytes.data(), bytes.size());
  ++records_written();
  s.pending_line = !keep_open;
}

std::int64_t output_record_count() { return records_written(); }

}  // namespace wlm
