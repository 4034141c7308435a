// Runs record-layer code in the test process with the standard streams
// replaced by in-memory files, and ends the run as the program does.
#pragma once

#include <string>
#include <string_view>

#include "records/io/record_units.hpp"
#include "support/memory_files.hpp"

namespace wlm::testing {

struct RunResult {
  int status = kRunNotEnded;  // -1 when a body that returns nothing returned
  std::string out;        // bytes written to standard output
  std::string err;        // bytes written to standard error
};

// The units the in-process runs share, so that their buffers are allocated once.
inline RecordUnits& shared_units() {
  static RecordUnits units;
  return units;
}

// The three in-memory files the in-process runs share: made once, and
// emptied or refilled for each run, so that a run costs no file of its own.
struct SharedStreams {
  int in = memory_file("");
  int out = memory_file("");
  int err = memory_file("");
};
inline SharedStreams& shared_streams() {
  static SharedStreams streams;
  return streams;
}

// Runs body(units) with `input` on standard input; `setup(units)` runs after
// the units have started and before the body (to switch on console mode,
// say). The run ends as the program's does, through run_to_end: a body that
// finishes the run returns its status (return stop_run(units.output), say).
template <class Setup, class Body>
RunResult run_in_process(std::string_view input, Setup setup, Body body) {
  SharedStreams& streams = shared_streams();
  refill(streams.in, input);
  refill(streams.out, "");
  refill(streams.err, "");
  RecordUnits& units = shared_units();
  units.attach(streams.in, streams.out, streams.err);
  units.start();
  setup(units);
  RunResult r;
  r.status = run_to_end(units, body);
  r.out = read_back(streams.out);
  r.err = read_back(streams.err);
  units.attach(0, 1, 2);
  return r;
}

template <class Body>
RunResult run_in_process(std::string_view input, Body body) {
  return run_in_process(input, [](RecordUnits&) {}, body);
}

}  // namespace wlm::testing
