// `wlmeasure --tsv`: the run's hooks for the table of languages. The header
// row stands where the report header would, a row where a language line
// would, and the run finishes without the stop message.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "deck/library.hpp"
#include "deck/row_output.hpp"
#include "deck/run_modes.hpp"
#include "deck/run_parameters.hpp"
#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"
#include "report/code_counts.hpp"
#include "report/statistics.hpp"
#include "report/table_rows.hpp"
#include "words/composite_codes.hpp"

namespace wlm {

class TableMode : public QuietObserver {
 public:
  // Rows go to `rows` when it is given, else to the output unit.
  TableMode(const InputUnit& in, OutputUnit& out, const RowHandler* rows) : in_(in), rows_(out, rows, false) {}
  void write_header(const RunParameters& parameters);
  // The deck line of the language's name line.
  void on_name_line(const LineBuffer&) { name_line_ = in_.input_record_number() - 1; }
  // Counts, for sr_at_min, the entries that hold each code, and the entries
  // loanword exclusion rewrote.
  void on_entry(const LineBuffer&, const SegmentedEntry& entry) {
    counts_.add_entry(entry.segments());
    if (parameters_.loanwords_excluded && entry.loan_marked) ++loan_entries_;
  }
  // Writes the row of a reported language; forgets its entries either way.
  void write_language(const LanguageStatistics& stats, const unsigned char* iso_code, const unsigned char* name,
                      std::int32_t minimum_word_count);
  // The table ends after its last row.
  int finish(RunEnd end) { return end == RunEnd::Normal ? 0 : 1; }

 private:
  const InputUnit& in_;
  RowOutput rows_;
  TableParameters parameters_;
  EntryCodeCounts counts_;
  std::int64_t loan_entries_ = 0;
  std::int64_t name_line_ = 0;  // 0 before the first name line
  std::string row_;
};

}  // namespace wlm
