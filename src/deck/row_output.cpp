/*
 * RowOutput sends each row one of three ways: split into fields for the caller's handler, straight
 * to the output unit as one line, or appended to a held buffer. The held buffer is written out
 * once it reaches kEntryRowsHeldBytes, or when flush is called. With hold_back, the header passes
 * through write_row and becomes the first held row.
 */
#include "deck/row_output.hpp"

#include <array>

#include "limits.hpp"
#include "report/table_rows.hpp"

namespace wlm {

void RowOutput::write_header(std::span<const std::string_view> columns) {
  if (handler_ != nullptr) return;
  std::string header;
  append_table_header(columns, header);
  // Reserved once, for the header plus a batch of rows.
  if (hold_back_) held_.reserve(kEntryRowsHeldBytes + header.size());
  write_row(0, 0, header);
}

void RowOutput::write_row(std::int64_t deck_line, std::int64_t language_line, std::string_view text) {
  if (handler_ != nullptr) {
    std::array<std::string_view, kMostTableColumns> fields;
    // The row's text ends in one LF; without it the last field carries no line end.
    text.remove_suffix(1);  // the LF
    const std::size_t count = split_table_fields(text, fields);
    (*handler_)(Row{deck_line, language_line, std::span<const std::string_view>(fields.data(), count)});
    return;
  }
  if (!hold_back_) return out_.write_plain_line(text);
  held_.append(text);
  ++held_rows_;
  if (held_.size() >= kEntryRowsHeldBytes) flush();
}

void RowOutput::flush() {
  if (held_rows_ == 0) return;
  // Held rows are written once: after a write that failed they are gone.
  struct Forget {
    RowOutput& rows;
    ~Forget() {
      rows.held_.clear();
      rows.held_rows_ = 0;
    }
  } forget{*this};
  // If this write throws, Forget's destructor still empties the buffer and the count.
  out_.write_plain_lines(held_, held_rows_);
}

}  // namespace wlm
