// The tab-separated table that `wlmeasure --tsv` writes: a header row, then
// one row per language. Fields holding a double quote are quoted with the
// quote doubled inside; LF ends a row, and a quoted field may span lines.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::plot {

// A fault in the table, with the line (counted from 1) where the row or
// field at fault begins.
class TableError : public std::runtime_error {
 public:
  TableError(long line, const std::string& what) : std::runtime_error(what), line_(line) {}
  long line() const { return line_; }

 private:
  long line_;
};

struct Table {
  std::vector<std::string> header;
  long header_line = 0;
  std::vector<std::vector<std::string>> rows;
  std::vector<long> row_lines;  // the line each row begins on
};

// Splits the whole text into rows and fields. A byte-order mark at the start
// is passed over, and a row equal to the header (the header line of another
// table joined to the first) is dropped. Throws TableError for an empty
// text, a stray or unclosed quote, and a row whose number of fields differs
// from the header's.
Table read_table(std::string_view text);

}  // namespace wlm::plot
