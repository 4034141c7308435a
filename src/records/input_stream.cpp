// The input unit: standard input as a sequence of records ended by LF.
//
// Bytes are read in large chunks, but a byte is handed out only after the
// 132-byte block that holds it has passed the Ctrl-Z test (third-last byte of
// the block). Blocks are the consecutive 132-byte pieces of the stream; a
// console delivers one typed line per read instead.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "limits.hpp"
#include "records/failure.hpp"
#include "records/record_streams.hpp"
#include "records/stream_state.hpp"

namespace wlm {
namespace {

constexpr std::size_t kChunkSize = 1 << 18;
// A record that ends within this many ready bytes is copied as one piece of
// this size, which needs no branch on its length.
constexpr std::size_t kCopyWindow = 64;
constexpr unsigned char kCtrlZ = 26;

struct InputUnit {
  std::vector<unsigned char> buffer = std::vector<unsigned char>(kChunkSize + 2 * kInputBlockSize);
  std::size_t next = 0;         // index of the next byte to look at
  std::size_t released = 0;     // bytes before this index have passed the block test
  std::size_t filled = 0;       // bytes before this index hold data read
  bool end_of_data = false;     // a read returned no byte
  bool lf_supplied = false;     // the missing LF of a last line has been supplied
  bool last_byte_was_lf = true; // nothing read yet counts as "no line open"
  bool any_byte = false;
  bool at_record_end = false;   // the next byte is the CR or LF that ends the data
  std::int64_t records_done = 0;
  std::size_t console_line_length = 0;
  bool console_ctrl_z_last = false;  // the typed line so far ends with a Ctrl-Z
  std::size_t no_cr_before = 0;    // no byte before this index is a CR (as far as released)
  std::int64_t buffer_offset = 0;  // stream offset of buffer[0]
};

// One object at namespace scope rather than a function-local static: the
// accessor then inlines, and it runs several times per record.
InputUnit input_unit;

inline InputUnit& unit() { return input_unit; }

[[noreturn]] void end_of_input() {
  fail_run(FailureCode::F6501, StatementKind::Read,
           "end of input in line " + std::to_string(unit().records_done + 1));
}

// A block whose third-last byte is Ctrl-Z ends the input before any of its
// bytes is delivered.
[[noreturn]] void ctrl_z_block(std::size_t block_start, std::size_t block_size) {
  const InputUnit& u = unit();
  std::int64_t first = u.buffer_offset + static_cast<std::int64_t>(block_start) + 1;
  fail_run(FailureCode::F6501, StatementKind::Read,
           "end of input: Ctrl-Z at byte " + std::to_string(first + static_cast<std::int64_t>(block_size) - 3) +
               " closes the input block of bytes " + std::to_string(first) + "-" +
               std::to_string(first + static_cast<std::int64_t>(block_size) - 1) + ", needed for line " +
               std::to_string(u.records_done + 1));
}

// Moves unread bytes to the front so that a whole block fits behind them.
void make_room(InputUnit& u) {
  if (u.buffer.size() - u.filled >= 2 * kInputBlockSize) return;
  std::size_t keep = u.filled - u.next;
  std::memmove(u.buffer.data(), u.buffer.data() + u.next, keep);
  u.buffer_offset += static_cast<std::int64_t>(u.next);
  u.released -= u.next;
  u.no_cr_before = u.no_cr_before > u.next ? u.no_cr_before - u.next : 0;
  u.filled = keep;
  u.next = 0;
}

// One read of standard input into the free part of the buffer. Returns 0,
// or the error number of a read that failed (the unit is then unchanged).
int read_chunk(InputUnit& u) {
  make_room(u);
  for (;;) {
    ssize_t n = ::read(detail::stream_state().input_fd, u.buffer.data() + u.filled,
                       u.buffer.size() - u.filled);
    if (n > 0) {
      u.filled += static_cast<std::size_t>(n);
      u.any_byte = true;
      u.last_byte_was_lf = u.buffer[u.filled - 1] == '\n';
      return 0;
    }
    if (n == 0 || errno == EPIPE) {
      u.end_of_data = true;
      return 0;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // a non-blocking standard input: wait until it has something to read
      pollfd p{detail::stream_state().input_fd, POLLIN, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    return errno;
  }
}

void read_some(InputUnit& u) {
  if (const int err = read_chunk(u); err != 0) {
    fail_run(FailureCode::F6500, StatementKind::Read,
             "cannot read standard input in line " + std::to_string(u.records_done + 1) + ": " +
                 std::strerror(err));
  }
}

// At the end of the data: the LF of a last line without one, once; else the end of input.
void supply_final_lf(InputUnit& u) {
  if (u.lf_supplied || !u.any_byte || u.last_byte_was_lf) end_of_input();
  make_room(u);
  u.buffer[u.filled++] = '\n';
  u.released = u.filled;
  u.lf_supplied = true;
}

// A typed line arrives with LF alone; it may hold 130 characters, and one
// that ends in Ctrl-Z ends the input.
void check_console_block(InputUnit& u, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (u.buffer[i] == '\n') {
      // The line may have come in more than one read (end of file typed inside it).
      if (u.console_ctrl_z_last) end_of_input();
      u.console_line_length = 0;
      continue;
    }
    u.console_ctrl_z_last = u.buffer[i] == kCtrlZ;
    if (++u.console_line_length > static_cast<std::size_t>(kConsoleLineLimit)) {
      fail_run(FailureCode::F6407, StatementKind::Read,
               "console line " + std::to_string(u.records_done + 1) + " longer than " +
                   std::to_string(kConsoleLineLimit) + " characters");
    }
  }
}

// Makes at least one more byte available behind `released`.
void release_block(InputUnit& u) {
  if (detail::stream_state().input_console) {
    if (u.filled == u.released) {
      if (u.end_of_data) return supply_final_lf(u);
      read_some(u);
      if (u.filled == u.released) return supply_final_lf(u);
    }
    check_console_block(u, u.released, u.filled);
    u.released = u.filled;
    return;
  }
  while (u.filled - u.released < static_cast<std::size_t>(kInputBlockSize) && !u.end_of_data) {
    read_some(u);
  }
  const auto block = static_cast<std::size_t>(kInputBlockSize);
  std::size_t size = u.filled - u.released;
  if (size == 0) return supply_final_lf(u);
  if (size < block) {
    // the last block of the stream, shorter than the others
    if (size >= 3 && u.buffer[u.released + size - 3] == kCtrlZ) ctrl_z_block(u.released, size);
    u.released += size;
    return;
  }
  if (u.buffer[u.released + block - 3] == kCtrlZ) ctrl_z_block(u.released, block);
  // Release the whole blocks already read in one go, stopping in front of the
  // first one that fails the test: that one fails when it is needed.
  do {
    u.released += block;
  } while (u.filled - u.released >= block && u.buffer[u.released + block - 3] != kCtrlZ);
}

inline bool ensure_byte(InputUnit& u) {
  if (u.next < u.released) return true;
  release_block(u);
  return u.next < u.released;
}

// Passes over the rest of the current record and its LF.
void skip_to_next_record(InputUnit& u) {
  for (;;) {
    ensure_byte(u);
    const unsigned char* from = u.buffer.data() + u.next;
    std::size_t span = u.released - u.next;
    const void* lf = std::memchr(from, '\n', span);
    if (lf) {
      u.next += static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - from) + 1;
      return;
    }
    u.next = u.released;
  }
}

}  // namespace

namespace detail {
void reset_input_unit() { unit() = InputUnit{}; }
}  // namespace detail

void begin_read() {
  auto& s = detail::stream_state();
  if (s.console_mode && s.pending_line) detail::write_report_bytes("\r\n", 2);
}

int next_input_char() {
  InputUnit& u = unit();
  if (u.at_record_end) return kEndOfRecord;
  ensure_byte(u);
  unsigned char c = u.buffer[u.next];
  if (c == '\r' || c == '\n') {
    u.at_record_end = true;
    return kEndOfRecord;
  }
  ++u.next;
  return c;
}

namespace {

// The data length of the current record when it is short and ready: its LF
// lies within the next kCopyWindow bytes that have passed the block test, and
// no CR stands before it. kCopyWindow when it is not.
std::size_t short_record_length(const InputUnit& u) {
  if (u.released - u.next < kCopyWindow) return kCopyWindow;
  const unsigned char* from = u.buffer.data() + u.next;
  const void* lf = std::memchr(from, '\n', kCopyWindow);
  if (lf == nullptr) return kCopyWindow;
  const auto length = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - from);
  return u.next + length <= u.no_cr_before ? length : kCopyWindow;
}

// Copies data bytes of the current record that have passed the block test,
// up to max, stopping at the record's end; at least one byte is made ready
// first, as reading one character would. Returns how many were copied; dest
// past that count may have been overwritten, up to max.
std::size_t take_ready_chars(InputUnit& u, unsigned char* dest, std::size_t max) {
  ensure_byte(u);
  const unsigned char* from = u.buffer.data() + u.next;
  std::size_t span = u.released - u.next;
  if (max >= kCopyWindow) {
    if (const std::size_t length = short_record_length(u); length < kCopyWindow) {
      std::memcpy(dest, from, kCopyWindow);
      u.next += length;
      u.at_record_end = true;
      return length;
    }
  }
  if (span > max) span = max;
  const void* lf = std::memchr(from, '\n', span);
  std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - from) : span;
  if (u.next + stop > u.no_cr_before) {
    // Find the next CR once for everything released; most decks hold none.
    std::size_t look_from = std::max(u.next, u.no_cr_before);
    const void* cr = std::memchr(u.buffer.data() + look_from, '\r', u.released - look_from);
    u.no_cr_before = cr ? static_cast<std::size_t>(static_cast<const unsigned char*>(cr) - u.buffer.data())
                        : u.released;
    if (u.next + stop > u.no_cr_before) stop = u.no_cr_before - u.next;
  }
  std::memcpy(dest, from, stop);
  u.next += stop;
  if (stop < span) u.at_record_end = true;
  return stop;
}

}  // namespace

