// The report header: four records, five with the loanword switch on.
#pragma once

#include <cstdint>

#include "records/io/output_unit.hpp"
#include "report/report_layouts.hpp"

namespace wlm {

void write_report_header(OutputUnit& out, const ReportLayouts& layouts, std::int32_t synonym_limit, std::int32_t minimum_word_count,
                         std::int32_t date_limit, std::int32_t loanword_switch);

}  // namespace wlm
