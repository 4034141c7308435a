// The record units of one run: the input unit on standard input, the output
// unit on standard output, the error stream for the diagnostic, and the run's
// end. A run is started by run_to_end, which alone turns the way it ended
// into an exit status.
#pragma once

#include "records/failure/failure.hpp"
#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"

namespace wlm {

// The status run_to_end gives when the body returned without ending the run.
inline constexpr int kRunNotEnded = -1;

struct RecordUnits {
  InputUnit input{0};
  OutputUnit output{1};
  int error_fd = 2;

  // Connects the units to other descriptors (tests and the in-process
  // fuzzers); they forget what they read and wrote.
  void attach(int input_fd, int output_fd, int error_fd);

  // Decides console mode from the kinds of the descriptors, and ignores
  // SIGPIPE and SIGXFSZ. Called before the first statement.
  void start();

  // The two ends of a run; each returns the exit status.
  int end_stopped_run(bool stop_message = true);  // the stop message, 0
  int end_failed_run(const RunFailure& failure);  // the diagnostic, 1
};

// Runs body(units) and ends the run the way it ended: the status is 0 after
// stop_run, 1 after fail_run, kRunNotEnded when body returned.
template <class Body>
int run_to_end(RecordUnits& units, Body&& body) {
  try {
    try {
      body(units);
      return kRunNotEnded;
    } catch (const RunStopped& stopped) {
      return units.end_stopped_run(stopped.stop_message);  // writing the stop message may fail
    }
  } catch (const RunFailure& failure) {
    return units.end_failed_run(failure);
  }
}

}  // namespace wlm
