// The record layer on the standard streams: input records from standard
// input, output records to standard output. Nothing else touches a file
// descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wlm {

inline constexpr int kEndOfRecord = -1;

// Decides console mode, ignores SIGPIPE and SIGXFSZ. Called once before the
// first statement; attach_standard_streams may come before it.
void start_record_layer();

// Connects the units to other descriptors (tests and the in-process fuzzer);
// resets all stream state. The defaults are 0, 1 and 2.
void attach_standard_streams(int input_fd, int output_fd, int error_fd);

// Ends the process with a status. Replaceable so that an in-process harness
// can end one run without ending the process; the handler must not return.
using ExitHandler = void (*)(int status);
void set_exit_handler(ExitHandler handler);

// Input unit.
void begin_read();
int next_input_char();                 // a data byte 0..255, or kEndOfRecord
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
std::size_t read_record_columns(unsigned char* dest, std::size_t count);
std::int64_t input_record_number();    // 1-based number of the current record
// The raw bytes of standard input that no statement has taken yet, for a
// reading of the deck beside the run: copies them into dest up to and
// including the first LF, at most max, reading more input while needed. No
// record rule, block test or failure applies (a read that fails ends the
// copy early). With take the bytes are passed over and no statement reads
// them; without it the next statement reads them as it would have.
std::size_t unread_input(unsigned char* dest, std::size_t max, bool take);

// Output unit.
void write_output_record(std::string_view record, bool keep_open = false);
std::int64_t output_record_count();    // records written so far

}  // namespace wlm
