// Start-up of the record layer and the two ways a run ends.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "records/failure.hpp"
#include "records/record_streams.hpp"
#include "records/stream_state.hpp"

namespace wlm {
namespace {

// The default exit handler; set_exit_handler falls back to it when handed a null handler.
[[noreturn]] void exit_process(int status) { std::exit(status); }

ExitHandler& exit_handler() {
  static ExitHandler handler = exit_process;
  return handler;
}

// A stream is a console when it is a character device or its kind cannot be told.
bool is_console(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return true;
  return S_ISCHR(st.st_mode);
}

[[noreturn]] void end_run(int status) {
  detail::StreamState& s = detail::stream_state();
  // Output line ends are written in front of records, so a record left open still needs its CR LF
  // before the process ends.
  if (s.pending_line) detail::write_report_bytes("\r\n", 2);
  exit_handler()(status);
  std::abort();  // an exit handler must not return
}

std::string_view kind_text(StatementKind kind) {
  switch (kind) {
    case StatementKind::Read: return ": READ(CON)";
    case StatementKind::Write: return ": WRITE(CON)";
    case StatementKind::Math: return ": MATH";
  }
  // Reached only for a value outside the three named kinds, which then reads as MATH.
  return ": MATH";
}

}  // namespace

void set_exit_handler(ExitHandler handler) { exit_handler() = handler ? handler : exit_process; }

void attach_standard_streams(int input_fd, int output_fd, int error_fd) {
  detail::StreamState& s = detail::stream_state();
  // Resetting the whole state first also clears pending_line, ending and the record count, so each
  // attached run starts fresh.
  s = detail::StreamState{};
  s.input_fd = input_fd;
  s.output_fd = output_fd;
  s.error_fd = error_fd;
  detail::reset_input_unit();
}

void start_record_layer() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  detail::StreamState& s = detail::stream_state();
  s.input_console = is_console(s.input_fd);
  // Console mode needs both streams to be consoles; the output descriptor is only tested when
  // input is one.
  s.console_mode = s.input_console && is_console(s.output_fd);
}

void stop_run() {
  detail::StreamState& s = detail::stream_state();
  if (s.pending_line) detail::write_report_bytes("\r\n", 2);
  static constexpr std::string_view kStop = "Stop - Program terminated.\r\n";
  detail::write_report_bytes(kStop.data(), kStop.size());
  end_run(0);
}

void stop_run_quietly() { end_run(0); }

void fail_run(FailureCode code, StatementKind kind, std::string_view message) {
  detail::StreamState& s = detail::stream_state();
  // Set before anything is written, so that write_report_bytes returns quietly on a failed write
  // in end_run instead of calling fail_run again.
  s.ending = true;
  std::string text = "\r\nrun-time error ";
  text += failure_code_text(code);
  text += kind_text(kind);
  text += "\r\n- ";
  text += message;
  text += "\r\n";
  // The error text goes to the error descriptor, not the report, and write errors there are
  // ignored.
  detail::write_ignoring_errors(s.error_fd, text.data(), text.size());
  end_run(1);
}

}  // namespace wlm
