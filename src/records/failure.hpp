// Failure codes, statement kinds and the two ways a run ends.
#pragma once

#include <string_view>

namespace wlm {

enum class FailureCode : unsigned char {
  None,
  F6100, F6101, F6102, F6103, F6104,
  F6205, F6206, F6207,
  F6302, F6303,
  F6407, F6421, F6422,
  F6500, F6501, F6509, F6510,
  F6801, F6802,
  F6971, F6972,
  F6980, F6981, F6982, F6983, F6984, F6986, F6987, F6988, F6989, F6990, F6991,
  M6101, M6103, M6104,
};

// "F6501", "M6101", ...; "" for None.
std::string_view failure_code_text(FailureCode code);

enum class StatementKind : unsigned char { Read, Write, Math };

// Writes the diagnostic frame to standard error, ends a pending report line
// and ends the run with status 1.
[[noreturn]] void fail_run(FailureCode code, StatementKind kind, std::string_view message);

// Ends the run normally: pending line end, the stop message, status 0.
[[noreturn]] void stop_run();

// Ends the run normally without the stop message (the table for tools): status 0.
[[noreturn]] void stop_run_quietly();

}  // namespace wlm
