#include "records/io/input_unit.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "limits.hpp"
#include "records/failure/failure.hpp"
#include "records/io/output_unit.hpp"

namespace wlm {
namespace {

constexpr std::size_t kChunkSize = 1 << 18;
constexpr unsigned char kCtrlZ = 26;

// Whether fd has something to read (or its end) within wait_ms milliseconds.
bool readable_within(int fd, int wait_ms) {
  pollfd p{fd, POLLIN, 0};
  int n;
  while ((n = ::poll(&p, 1, wait_ms)) < 0 && errno == EINTR) {
  }
  return n != 0;
}

}  // namespace

InputUnit::InputUnit(int fd) : buffer_(kChunkSize + 2 * kInputBlockSize), fd_(fd) {}

void InputUnit::attach(int fd) {
  fd_ = fd;
  from_memory_ = false;
  memory_ = {};
  memory_read_ = 0;
  input_console_ = false;
  echo_ = nullptr;
  kept_.clear();
  next_ = released_ = filled_ = 0;
  end_of_data_ = lf_supplied_ = any_byte_ = at_record_end_ = console_ctrl_z_last_ = false;
  last_byte_was_lf_ = true;
  records_done_ = 0;
  console_line_length_ = 0;
  no_cr_before_ = 0;
  buffer_offset_ = 0;
}

void InputUnit::attach_memory(std::string_view bytes) {
  attach(-1);
  from_memory_ = true;
  memory_ = bytes;
}

void InputUnit::set_console(bool input_console, OutputUnit* echo) {
  input_console_ = input_console;
  echo_ = echo;
}

void InputUnit::end_of_input() const {
  fail_run(FailureCode::F6501, StatementKind::Read, "end of input in line " + std::to_string(records_done_ + 1));
}

// A block whose third-last byte is Ctrl-Z ends the input before any of its
// bytes is delivered.
void InputUnit::ctrl_z_block(std::size_t block_start, std::size_t block_size) const {
  const std::int64_t first = buffer_offset_ + static_cast<std::int64_t>(block_start) + 1;
  const auto size = static_cast<std::int64_t>(block_size);
  fail_run(FailureCode::F6501, StatementKind::Read,
           "end of input: Ctrl-Z at byte " + std::to_string(first + size - 3) + " closes the input block of bytes " +
               std::to_string(first) + "-" + std::to_string(first + size - 1) + ", needed for line " +
               std::to_string(records_done_ + 1));
}

// Moves unread bytes to the front so that a whole block fits behind them.
void InputUnit::make_room() {
  if (buffer_.size() - filled_ >= 2 * kInputBlockSize) return;
  const std::size_t keep = filled_ - next_;
  std::memmove(buffer_.data(), buffer_.data() + next_, keep);
  buffer_offset_ += static_cast<std::int64_t>(next_);
  released_ -= next_;
  no_cr_before_ = no_cr_before_ > next_ ? no_cr_before_ - next_ : 0;
  filled_ = keep;
  next_ = 0;
}

// One read of standard input into the free part of the buffer, of at most
// `most` bytes.
int InputUnit::read_chunk(std::size_t most) {
  make_room();
  for (;;) {
    const std::size_t room = std::min(buffer_.size() - filled_, most);
    const ssize_t n = from_memory_ ? static_cast<ssize_t>(read_memory(buffer_.data() + filled_, room))
                                   : ::read(fd_, buffer_.data() + filled_, room);
    if (n > 0) {
      filled_ += static_cast<std::size_t>(n);
      any_byte_ = true;
      last_byte_was_lf_ = buffer_[filled_ - 1] == '\n';
      return 0;
    }
    if (n == 0 || errno == EPIPE) {
      end_of_data_ = true;
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // a non-blocking standard input: wait until it has something to read
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    return errno;
  }
}

// A read of the bytes in memory: what is left of them, at most `most`.
std::size_t InputUnit::read_memory(unsigned char* dest, std::size_t most) {
  const std::size_t n = std::min(memory_.size() - memory_read_, most);
  if (n > 0) std::memcpy(dest, memory_.data() + memory_read_, n);
  memory_read_ += n;
  return n;
}

void InputUnit::read_some() {
  if (const int err = read_chunk(); err != 0) {
    fail_run(FailureCode::F6500, StatementKind::Read,
             "cannot read standard input in line " + std::to_string(records_done_ + 1) + ": " + std::strerror(err));
  }
}

// At the end of the data: the LF of a last line without one, once; else the end of input.
void InputUnit::supply_final_lf() {
  if (lf_supplied_ || !any_byte_ || last_byte_was_lf_) end_of_input();
  make_room();
  buffer_[filled_++] = '\n';
  released_ = filled_;
  lf_supplied_ = true;
}

// A typed line arrives with LF alone; it may hold 130 characters, and one
// that ends in Ctrl-Z ends the input.
void InputUnit::check_console_block(std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (buffer_[i] == '\n') {
      // The line may have come in more than one read (end of file typed inside it).
      if (console_ctrl_z_last_) end_of_input();
      console_line_length_ = 0;
      continue;
    }
    console_ctrl_z_last_ = buffer_[i] == kCtrlZ;
    if (++console_line_length_ > static_cast<std::size_t>(kConsoleLineLimit)) {
      fail_run(FailureCode::F6407, StatementKind::Read,
               "console line " + std::to_string(records_done_ + 1) + " longer than " +
                   std::to_string(kConsoleLineLimit) + " characters");
    }
  }
}

// Makes at least one more byte available behind `released_`.
void InputUnit::release_block() {
  if (input_console_) {
    if (filled_ == released_) {
      if (end_of_data_) return supply_final_lf();
      read_some();
      if (filled_ == released_) return supply_final_lf();
    }
    check_console_block(released_, filled_);
    released_ = filled_;
    return;
  }
  while (filled_ - released_ < static_cast<std::size_t>(kInputBlockSize) && !end_of_data_) read_some();
  const auto block = static_cast<std::size_t>(kInputBlockSize);
  const std::size_t size = filled_ - released_;
  if (size == 0) return supply_final_lf();
  if (size < block) {
    // the last block of the stream, shorter than the others
    if (size >= 3 && buffer_[released_ + size - 3] == kCtrlZ) ctrl_z_block(released_, size);
    released_ += size;
    return;
  }
  if (buffer_[released_ + block - 3] == kCtrlZ) ctrl_z_block(released_, block);
  // Release the whole blocks already read in one go, stopping in front of the
  // first one that fails the test: that one fails when it is needed.
  do {
    released_ += block;
  } while (filled_ - released_ >= block && buffer_[released_ + block - 3] != kCtrlZ);
}

// Passes over the rest of the current record and its LF.
void InputUnit::skip_to_next_record() {
  for (;;) {
    ensure_byte();
    const unsigned char* from = buffer_.data() + next_;
    const void* lf = std::memchr(from, '\n', released_ - next_);
    if (lf) {
      next_ += static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - from) + 1;
      return;
    }
    next_ = released_;
  }
}

