// `wlmeasure --tsv`: the run's hooks for the table of languages. The header
// row stands where the report header would, a row where a language line
// would, and the run finishes without the stop message.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "deck/language_measurer.hpp"
#include "deck/library.hpp"
#include "deck/row_output.hpp"
#include "deck/run_modes.hpp"
#include "deck/run_parameters.hpp"
#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"
#include "report/statistics.hpp"
#include "words/segmentation.hpp"

namespace wlm {

class TableMode : public QuietObserver {
 public:
  // Rows go to `rows` when it is given, else to the output unit; each draws
  // `rarefaction_tokens` segment tokens for sr_at_tokens.
  TableMode(const InputUnit& in, OutputUnit& out, const RowHandler* rows, std::int64_t rarefaction_tokens)
      : in_(in), rows_(out, rows, false), rarefaction_tokens_(rarefaction_tokens) {}
  void write_header(const RunParameters& parameters);
  // The deck line of the language's name line.
  void on_name_line(const LineBuffer&) { name_line_ = in_.input_record_number() - 1; }
  // Each selected entry goes to the language's measurer, with whether
  // loanword exclusion changed what it counts.
  void on_entry(const LineBuffer&, const SegmentedEntry& entry) {
    measurer_->add_entry(entry.segments(), loanwords_excluded_ && entry.loanwords.changes_counted_synonym());
  }
  // Writes the row of a reported language; forgets its entries either way.
  void write_language(const LanguageStatistics& stats, const unsigned char* iso_code, const unsigned char* name,
                      std::int32_t minimum_word_count);
  // The table ends after its last row.
  int finish(RunEnd end) { return end == RunEnd::Normal ? 0 : 1; }

 private:
  const InputUnit& in_;
  RowOutput rows_;
  std::int64_t rarefaction_tokens_;
  bool loanwords_excluded_ = false;
  // The languages' measurer, made with the run's parameters when the header is written.
  std::optional<LanguageMeasurer> measurer_;
  std::int64_t name_line_ = 0;  // 0 before the first name line
  std::string row_;
};

}  // namespace wlm
