// The output unit: report records on standard output with carriage control,
// or plain lines (the table for tools, the findings of the check).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace wlm {

// How the output unit hands bytes to the system: ::write, unless a test has
// put something else in its place (a descriptor that fails on demand).
struct WriteFunction {
  ssize_t (*write)(void* context, int fd, const void* data, std::size_t size);
  void* context = nullptr;
};

// The system's write.
WriteFunction system_write();

class OutputUnit {
 public:
  explicit OutputUnit(int fd = 1) : fd_(fd) {}

  // Connects the unit to another descriptor; it forgets what it wrote and
  // writes through the system's write again.
  void attach(int fd);
  // Appends to `sink` instead, which must outlive the run: no descriptor and
  // no system call is used. Memory that runs out while the run goes on
  // fails the run as anywhere else; once it is failing, what does not fit
  // is left out.
  void attach_memory(std::string& sink);
  int fd() const { return fd_; }
  // Writes through `write` from now on (tests only).
  void set_write_function(WriteFunction write) { write_ = write; }

  // Writes one record. Its first character is not written: it selects what
  // goes in front of the rest ('+' a CR, '0' an empty line, '1' a form feed,
  // anything else a line end when the line before is open). With keep_open
  // the record's own line stays open for a following '+' record.
  void write_record(std::string_view record, bool keep_open);
  std::int64_t records_written() const { return records_written_; }
  // Writes one line of plain text as it stands, its line end included, as
  // one record without carriage control (the table for tools).
  void write_plain_line(std::string_view line) { write_plain_lines(line, 1); }
  // Writes `count` such lines at once, as many records; a failure names the
  // first of them.
  void write_plain_lines(std::string_view lines, std::int64_t count);

  // A console has ended the line: the typed line's LF follows it on the screen.
  void line_ended_by_console() { pending_line_ = false; }
  // A CR LF when the line of the last record is still open.
  void end_pending_line();
  void write_stop_message();
  // The run is failing: from now on a failing write is not reported again.
  void begin_failing() { failing_ = true; }
  bool failing() const { return failing_; }

  // The record a statement builds; kept here so that it keeps its capacity.
  std::string& record_under_construction() { return record_; }

 private:
  // What a write puts out, for the diagnostic.
  enum class Piece { Record, LineEnd, StopMessage };
  // Writes all bytes, mapping write failures to the run's failure codes.
  void write_bytes(const char* data, std::size_t size, Piece piece);
  void append_to_memory(const char* data, std::size_t size);
  [[noreturn]] void fail_write(int error, Piece piece) const;
  void cut_back(std::size_t written);

  std::string record_;
  std::string bytes_;
  WriteFunction write_ = system_write();
  int fd_;
  std::string* memory_ = nullptr;  // the sink in memory, or none
  bool pending_line_ = false;
  bool failing_ = false;
  std::int64_t records_written_ = 0;
};

inline void write_output_record(OutputUnit& out, std::string_view record, bool keep_open = false) {
  out.write_record(record, keep_open);
}

// A write that took no byte and reported no error.
constexpr int kNothingWritten = -1;

struct WriteOutcome {
  int error = 0;            // 0 when all went out, kNothingWritten, or the errno that stopped it
  std::size_t written = 0;  // bytes that went out
};

// Writes all bytes to a descriptor as far as it takes them: a partial write
// goes on with the rest, EINTR is retried, EAGAIN waits until it takes more.
// The companion programs write their whole output with it.
WriteOutcome write_fully(int fd, std::string_view bytes);

// Writes all bytes to a descriptor, ignoring every failure (diagnostics).
void write_ignoring_errors(int fd, const char* data, std::size_t size);

// Writes all bytes to a descriptor (--help); "" when they went out, else
// the system's text for what stopped them.
std::string write_all_or_reason(int fd, std::string_view text);

}  // namespace wlm