std::size_t take_input_chars(unsigned char* dest, std::size_t max) {
  InputUnit& u = unit();
  std::size_t copied = 0;
  while (copied < max && !u.at_record_end) copied += take_ready_chars(u, dest + copied, max - copied);
  return copied;
}

std::size_t read_record_columns(unsigned char* dest, std::size_t count) {
  InputUnit& u = unit();
  if (!detail::stream_state().console_mode && !u.at_record_end && count >= kCopyWindow) {
    // A short record ready in the buffer: copied, blanked and passed at once.
    if (const std::size_t length = short_record_length(u); length < kCopyWindow) {
      std::memcpy(dest, u.buffer.data() + u.next, kCopyWindow);
      std::memset(dest + length, ' ', count - length);
      u.next += length + 1;
      ++u.records_done;
      return length;
    }
  }
  begin_read();
  const std::size_t got = take_input_chars(dest, count);
  if (got < count) std::memset(dest + got, ' ', count - got);
  end_input_record();
  return got;
}

std::size_t take_ready_input_chars(unsigned char* dest, std::size_t max) {
  InputUnit& u = unit();
  if (max == 0 || u.at_record_end) return 0;
  return take_ready_chars(u, dest, max);
}

void end_input_record() {
  InputUnit& u = unit();
  if (u.next < u.released && u.buffer[u.next] == '\n') {
    ++u.next;  // the common case: the record's data has been taken up to its LF
  } else {
    skip_to_next_record(u);
  }
  u.at_record_end = false;
  ++u.records_done;
  auto& s = detail::stream_state();
  if (s.console_mode) s.pending_line = false;
}

std::int64_t input_record_number() { return unit().records_done + 1; }

std::size_t unread_input(unsigned char* dest, std::size_t max, bool take) {
  InputUnit& u = unit();
  const auto line_end_ready = [&u, max] {
    const std::size_t ready = std::min(u.filled - u.next, max);
    return ready == max || std::memchr(u.buffer.data() + u.next, '\n', ready) != nullptr;
  };
  // A read that fails ends the look here; the statement that needs the bytes
  // meets the failure itself.
  while (!line_end_ready() && !u.end_of_data && read_chunk(u) == 0) {
  }
  std::size_t size = std::min(u.filled - u.next, max);
  if (const void* lf = std::memchr(u.buffer.data() + u.next, '\n', size)) {
    size = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - (u.buffer.data() + u.next)) + 1;
  }
  std::memcpy(dest, u.buffer.data() + u.next, size);
  if (take) {
    u.next += size;
    u.released = std::max(u.released, u.next);
    u.no_cr_before = std::max(u.no_cr_before, u.next);
  }
  return size;
}

}  // namespace wlm
