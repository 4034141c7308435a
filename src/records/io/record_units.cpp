#include "records/io/record_units.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>

#include <array>
#include <charconv>
#include <string>

namespace wlm {
namespace {

// A stream is a console when it is a character device or its kind cannot be told.
bool is_console(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return true;
  return S_ISCHR(st.st_mode);
}

// A statement kind's name, and how the diagnostic's frame writes it.
struct KindWords {
  std::string_view name;
  std::string_view frame;
};

constexpr KindWords kind_words(StatementKind kind) {
  switch (kind) {
    case StatementKind::Read: return {"READ", ": READ(CON)"};
    case StatementKind::Write: return {"WRITE", ": WRITE(CON)"};
    case StatementKind::Math: return {"MATH", ": MATH"};
    case StatementKind::Memory: return {"MEMORY", ": MEMORY"};
  }
  return {"MATH", ": MATH"};
}

// The diagnostic of a failure, piece by piece.
std::array<std::string_view, 6> diagnostic_pieces(FailureCode code, StatementKind kind, std::string_view message) {
  return {"\r\nrun-time error ", failure_code_text(code), kind_words(kind).frame, "\r\n- ", message, "\r\n"};
}

}  // namespace

void RecordUnits::attach(int input_fd, int output_fd, int error) {
  input.attach(input_fd);
  output.attach(output_fd);
  error_fd = error;
  error_memory = nullptr;
  failure.ended = false;
}

void RecordUnits::attach_memory(std::string_view bytes, std::string& out, std::string& error) {
  attach(-1, -1, -1);
  input.attach_memory(bytes);
  output.attach_memory(out);
  error_memory = &error;
}

void RecordUnits::start() {
  if (input.reads_memory()) return;  // no stream to ask, no console
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  const bool input_console = is_console(input.fd());
  input.set_console(input_console, input_console && is_console(output.fd()) ? &output : nullptr);
}

int stop_run(OutputUnit& out) {
  out.end_pending_line();
  out.write_stop_message();
  // The stop message does not close the line of the last record.
  out.end_pending_line();
  return 0;
}

int RecordUnits::end_failed_run(const RunFailure& failure) {
  return end_failed_run(failure.code, failure.kind, failure.message);
}

int RecordUnits::end_failed_run(FailureCode code, StatementKind kind, std::string_view message) {
  output.begin_failing();
  write_error(code, kind, message);
  output.end_pending_line();
  failure.ended = true;
  failure.code = code;
  failure.kind = kind;
  try {
    failure.message.assign(message);
  } catch (const std::bad_alloc&) {
    failure.message.clear();
  }
  return 1;
}

void RecordUnits::write_error(FailureCode code, StatementKind kind, std::string_view message) {
  if (error_memory == nullptr) return write_diagnostic(error_fd, code, kind, message);
  append_diagnostic(code, kind, message, *error_memory);
}

std::string_view statement_kind_name(StatementKind kind) { return kind_words(kind).name; }

void append_diagnostic(FailureCode code, StatementKind kind, std::string_view message, std::string& out) {
  const std::array<std::string_view, 6> pieces = diagnostic_pieces(code, kind, message);
  std::size_t size = out.size();
  for (const std::string_view piece : pieces) size += piece.size();
  try {
    out.reserve(size);
  } catch (const std::bad_alloc&) {
    return;  // a diagnostic that memory cannot hold is left out; the failure itself is kept
  }
  for (const std::string_view piece : pieces) out.append(piece);
}

// Allocates nothing, so that it also serves a run that has run out of memory.
void write_diagnostic(int fd, FailureCode code, StatementKind kind, std::string_view message) {
  const std::array<std::string_view, 6> pieces = diagnostic_pieces(code, kind, message);
  std::array<iovec, std::size(pieces)> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = {const_cast<char*>(pieces[i].data()), pieces[i].size()};
  // One write for the whole diagnostic; what a short write left goes out piece by piece.
  const ssize_t n = ::writev(fd, parts.data(), static_cast<int>(parts.size()));
  std::size_t done = n > 0 ? static_cast<std::size_t>(n) : 0;
  for (const std::string_view piece : pieces) {
    if (done >= piece.size()) {
      done -= piece.size();
      continue;
    }
    write_ignoring_errors(fd, piece.data() + done, piece.size() - done);
    done = 0;
  }
}

int RecordUnits::end_out_of_memory() {
  // "out of memory in line " and a number: no allocation.
  static constexpr std::string_view kText = "out of memory in line ";
  std::array<char, kText.size() + 24> message{};
  kText.copy(message.data(), kText.size());
  const auto [end, ec] = std::to_chars(message.data() + kText.size(), message.data() + message.size(),
                                       input.input_record_number());
  (void)ec;
  return end_failed_run(FailureCode::F6700, StatementKind::Memory,
                        std::string_view(message.data(), static_cast<std::size_t>(end - message.data())));
}

}  // namespace wlm
