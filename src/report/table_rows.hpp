// The table that `wlmeasure --tsv` writes for tools: a header row, then one
// row per reported language; fields separated by TABs, rows ended by LF, no
// padding.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace wlm {

// One reported language.
struct TableRow {
  std::span<const unsigned char> iso_code;  // the 3 bytes from the data line
  std::span<const unsigned char> name;      // the 50 bytes of the language name
  float mwl = 0.0f;
  std::int64_t sr = 0;
  std::int64_t nw = 0;
  double sr_at_min = 0.0;
};

// The run's parameters, repeated in every row as constant columns.
struct TableParameters {
  std::int32_t minimum_word_count = 0;
  std::int32_t date_limit = 0;
  bool loanwords_excluded = false;
};

// Appends the header row, LF included.
void append_table_header(std::string& out);

// Appends one row, LF included. The ISO code is trimmed, with TAB and other
// control bytes as blanks; the name keeps its bytes, less trailing blanks and
// an incomplete UTF-8 sequence at its end. A field that is all NUL bytes (no
// data line or name line read yet) is empty, and a field holding a double
// quote is quoted. MWL has three decimals, edited like the report's; SR and NW
// are whole integers of any size.
void append_table_row(const TableRow& row, const TableParameters& parameters, std::string& out);

}  // namespace wlm
