// `wlmeasure --tsv`: the run's hooks for the table for tools. The header row
// stands where the report header would, a row where a language line would,
// and the run finishes without the stop message.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "deck/run_modes.hpp"
#include "deck/run_parameters.hpp"
#include "records/io/output_unit.hpp"
#include "report/code_counts.hpp"
#include "report/statistics.hpp"
#include "report/table_rows.hpp"
#include "words/composite_codes.hpp"

namespace wlm {

class TableMode : public QuietObserver {
 public:
  explicit TableMode(OutputUnit& out) : out_(out) {}
  void write_header(const RunParameters& parameters);
  // Counts, for sr_at_min, the entries that hold each code.
  void on_entry(const LineBuffer&, const SegmentedEntry& entry) { counts_.add_entry(entry.segments()); }
  // Writes the row of a reported language; forgets its entries either way.
  void write_language(const LanguageStatistics& stats, const unsigned char* iso_code, const unsigned char* name,
                      std::int32_t minimum_word_count);
  // The table ends after its last row.
  int finish(RunEnd end) { return end == RunEnd::Normal ? 0 : 1; }

 private:
  OutputUnit& out_;
  TableParameters parameters_;
  EntryCodeCounts counts_;
  std::string row_;
};

}  // namespace wlm
