#include "records/io/output_unit.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "records/failure/failure.hpp"

namespace wlm {
namespace {

void wait_writable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

ssize_t call_write(void*, int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

// Writes what it can of the bytes: a partial write goes on with the rest,
// EINTR and EAGAIN are retried.
WriteOutcome write_fully(WriteFunction write, int fd, const char* data, std::size_t size) {
  WriteOutcome outcome;
  while (outcome.written < size) {
    const ssize_t n = write.write(write.context, fd, data + outcome.written, size - outcome.written);
    if (n > 0) {
      outcome.written += static_cast<std::size_t>(n);
      continue;
    }
    const int err = n == 0 ? kNothingWritten : errno;
    if (err == EINTR) continue;
    if (err != EAGAIN && err != EWOULDBLOCK) {
      outcome.error = err;
      return outcome;
    }
    wait_writable(fd);
  }
  return outcome;
}

}  // namespace

WriteFunction system_write() { return WriteFunction{call_write, nullptr}; }

WriteOutcome write_fully(int fd, std::string_view bytes) {
  return write_fully(system_write(), fd, bytes.data(), bytes.size());
}

void write_ignoring_errors(int fd, const char* data, std::size_t size) {
  write_fully(system_write(), fd, data, size);
}

std::string write_all_or_reason(int fd, std::string_view text) {
  const int error = write_fully(system_write(), fd, text.data(), text.size()).error;
  if (error == 0) return "";
  if (error == kNothingWritten) return "no byte was taken";
  return std::strerror(error);
}

void OutputUnit::attach(int fd) {
  fd_ = fd;
  memory_ = nullptr;
  write_ = system_write();
  pending_line_ = false;
  failing_ = false;
  records_written_ = 0;
}

void OutputUnit::attach_memory(std::string& sink) {
  attach(-1);
  memory_ = &sink;
}

// A string grows whole or not at all, so the sink holds whole records only.
void OutputUnit::append_to_memory(const char* data, std::size_t size) {
  if (!failing_) {
    memory_->append(data, size);
    return;
  }
  try {
    memory_->append(data, size);
  } catch (const std::bad_alloc&) {
    // Nothing is reported once the run is failing.
  }
}

// A write cut short in a regular file is taken out of it again, so that the
// report holds whole lines only: when the file ends right behind the bytes
// that went out (the write began at its end, and nothing has grown it
// since), it is truncated to where the write began, and the offset moved
// back there unless the file is in append mode. Any other file stays as it is.
void OutputUnit::cut_back(std::size_t written) {
  if (written == 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0 || st.st_size != end || static_cast<std::size_t>(end) < written) return;
  const off_t start = end - static_cast<off_t>(written);
  if (::ftruncate(fd_, start) != 0) return;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0 && (flags & O_APPEND) == 0) ::lseek(fd_, start, SEEK_SET);
}

void OutputUnit::fail_write(int error, Piece piece) const {
  std::string where;
  switch (piece) {
    case Piece::Record: where = " (report record " + std::to_string(records_written_ + 1) + ")"; break;
    case Piece::LineEnd: where = " (the line end of report record " + std::to_string(records_written_) + ")"; break;
    case Piece::StopMessage: where = " (the stop message)"; break;
  }
  if (error == kNothingWritten) {
    fail_run(FailureCode::F6422, StatementKind::Write, "standard output took no byte" + where);
  }
  // strerror gives the C locale's text: the program never sets a locale.
  const std::string system_text = std::strerror(error);
  if (error == EACCES || error == EPERM) {
    fail_run(FailureCode::F6421, StatementKind::Write, "writing to standard output is refused: " + system_text + where);
  }
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
    fail_run(FailureCode::F6422, StatementKind::Write, "standard output is full: " + system_text + where);
  }
  fail_run(FailureCode::F6422, StatementKind::Write, "cannot write standard output: " + system_text + where);
}

void OutputUnit::write_bytes(const char* data, std::size_t size, Piece piece) {
  if (memory_ != nullptr) return append_to_memory(data, size);
  const WriteOutcome outcome = write_fully(write_, fd_, data, size);
  if (outcome.error == 0) return;
  // A reader that has gone (a closed pipe) ends nothing: the run goes on.
  if (outcome.error == EPIPE) return;
  cut_back(outcome.written);
  if (!failing_) fail_write(outcome.error, piece);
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
  write_bytes(bytes_.data(), bytes_.size(), Piece::Record);
  ++records_written_;
  pending_line_ = !keep_open;
}

void OutputUnit::write_plain_lines(std::string_view lines, std::int64_t count) {
  write_bytes(lines.data(), lines.size(), Piece::Record);
  records_written_ += count;
}

void OutputUnit::end_pending_line() {
  if (pending_line_) write_bytes("\r\n", 2, Piece::LineEnd);
}

void OutputUnit::write_stop_message() {
  static constexpr std::string_view kStop = "Stop - Program terminated.\r\n";
  write_bytes(kStop.data(), kStop.size(), Piece::StopMessage);
}

}  // namespace wlm
