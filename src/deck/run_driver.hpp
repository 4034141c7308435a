// The record walk over the language records, and the program's run.
#pragma once

#include <cstdint>

#include "deck/control_block.hpp"
#include "deck/record_layouts.hpp"
#include "records/io/record_units.hpp"
#include "deck/run_mode.hpp"
#include "words/line_buffer.hpp"

namespace wlm {

// The meaning number of a line: up to three leading digits of columns 1-3.
std::int32_t meaning_number(const LineBuffer& line);

// Walks the language records until the run ends (the mode's end at the end
// line, or a failure); never returns. The mode's hooks say what the run
// writes (run_modes.hpp).
template <class Mode>
[[noreturn]] void run_records(RecordUnits& units, const DeckLayouts& layouts, const RunParameters& parameters,
                              const SymbolAlphabet& alphabet, LineBuffer& line, Mode& mode);

// The whole run on the units: control block, header, records. Ends only by
// stop_run or fail_run; run_to_end turns either into the exit status.
[[noreturn]] void run_program(RecordUnits& units, RunMode mode = RunMode::Report);

// --check on the units: reads the deck along the run's path and writes its
// findings and summary instead of the report. The run's failure, if any, is
// written as the run writes it. Returns the exit status: 0 when nothing was
// found, 1 when something was or the run failed.
int check_deck(RecordUnits& units);

}  // namespace wlm
