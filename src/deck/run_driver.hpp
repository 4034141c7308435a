// The record walk over the language records, and the program's run.
#pragma once

#include <cstdint>

#include "deck/control_block.hpp"
#include "deck/run_mode.hpp"
#include "words/line_buffer.hpp"

namespace wlm {

// The meaning number of a line: up to three leading digits of columns 1-3.
std::int32_t meaning_number(const LineBuffer& line);

// The whole run on the standard streams: control block, header, records,
// in the given mode.
[[noreturn]] void run_program(RunMode mode = RunMode::Report);

}  // namespace wlm