void InputUnit::begin_read() {
  if (echo_ != nullptr) echo_->end_pending_line();
}

int InputUnit::next_input_char() {
  if (at_record_end_) return kEndOfRecord;
  ensure_byte();
  const unsigned char c = buffer_[next_];
  if (c == '\r' || c == '\n') {
    at_record_end_ = true;
    return kEndOfRecord;
  }
  ++next_;
  return c;
}

// Copies data bytes of the current record that have passed the block test,
// up to max, stopping at the record's end; at least one byte is made ready
// first, as reading one character would. Returns how many were copied; dest
// past that count may have been overwritten, up to max. A short ready record
// is copied as one piece of kCopyWindow bytes.
std::size_t InputUnit::take_ready(unsigned char* dest, std::size_t max) {
  ensure_byte();
  if (max >= kCopyWindow) {
    if (const std::size_t length = take_short_record(dest); length < kCopyWindow) return length;
  }
  const unsigned char* from = buffer_.data() + next_;
  const std::size_t span = std::min(released_ - next_, max);
  const void* lf = std::memchr(from, '\n', span);
  std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - from) : span;
  if (next_ + stop > no_cr_before_) {
    // Find the next CR once for everything released; most decks hold none.
    const std::size_t look_from = std::max(next_, no_cr_before_);
    const void* cr = std::memchr(buffer_.data() + look_from, '\r', released_ - look_from);
    no_cr_before_ = cr ? static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - buffer_.data()) : released_;
    if (next_ + stop > no_cr_before_) stop = no_cr_before_ - next_;
  }
  std::memcpy(dest, from, stop);
  next_ += stop;
  if (stop < span) at_record_end_ = true;
  return stop;
}

std::size_t InputUnit::take_input_chars(unsigned char* dest, std::size_t max) {
  std::size_t copied = 0;
  while (copied < max && !at_record_end_) copied += take_ready(dest + copied, max - copied);
  return copied;
}

std::size_t InputUnit::take_ready_input_chars(unsigned char* dest, std::size_t max) {
  if (max == 0 || at_record_end_) return 0;
  return take_ready(dest, max);
}

std::size_t InputUnit::read_whole_record(unsigned char* dest, std::size_t count) {
  begin_read();
  const std::size_t got = take_input_chars(dest, count);
  if (got < count) std::memset(dest + got, ' ', count - got);
  end_input_record();
  return got;
}

std::size_t InputUnit::unread_input(unsigned char* dest, std::size_t max) {
  const auto line_end_ready = [this, max] {
    const std::size_t ready = std::min(filled_ - next_, max);
    return ready == max || std::memchr(buffer_.data() + next_, '\n', ready) != nullptr;
  };
  // A read that fails ends the look here; the statement that needs the bytes
  // meets the failure itself.
  while (!line_end_ready() && !end_of_data_ && read_chunk() == 0) {
  }
  std::size_t size = std::min(filled_ - next_, max);
  if (const void* lf = std::memchr(buffer_.data() + next_, '\n', size)) {
    size = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - (buffer_.data() + next_)) + 1;
  }
  std::memcpy(dest, buffer_.data() + next_, size);
  return size;
}

InputUnit::UnreadPiece InputUnit::take_unread_input(unsigned char* dest, std::size_t max, int wait_ms) {
  UnreadPiece piece;
  if (filled_ == next_) {
    if (end_of_data_) return piece;
    if (wait_ms >= 0 && !from_memory_ && !readable_within(fd_, wait_ms)) {
      piece.waited_out = true;
      return piece;
    }
    if (read_chunk(wait_ms >= 0 ? max : SIZE_MAX) != 0) return piece;
  }
  piece.size = std::min(filled_ - next_, max);
  std::memcpy(dest, buffer_.data() + next_, piece.size);
  next_ += piece.size;
  released_ = std::max(released_, next_);
  no_cr_before_ = std::max(no_cr_before_, next_);
  return piece;
}

bool InputUnit::reads_regular_file() const {
  if (from_memory_) return true;
  struct stat st {};
  return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

void InputUnit::end_input_record() {
  if (next_ < released_ && buffer_[next_] == '\n') {
    ++next_;  // the common case: the record's data has been taken up to its LF
  } else {
    skip_to_next_record();
  }
  record_passed();
}

}  // namespace wlm
