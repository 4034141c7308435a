// The layouts of the report's records, in one place, each parsed once into a
// value the run owns.
#pragma once

#include "records/notation/plain_format.hpp"

namespace wlm {

struct ReportLayouts {
  // The header: the parameters, the loanword line, empty records around the
  // column titles.
  RecordFormat parameters = prepare_format("(I2,' SYNONYMS,',I4,' WORDS, DATE >',I5)");
  RecordFormat loanwords = prepare_format("(' LOANWORDS EXCLUDED')");
  RecordFormat empty_record = prepare_format("()");
  RecordFormat titles = prepare_format("(' ISO\tLANGUAGE',32X,'\t    MWL\t     SR\t     NW')");
  // A language line: ISO code, 42 characters of the name, MWL, SR, NW.
  RecordFormat language_line = prepare_format("(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))");
};

}  // namespace wlm
