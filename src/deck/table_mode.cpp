#include "deck/table_mode.hpp"

#include "limits.hpp"
#include "report/table_columns.hpp"
#include "report/table_rows.hpp"

namespace wlm {

// Each row reaches standard output in one write, under the run's rules for
// standard output, as one record of the count that write failures name.
void TableMode::write_header(const RunParameters& parameters) {
  loanwords_excluded_ = parameters.loanword_switch != 0;
  measurer_.emplace(MeasureParameters{parameters.minimum_word_count, parameters.date_limit, loanwords_excluded_,
                                      rarefaction_tokens_});
  rows_.write_header(columns::kLanguageTable);
}

// The language's row comes from its measurer alone, fed entry by entry; the
// walk's statistics of it are not read.
void TableMode::write_language(const LanguageStatistics&, const unsigned char* iso_code, const unsigned char* name,
                               std::int32_t) {
  if (measurer_->reported()) {
    row_.clear();
    append_language_identity(std::span<const unsigned char>(iso_code, kIsoCodeLength),
                             std::span<const unsigned char>(name, kLanguageNameLength), row_);
    measurer_->append_fields(row_);
    row_.push_back(kTableRowEnd);
    rows_.write_row(name_line_, name_line_, row_);
  }
  measurer_->clear();
}

}  // namespace wlm
