/*
 * Ends a run by throwing a RunFailure that carries the code, the statement kind and the message.
 */
#include "records/failure/failure.hpp"

namespace wlm {

void fail_run(FailureCode code, StatementKind kind, std::string_view message) {
  throw RunFailure{code, kind, std::string(message)};
}

void fail_out_of_memory(std::string_view doing) {
  // The message reads "out of memory " followed by what was being done.
  std::string message(failure_text(FailureCode::F6700));
  message += ' ';
  message += doing;
  fail_run(FailureCode::F6700, StatementKind::Memory, message);
}

}  // namespace wlm
