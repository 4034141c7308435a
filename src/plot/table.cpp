#include "plot/table.hpp"

#include <algorithm>
#include <new>

#include "text/csv_reader.hpp"
#include "text/text_file.hpp"

namespace wlm::plot {

namespace {

using text::InputError;

// The table's own words for a fault of its text.
InputError fault_of(const text::CsvError& e) {
  switch (e.fault()) {
    case text::CsvFault::StrayQuote:
      return InputError("a double quote stands inside an unquoted field or right after a closing quote "
                        "(a field holding \" must be quoted whole, with the quote doubled inside)",
                        e.line());
    case text::CsvFault::NoRoom: return InputError(e.parser_text(), e.line());
    case text::CsvFault::NeverClosed:
      return InputError("a quoted field of the row beginning here is never closed", e.record_line());
  }
  return InputError(e.message(), e.line());
}

// The row is the header again, where a table was joined on: its first
// field may carry the byte-order mark of the file it came from.
bool is_header_again(const std::vector<std::string>& row, const std::vector<std::string>& header) {
  return !row.empty() && row.size() == header.size() && text::without_byte_order_mark(row[0]) == header[0] &&
         std::equal(row.begin() + 1, row.end(), header.begin() + 1);
}

}  // namespace

Table read_table(std::string_view text) {
  Table table;
  bool have_header = false;
  long line = 1;  // the line of the row at hand, for a message that memory ran out
  const auto take_row = [&](const std::vector<std::string>& row, long row_line) {
    line = row_line;
    if (!have_header) {
      table.header = row;
      table.header_line = row_line;
      have_header = true;
    } else if (is_header_again(row, table.header)) {
      table.joined_headers.push_back(row_line);
    } else if (row.size() != table.header.size()) {
      throw InputError("the row has " + std::to_string(row.size()) + " fields, the header " +
                           std::to_string(table.header.size()),
                       row_line);
    } else {
      table.rows.push_back(row);
      table.row_lines.push_back(row_line);
    }
  };
  try {
    text::read_csv_text(text, '\t', take_row);
  } catch (const text::CsvError& e) {
    throw fault_of(e);
  } catch (const std::bad_alloc&) {
    throw InputError("out of memory", line);
  }
  if (!have_header) throw InputError("the table is empty: no header row", 1);
  return table;
}

}  // namespace wlm::plot
