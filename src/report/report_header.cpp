/*
 * Writes the report's header: the three parameters as integers, the loanword line only for a
 * nonzero switch, then the column titles between two empty records.
 */
#include "report/report_header.hpp"

#include <array>

#include "records/statements/formatted_io.hpp"

namespace wlm {

void write_report_header(OutputUnit& out, const ReportLayouts& layouts, std::int32_t synonym_limit,
                         std::int32_t minimum_word_count, std::int32_t date_limit, std::int32_t loanword_switch) {
  // The values fill the parameters layout's I2, I4 and I5 fields in this order.
  const std::array<OutputValue, 3> values = {integer_value(synonym_limit),
                                             integer_value(minimum_word_count),
                                             integer_value(date_limit)};
  write_formatted(out, layouts.parameters, values);
  if (loanword_switch != 0) write_formatted(out, layouts.loanwords, {});
  write_formatted(out, layouts.empty_record, {});
  write_formatted(out, layouts.titles, {});
  write_formatted(out, layouts.empty_record, {});
}

}  // namespace wlm
