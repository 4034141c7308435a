#include "report/report_header.hpp"

#include <array>

#include "records/statements/formatted_io.hpp"

namespace wlm {

void write_report_header(OutputUnit& out, std::int32_t synonym_limit, std::int32_t minimum_word_count,
                         std::int32_t date_limit, std::int32_t loanword_switch) {
  static const RecordFormat parameters = prepare_format("(I2,' SYNONYMS,',I4,' WORDS, DATE >',I5)");
  static const RecordFormat loanwords = prepare_format("(' LOANWORDS EXCLUDED')");
  static const RecordFormat empty_record = prepare_format("()");
  static const RecordFormat titles =
      prepare_format("(' ISO\tLANGUAGE',32X,'\t    MWL\t     SR\t     NW')");

  const std::array<OutputValue, 3> values = {integer_value(synonym_limit),
                                             integer_value(minimum_word_count),
                                             integer_value(date_limit)};
  write_formatted(out, parameters, values);
  if (loanword_switch != 0) write_formatted(out, loanwords, {});
  write_formatted(out, empty_record, {});
  write_formatted(out, titles, {});
  write_formatted(out, empty_record, {});
}

}  // namespace wlm
