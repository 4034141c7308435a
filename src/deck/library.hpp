// The measuring core of wlmeasure as a library: a program that measures decks
// includes this header and nothing else of the core.
//
// A run reads a deck in one of the program's modes and hands back what it
// produced: the bytes the program would write on standard output (the
// report, the findings of the check, a table) and on standard error (the
// diagnostic), the exit status, and the failure that ended it, if one did.
// A deck held in memory runs without any descriptor, signal, file or other
// call to the system, so that the library serves a page in the browser as
// it serves the programs; a deck on a descriptor runs exactly as
// `wlmeasure` runs it. Either way the run is the program's own: one walk of
// the deck, in deck order, holding only the current line.
//
//   wlm::RunRequest request;
//   request.mode = wlm::RunMode::Table;
//   const wlm::RunResult r = wlm::run_deck(deck_text, request);
//   r.output holds the table; after a failure, r.failure->code and
//   r.diagnostic say what ended the run (r.status is then 1).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "deck/language_measurer.hpp"
#include "deck/run_mode.hpp"
#include "limits.hpp"

namespace wlm {

// The failure that ended a run, as its diagnostic names it.
struct Failure {
  std::string code;     // "F6501", "M6101", ...
  std::string kind;     // "READ", "WRITE", "MATH" or "MEMORY"
  std::string message;  // the diagnostic's text after "- "
};

// One row of a table (RunMode::Table: a reported language; RunMode::Entries:
// an entry), as the table writes it: each field quoted where the table
// quotes it, in the order of table_columns(mode). Valid during the call
// that hands it over.
struct Row {
  // The deck line the row comes from: for a language its name line, for an
  // entry its word line.
  std::int64_t deck_line = 0;
  // The name line of the row's language; 0 for word lines before the first
  // name line.
  std::int64_t language_line = 0;
  std::span<const std::string_view> fields;
};

// Called with each row, in deck order, while the run goes on. std::bad_alloc
// thrown here ends the run as memory running out does; any other exception
// leaves the run and reaches the caller of run_deck.
using RowHandler = std::function<void(const Row&)>;

struct RunRequest {
  RunMode mode = RunMode::Report;
  // For RunMode::Table and RunMode::Entries: each row goes to this handler
  // instead of the output, which then holds neither the header nor the rows.
  // The other modes take no rows.
  RowHandler rows;
  // For RunMode::Table: the segment tokens drawn for sr_at_tokens, T, from
  // kMinRarefactionTokens to kMaxRarefactionTokens (1..1000000); run_deck
  // throws std::invalid_argument, reading nothing, for a number outside.
  std::int64_t rarefaction_tokens = kDefaultRarefactionTokens;
};

struct RunResult {
  int status = 0;  // as the program exits: 0 after a normal end (the check: and nothing found), else 1
  std::optional<Failure> failure;
  std::string output;      // a deck in memory: what the run wrote on standard output
  std::string diagnostic;  // a deck in memory: what it wrote on standard error
};

// The standard streams of a run on descriptors.
struct Descriptors {
  int input = 0;
  int output = 1;
  int error = 2;
};

// Runs the deck held in memory (any bytes; the run reads them as it would a
// regular file). Uses no descriptor and no call to the system.
RunResult run_deck(std::string_view deck, const RunRequest& request = {});

// Runs the deck read from descriptors.input as the program does: the
// output and the diagnostic go to their descriptors (RunResult::output and
// ::diagnostic stay empty) under the program's rules for terminals and
// failing writes; SIGPIPE and SIGXFSZ are ignored from then on.
RunResult run_deck(Descriptors descriptors, const RunRequest& request = {});

// The column names of the table of RunMode::Table or RunMode::Entries, in
// order; none for the other modes.
std::span<const std::string_view> table_columns(RunMode mode);

// A text as a field of the tables writes it: control bytes as blanks, in
// double quotes with its quotes doubled when it holds one. For tables that
// put columns of their own beside the run's.
std::string table_text(std::string_view text);

}  // namespace wlm
