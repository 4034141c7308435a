#include "records/failure/failure.hpp"

namespace wlm {

void fail_run(FailureCode code, StatementKind kind, std::string_view message) {
  throw RunFailure{code, kind, std::string(message)};
}

void stop_run() { throw RunStopped{}; }

void stop_run_quietly() { throw RunStopped{false}; }

}  // namespace wlm
