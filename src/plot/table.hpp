// The tab-separated table that `wlmeasure --tsv` writes: a header row, then
// one row per language. Fields holding a double quote are quoted with the
// quote doubled inside; LF, CR LF or CR ends a row, and a quoted field may
// span lines. The shared reader of delimited text (text/csv_reader.hpp)
// splits it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/input_error.hpp"

namespace wlm::plot {

struct Table {
  std::vector<std::string> header;
  long header_line = 0;
  std::vector<std::vector<std::string>> rows;
  std::vector<long> row_lines;      // the line each row begins on
  std::vector<long> joined_headers;  // the lines that hold the header again, passed over
};

// Splits the whole text into rows and fields. A byte-order mark at the start
// is passed over, and a row equal to the header, after a byte-order mark or
// not, is the header of another table joined to the first (`cat a.tsv
// b.tsv`): it is passed over and its line kept in `joined_headers`. Throws
// text::InputError with the line at fault for an empty text, a stray or
// unclosed quote, and a row whose number of fields differs from the
// header's.
Table read_table(std::string_view text);

}  // namespace wlm::plot
