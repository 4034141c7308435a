#include "report/report_header.hpp"

#include <array>

#include "records/formatted_io.hpp"

namespace wlm {

void write_report_header(std::int32_t synonym_limit, std::int32_t minimum_word_count,
                         std::int32_t date_limit, std::int32_t loanword_switch) {
  static const ParsedFormat parameters = parse_format("(I2,' SYNONYMS,',I4,' WORDS, DATE >',I5)");
  static const ParsedFormat loanwords = parse_format("(' LOANWORDS EXCLUDED')");
  static const ParsedFormat empty_record = parse_format("(400A1)");
  static const ParsedFormat titles =
      parse_format("(' ISO\tLANGUAGE',32X,'\t    MWL\t     SR\t     NW')");

  const std::array<OutputValue, 3> values = {integer_value(synonym_limit),
                                             integer_value(minimum_word_count),
                                             integer_value(date_limit)};
  write_formatted(parameters, values);
  if (loanword_switch != 0) write_formatted(loanwords, {});
  write_formatted(empty_record, {});
  write_formatted(titles, {});
  write_formatted(empty_record, {});
}

}  // namespace wlm
