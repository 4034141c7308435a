// The record units of one run: the input unit on standard input, the output
// unit on standard output, the error stream for the diagnostic, and the run's
// end. A run is started by run_to_end, the one place that catches its
// failures and turns them into the diagnostic and the exit status.
#pragma once

#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/failure/failure.hpp"
#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"

namespace wlm {

// The status run_to_end gives when a body that returns nothing returned: a
// few statements that do not make a whole run (the tests of the records).
inline constexpr int kRunNotEnded = -1;

// The failure that ended a run, once its diagnostic is written.
struct EndingFailure {
  bool ended = false;  // false while no failure has ended the run
  FailureCode code = FailureCode::None;
  StatementKind kind = StatementKind::Read;
  std::string message;  // empty when memory ran out for it too
};

struct RecordUnits {
  InputUnit input{0};
  OutputUnit output{1};
  int error_fd = 2;
  std::string* error_memory = nullptr;  // the diagnostic goes here instead, when set
  EndingFailure failure;

  // Connects the units to other descriptors (tests and the in-process
  // fuzzers); they forget what they read and wrote.
  void attach(int input_fd, int output_fd, int error_fd);
  // Connects them to bytes in memory instead: the deck is read from `input`,
  // standard output appended to `output`, the diagnostic to `error`. No
  // descriptor and no system call is used; all three must outlive the run.
  void attach_memory(std::string_view input, std::string& output, std::string& error);

  // Decides console mode from the kinds of the descriptors, and ignores
  // SIGPIPE and SIGXFSZ. Called before the first statement on descriptors;
  // bytes in memory need nothing of it.
  void start();

  // The end of a failed run: the diagnostic, the line end of the report's
  // open line; the exit status 1.
  int end_failed_run(const RunFailure& failure);
  int end_failed_run(FailureCode code, StatementKind kind, std::string_view message);
  // Memory ran out where no one said what was being done: F6700 naming the deck line.
  int end_out_of_memory();

 private:
  void write_error(FailureCode code, StatementKind kind, std::string_view message);
};

// The diagnostic of a failure on descriptor fd; allocates nothing.
void write_diagnostic(int fd, FailureCode code, StatementKind kind, std::string_view message);

// The kind as the diagnostic names it: READ, WRITE, MATH or MEMORY.
std::string_view statement_kind_name(StatementKind kind);

// The diagnostic appended to a string in memory, whole, or not at all when
// memory cannot hold it.
void append_diagnostic(FailureCode code, StatementKind kind, std::string_view message, std::string& out);

// The normal end of a run that writes the report: the line end of its last
// record, the stop message and one more line end; the exit status 0. A write
// that fails here fails the run as any other does.
int stop_run(OutputUnit& out);

// Runs body(units) and ends the run the way it ended. A body that ends
// normally returns the exit status (one that returns nothing gives
// kRunNotEnded). A failure anywhere in it (fail_run, or memory running out)
// unwinds to here, where the diagnostic is written and the report's open line
// ended; then after_failure(units) writes what the run still owes after a
// failure and returns the exit status. after_failure must allocate nothing
// (memory may be what ran out); the output unit's writes no longer fail then.
template <class Body, class AfterFailure>
int run_to_end(RecordUnits& units, Body&& body, AfterFailure&& after_failure) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body&, RecordUnits&>>) {
      body(units);
      return kRunNotEnded;
    } else {
      return body(units);
    }
  } catch (const RunFailure& failure) {
    units.end_failed_run(failure);
  } catch (const std::bad_alloc&) {
    units.end_out_of_memory();
  }
  return after_failure(units);
}

// The same for a run that owes nothing more after a failure: status 1.
template <class Body>
int run_to_end(RecordUnits& units, Body&& body) {
  return run_to_end(units, body, [](RecordUnits&) { return 1; });
}

}  // namespace wlm
