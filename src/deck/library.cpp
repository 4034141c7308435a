#include "deck/library.hpp"

#include <new>

#include "deck/run_driver.hpp"
#include "deck/run_workspace.hpp"
#include "records/failure/failure.hpp"
#include "records/io/record_units.hpp"
#include "report/table_columns.hpp"
#include "report/table_rows.hpp"

namespace wlm {
namespace {

constexpr std::string_view kStartingMessage = "out of memory starting the run";

// Hands the failure over. The code and the kind are short enough for a
// string to hold them without memory of its own, so that they are handed
// over even when memory has run out; the message may then be left empty.
void hand_over(FailureCode code, StatementKind kind, std::string_view message, RunResult& result) {
  Failure& failure = result.failure.emplace();
  failure.code = failure_code_text(code);
  failure.kind = statement_kind_name(kind);
  try {
    failure.message = message;
  } catch (const std::bad_alloc&) {
  }
}

// The run on units made ready.
void run_and_hand_over(RecordUnits& units, const RunRequest& request, RunResult& result) {
  RunWorkspace workspace;
  result.status = run_on_units(units, workspace, request);
  if (units.failure.ended) hand_over(units.failure.code, units.failure.kind, units.failure.message, result);
}


}  // namespace

RunResult run_deck(std::string_view deck, const RunRequest& request) {
  check_rarefaction_tokens(request.rarefaction_tokens);
  RunResult result;
  try {
    RecordUnits units;
    units.attach_memory(deck, result.output, result.diagnostic);
    run_and_hand_over(units, request, result);
  } catch (const std::bad_alloc&) {
    // Memory ran out before the run could start (its input buffer, say).
    result.status = 1;
    hand_over(FailureCode::F6700, StatementKind::Memory, kStartingMessage, result);
    append_diagnostic(FailureCode::F6700, StatementKind::Memory, kStartingMessage, result.diagnostic);
  }
  return result;
}

RunResult run_deck(Descriptors descriptors, const RunRequest& request) {
  check_rarefaction_tokens(request.rarefaction_tokens);
  RunResult result;
  try {
    RecordUnits units;
    units.attach(descriptors.input, descriptors.output, descriptors.error);
    units.start();
    run_and_hand_over(units, request, result);
  } catch (const std::bad_alloc&) {
    write_diagnostic(descriptors.error, FailureCode::F6700, StatementKind::Memory, kStartingMessage);
    result.status = 1;
    hand_over(FailureCode::F6700, StatementKind::Memory, kStartingMessage, result);
  }
  return result;
}

std::span<const std::string_view> table_columns(RunMode mode) {
  switch (mode) {
    case RunMode::Table: return columns::kLanguageTable;
    case RunMode::Entries: return columns::kEntryTable;
    case RunMode::Report:
    case RunMode::Check: break;
  }
  return {};
}

std::string table_text(std::string_view text) {
  std::string field;
  append_table_text(text, field);
  return field;
}

}  // namespace wlm
