// The input unit: standard input as a sequence of records ended by LF.
//
// Bytes are read in large chunks, but a byte is handed out only after the
// 132-byte block that holds it has passed the Ctrl-Z test (third-last byte of
// the block). Blocks are the consecutive 132-byte pieces of the stream; a
// console delivers one typed line per read instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "records/io/output_unit.hpp"

namespace wlm {


inline constexpr int kEndOfRecord = -1;

class InputUnit {
 public:
  explicit InputUnit(int fd = 0);

  // Connects the unit to another descriptor and forgets everything read;
  // the buffer is kept as it is, without a new allocation.
  void attach(int fd);
  // Reads the bytes instead, which must outlive the run, as a regular file
  // would be read: no descriptor and no system call is used.
  void attach_memory(std::string_view bytes);
  bool reads_memory() const { return from_memory_; }
  int fd() const { return fd_; }

  // Console rules: a typed line may hold 130 characters, and one ending in
  // Ctrl-Z ends the input. With an echo unit (both standard streams are
  // consoles) an input statement first ends that unit's open line, and the
  // end of a record counts as the end of its line.
  void set_console(bool input_console, OutputUnit* echo);

  // One input statement: begin_read, the characters, end_input_record.
  void begin_read();
  int next_input_char();  // a data byte 0..255, or kEndOfRecord
  void end_input_record();
  // Copies data bytes of the current record into dest until the record's data
  // end or max bytes have been copied; returns how many were copied. Bytes of
  // dest past that count may be overwritten (never past max).
  std::size_t take_input_chars(unsigned char* dest, std::size_t max);
  // The same, but only bytes that are ready: after the first byte, which it
  // makes ready as reading one character would, it reads no more input, so
  // that no failure of a later block can come before the caller has judged
  // what it took. May stop before the record's end.
  std::size_t take_ready_input_chars(unsigned char* dest, std::size_t max);
  // One whole input statement that reads the current record's data into
  // dest[0..count), blanks after its end: begin_read, the characters, the
  // blanks, end_input_record. Returns how many data bytes were read.
  std::size_t read_record_columns(unsigned char* dest, std::size_t count) {
    if (echo_ == nullptr && !at_record_end_ && count >= kCopyWindow) {
      // A short record ready in the buffer: copied, blanked and passed at once.
      if (const std::size_t length = take_short_record(dest); length < kCopyWindow) {
        std::memset(dest + length, ' ', count - length);
        ++next_;  // its LF
        record_passed();
        return length;
      }
    }
    return read_whole_record(dest, count);
  }
  std::int64_t input_record_number() const { return records_done_ + 1; }  // 1-based
  bool is_console() const { return input_console_; }

  // The raw bytes of standard input that no statement has taken yet, for a
  // reading of the deck beside the run: copies them into dest up to and
  // including the first LF, at most max, reading more input while needed, and
  // leaves them for the next statement, which reads them as it would have. No
  // record rule, block test or failure applies (a read that fails ends the
  // copy early).
  std::size_t unread_input(unsigned char* dest, std::size_t max);

  // What take_unread_input found.
  struct UnreadPiece {
    std::size_t size = 0;     // bytes copied
    bool waited_out = false;  // nothing came within the wait
  };
  // Takes the raw bytes after all that statements have taken, passing over
  // them so that no statement reads them: copies those already read, at most
  // max; when none are, reads once more and copies from what came. With
  // wait_ms at 0 or more that read waits at most wait_ms milliseconds and
  // takes at most max bytes; with a negative wait_ms it waits as long as it
  // takes and fills the buffer. No record rule, block test or failure
  // applies. An empty piece ends the input: its end, a read that failed, or
  // the wait run out.
  UnreadPiece take_unread_input(unsigned char* dest, std::size_t max, int wait_ms);

  // Whether standard input is a regular file (which no read waits on), or
  // bytes in memory.
  bool reads_regular_file() const;

  // The current record's characters as a statement took them, so that a move
  // to the left can read them again; kept here so that it keeps its capacity.
  std::string& kept_characters() { return kept_; }

 private:
  // A record that ends within this many ready bytes is copied as one piece
  // of this size, which needs no branch on its length.
  static constexpr std::size_t kCopyWindow = 64;

  // The data length of the current record when it is short and ready: its
  // LF lies within the next kCopyWindow bytes that have passed the block
  // test, and no CR stands before it. kCopyWindow when it is not.
  std::size_t short_record_length() const {
    if (released_ - next_ < kCopyWindow) return kCopyWindow;
    const unsigned char* from = buffer_.data() + next_;
    const void* lf = std::memchr(from, '\n', kCopyWindow);
    if (lf == nullptr) return kCopyWindow;
    const auto length = static_cast<std::size_t>(static_cast<const unsigned char*>(lf) - from);
    return next_ + length <= no_cr_before_ ? length : kCopyWindow;
  }
  // A short ready record copied as one piece of kCopyWindow bytes into dest
  // (which must hold that many), taken up to its end; its length, or
  // kCopyWindow, with nothing taken, when the record is not short and ready.
  std::size_t take_short_record(unsigned char* dest) {
    const std::size_t length = short_record_length();
    if (length == kCopyWindow) return kCopyWindow;
    std::memcpy(dest, buffer_.data() + next_, kCopyWindow);
    next_ += length;
    at_record_end_ = true;
    return length;
  }
  // The bookkeeping after a record's LF has been passed.
  void record_passed() {
    at_record_end_ = false;
    ++records_done_;
    if (echo_ != nullptr) echo_->line_ended_by_console();
  }
  std::size_t read_whole_record(unsigned char* dest, std::size_t count);

  [[noreturn]] void end_of_input() const;
  [[noreturn]] void ctrl_z_block(std::size_t block_start, std::size_t block_size) const;
  void make_room();
  int read_chunk(std::size_t most = SIZE_MAX);  // 0, or the error number of a read that failed
  std::size_t read_memory(unsigned char* dest, std::size_t most);
  void read_some();
  void supply_final_lf();
  void check_console_block(std::size_t from, std::size_t to);
  void release_block();
  bool ensure_byte() {
    if (next_ < released_) return true;
    release_block();
    return next_ < released_;
  }
  void skip_to_next_record();
  std::size_t take_ready(unsigned char* dest, std::size_t max);

  std::vector<unsigned char> buffer_;
  std::string kept_;
  int fd_;
  // The bytes read instead of a descriptor, and how many of them are read.
  bool from_memory_ = false;
  std::string_view memory_;
  std::size_t memory_read_ = 0;
  bool input_console_ = false;
  OutputUnit* echo_ = nullptr;

  std::size_t next_ = 0;          // index of the next byte to look at
  std::size_t released_ = 0;      // bytes before this index have passed the block test
  std::size_t filled_ = 0;        // bytes before this index hold data read
  bool end_of_data_ = false;      // a read returned no byte
  bool lf_supplied_ = false;      // the missing LF of a last line has been supplied
  bool last_byte_was_lf_ = true;  // nothing read yet counts as "no line open"
  bool any_byte_ = false;
  bool at_record_end_ = false;    // the next byte is the CR or LF that ends the data
  std::int64_t records_done_ = 0;
  std::size_t console_line_length_ = 0;
  bool console_ctrl_z_last_ = false;  // the typed line so far ends with a Ctrl-Z
  std::size_t no_cr_before_ = 0;      // no byte before this index is a CR (as far as released)
  std::int64_t buffer_offset_ = 0;    // stream offset of buffer_[0]
};

}  // namespace wlm
