// Where the rows of a table go: through the output unit as lines of text,
// after the header row, or one by one to the caller's row handler.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "deck/library.hpp"
#include "records/io/output_unit.hpp"

namespace wlm {

class RowOutput {
 public:
  // With `hold_back`, rows are written a batch at a time (kEntryRowsHeldBytes);
  // otherwise each row is one write.
  RowOutput(OutputUnit& out, const RowHandler* handler, bool hold_back)
      : out_(out), handler_(handler), hold_back_(hold_back) {}

  // The header row; nothing when the rows go to a handler.
  void write_header(std::span<const std::string_view> columns);
  // One row, given as the table's text of it (fields, TABs, LF), and the
  // deck lines of the row and of its language's name line.
  void write_row(std::int64_t deck_line, std::int64_t language_line, std::string_view text);
  // Writes the rows held back; allocates nothing.
  void flush();

 private:
  OutputUnit& out_;
  const RowHandler* handler_;
  bool hold_back_;
  std::string held_;
  std::int64_t held_rows_ = 0;
};

}  // namespace wlm
