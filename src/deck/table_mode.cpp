#include "deck/table_mode.hpp"

#include <algorithm>

#include "limits.hpp"

namespace wlm {

// Each row reaches standard output in one write, under the run's rules for
// standard output, as one record of the count that write failures name.
void TableMode::write_header(const RunParameters& parameters) {
  parameters_.minimum_word_count = parameters.minimum_word_count;
  parameters_.date_limit = parameters.date_limit;
  parameters_.loanwords_excluded = parameters.loanword_switch != 0;
  rows_.write_header(kLanguageTableColumns);
}

void TableMode::write_language(const LanguageStatistics& stats, const unsigned char* iso_code, const unsigned char* name,
                               std::int32_t minimum_word_count) {
  if (language_reported(stats, minimum_word_count)) {
    // The common list length: the minimum word count, at least one entry.
    const std::int64_t sample = std::max<std::int32_t>(minimum_word_count, 1);
    TableRow row;
    row.iso_code = std::span<const unsigned char>(iso_code, kIsoCodeLength);
    row.name = std::span<const unsigned char>(name, kLanguageNameLength);
    row.mwl = mean_word_length(stats);
    row.sr = stats.presence.size();
    row.nw = stats.nw;
    row.sr_at_min = counts_.expected_distinct_codes(stats.nw, sample);
    row.loan_entries = loan_entries_;
    row_.clear();
    append_table_row(row, parameters_, row_);
    rows_.write_row(name_line_, name_line_, row_);
  }
  counts_.clear();
  loan_entries_ = 0;
}

}  // namespace wlm
