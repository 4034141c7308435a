// A write function for the output unit that fails on demand: from a chosen
// call on it gives an error (once, or at every call after), after letting a
// part of that call's bytes through.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/io/output_unit.hpp"

namespace wlm::testing {

// FailingWrites::error for a write that returns 0 without an error.
inline constexpr int kNothingWritten = 0;

struct FailingWrites {
  // The failure.
  std::size_t fail_at = SIZE_MAX;  // the call that fails (counted from 0)
  int error = 0;                   // its errno, or kNothingWritten
  unsigned partial = 0;            // 256ths of its bytes that go out before the error
  bool once = false;               // only that call fails; EINTR and EAGAIN always fail once

  // What the calls did.
  const OutputUnit* unit = nullptr;  // set by attach
  std::size_t calls = 0;
  std::size_t reportable_calls = 0;      // made before the run began to fail
  std::vector<std::size_t> call_starts;  // the bytes that had gone out when each call began
  std::size_t bytes_out = 0;

  // Puts the function in place of the unit's write.
  void attach(OutputUnit& out);
};

}  // namespace wlm::testing
