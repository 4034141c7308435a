// State shared by the input unit, the output unit and run termination.
#pragma once

#include <cstddef>

namespace wlm::detail {

struct StreamState {
  int input_fd = 0;
  int output_fd = 1;
  int error_fd = 2;
  bool input_console = false;   // standard input is a character device or of unknown kind
  bool console_mode = false;    // both standard input and standard output are consoles
  bool pending_line = false;    // the line of the last output record has not been ended
  bool ending = false;          // fail_run has begun: write failures are no longer reported
  long long records_written = 0;
};

StreamState& stream_state();

// Writes all bytes to standard output, mapping write failures to the run's
// failure codes; once the run is ending, failures are ignored.
void write_report_bytes(const char* data, std::size_t size);

// Writes all bytes to a descriptor, ignoring every failure (diagnostics).
void write_ignoring_errors(int fd, const char* data, std::size_t size);

// Drops all input buffered so far (attach_standard_streams).
void reset_input_unit();

}  // namespace wlm::detail
