// A run of a deck on record units, in any mode: the one entry under the
// library's run_deck, which the tests and the fuzz targets call too.
#pragma once

#include <cstdint>

#include "deck/library.hpp"
#include "deck/run_mode.hpp"
#include "deck/run_workspace.hpp"
#include "records/io/record_units.hpp"
#include "words/line_buffer.hpp"

namespace wlm {

// Runs the deck on the units' input in the request's mode: the control
// block, the header, the record walk up to the line that ends the run, and
// the mode's finish (the report's stop message; nothing for the tables but
// the rows held back; the check's findings and summary). The mode's output
// goes through the units' output unit, the diagnostic of a failure to their
// error stream; the rows of a table go to the request's handler instead
// when it has one. The workspace may come from an earlier run; nothing of
// that run carries over. Returns the exit status: 0 after a normal end (for
// the check: and nothing found), else 1.
int run_on_units(RecordUnits& units, RunWorkspace& workspace, const RunRequest& request);

// The meaning number of a line: up to three leading digits of columns 1-3.
std::int32_t meaning_number(const LineBuffer& line);

}  // namespace wlm
