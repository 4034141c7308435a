#include "records/io/record_units.hpp"

#include <signal.h>
#include <sys/stat.h>

#include <string>

namespace wlm {
namespace {

// A stream is a console when it is a character device or its kind cannot be told.
bool is_console(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return true;
  return S_ISCHR(st.st_mode);
}

std::string_view kind_text(StatementKind kind) {
  switch (kind) {
    case StatementKind::Read: return ": READ(CON)";
    case StatementKind::Write: return ": WRITE(CON)";
    case StatementKind::Math: return ": MATH";
  }
  return ": MATH";
}

}  // namespace

void RecordUnits::attach(int input_fd, int output_fd, int error) {
  input.attach(input_fd);
  output.attach(output_fd);
  error_fd = error;
}

void RecordUnits::start() {
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  const bool input_console = is_console(input.fd());
  input.set_console(input_console, input_console && is_console(output.fd()) ? &output : nullptr);
}

int RecordUnits::end_stopped_run(bool stop_message) {
  output.end_pending_line();
  if (!stop_message) return 0;
  output.write_stop_message();
  // The stop message does not close the line of the last record.
  output.end_pending_line();
  return 0;
}

int RecordUnits::end_failed_run(const RunFailure& failure) {
  output.begin_failing();
  std::string text = "\r\nrun-time error ";
  text += failure_code_text(failure.code);
  text += kind_text(failure.kind);
  text += "\r\n- ";
  text += failure.message;
  text += "\r\n";
  write_ignoring_errors(error_fd, text.data(), text.size());
  output.end_pending_line();
  return 1;
}

}  // namespace wlm
