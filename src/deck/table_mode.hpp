// `wlmeasure --tsv`: the run's hooks for the table for tools. The header row
// stands where the report header would, a row where a language line would,
// and the run ends without the stop message.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "deck/control_block.hpp"
#include "deck/run_modes.hpp"
#include "records/io/output_unit.hpp"
#include "report/code_counts.hpp"
#include "report/statistics.hpp"
#include "report/table_rows.hpp"
#include "words/composite_codes.hpp"

namespace wlm {

class TableMode : public Unobserved {
 public:
  void write_header(OutputUnit& out, const RunParameters& parameters);
  // Counts, for sr_at_min, the entries that hold each code.
  void on_entry_codes(std::span<const SegmentCode> codes) { counts_.add_entry(codes); }
  // Writes the row of a reported language; clears its statistics either way.
  void write_language(OutputUnit& out, LanguageStatistics& stats, const unsigned char* iso_code,
                      const unsigned char* name, std::int32_t minimum_word_count);
  [[noreturn]] void ends_report();

 private:
  TableParameters parameters_;
  EntryCodeCounts counts_;
  std::string row_;
};

}  // namespace wlm
