// Runs one input of a fuzz target in the fuzzing process: standard input,
// output and error become in-memory files, and the run ends through
// run_to_end as the program's does, without ending the process. After every
// run the result is checked against the rules every run must keep; a broken
// rule aborts, which the fuzzer reports as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "deck/run_driver.hpp"
#include "records/failure/failure.hpp"
#include "support/in_process_run.hpp"

namespace wlm::fuzzing {

using testing::RunResult;

[[noreturn]] inline void broken(const char* rule, const RunResult& r) {
  std::fprintf(stderr, "broken rule: %s\nstatus %d\n--- stdout (%zu bytes)\n", rule, r.status,
               r.out.size());
  std::fwrite(r.out.data(), 1, r.out.size() < 2000 ? r.out.size() : 2000, stderr);
  std::fprintf(stderr, "\n--- stderr\n");
  std::fwrite(r.err.data(), 1, r.err.size(), stderr);
  std::fprintf(stderr, "\n");
  std::abort();
}

// Runs body with the bytes on standard input. `setup` runs after the record
// layer has started and before the body (to switch on console mode, say).
template <class Setup, class Body>
RunResult run_in_process(const std::uint8_t* data, std::size_t size, Setup setup, Body body) {
  return testing::run_in_process(std::string_view(reinterpret_cast<const char*>(data), size), setup, body);
}

// The whole program in a mode as the body of a run, in a workspace kept from
// one input to the next so that its tables keep their capacity.
inline int run_in_mode(RecordUnits& units, RunMode mode, const RowHandler* rows = nullptr) {
  static RunWorkspace workspace;
  RunRequest request;
  request.mode = mode;
  if (rows != nullptr) request.rows = *rows;
  return run_on_units(units, workspace, request);
}
inline int run_whole_program(RecordUnits& units) { return run_in_mode(units, RunMode::Report); }

// The diagnostic of a failed run: CR LF, "run-time error ", a code, the
// statement kind, CR LF, "- ", a one-line message, CR LF. Returns the code
// and the kind text (": READ(CON)" and the like).
struct Diagnostic {
  std::string code;
  std::string kind;
};

inline Diagnostic check_diagnostic(const RunResult& r) {
  static constexpr std::string_view kHead = "\r\nrun-time error ";
  const std::string_view err = r.err;
  if (err.substr(0, kHead.size()) != kHead) broken("diagnostic does not start with its frame", r);
  const std::size_t code_at = kHead.size();
  if (err.size() < code_at + 5) broken("diagnostic too short", r);
  const std::string code(err.substr(code_at, 5));
  if ((code[0] != 'F' && code[0] != 'M') ||
      code.find_first_not_of("0123456789", 1) != std::string::npos) {
    broken("failure code is not a letter and four digits", r);
  }
  const std::size_t line_end = err.find("\r\n", code_at);
  if (line_end == std::string_view::npos) broken("diagnostic head not ended by CR LF", r);
  const std::string kind(err.substr(code_at + 5, line_end - code_at - 5));
  if (kind != ": READ(CON)" && kind != ": WRITE(CON)" && kind != ": MATH" && kind != ": MEMORY") {
    broken("unknown statement kind", r);
  }
  if (err.substr(line_end + 2, 2) != "- ") broken("message does not start with \"- \"", r);
  const std::size_t message_end = err.find_first_of("\r\n", line_end + 4);
  if (message_end == std::string_view::npos || message_end + 2 != err.size() ||
      err.substr(message_end) != "\r\n") {
    broken("message is not one line ended by CR LF", r);
  }
  return Diagnostic{code, kind};
}

// A code that an input statement on an in-memory file may end with: every
// code that ends reads but F6500, since such a file can always be read.
inline bool is_read_failure_code(std::string_view code) {
  for (const FailureRow& row : kFailureTable) {
    if (row.name == code) return (row.uses & kEndsReads) != 0 && row.code != FailureCode::F6500;
  }
  return false;
}

}  // namespace wlm::fuzzing
