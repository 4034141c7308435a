// Tables of delimited text as RFC 4180 has them: fields separated by a
// delimiter (a comma, or a TAB), quoted fields that hold delimiters,
// doubled quotes and line breaks, records ended by LF, CR LF or CR alone;
// UTF-8 with or without a byte-order mark. libcsv does the splitting; the
// text is fed to it one line at a time, so that every record and fault
// knows its line.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/input_error.hpp"
#include "text/text_file.hpp"

namespace wlm::text {

// Called for every record of a table, the header first, with its fields and
// the line it starts in (from 1). Empty lines hold no record.
using RecordHandler = std::function<void(const std::vector<std::string>& fields, long line)>;

enum class CsvFault {
  StrayQuote,   // a double quote inside an unquoted field, or after a closing quote
  NoRoom,       // a field too large to hold
  NeverClosed,  // a quoted field still open at the end of the text
};

// A fault in a table's text. line() is where it stands: for a quoted field
// never closed, the line where that field starts; record_line() is where
// its record starts. The message says what the fault is, without a place.
class CsvError : public InputError {
 public:
  CsvError(CsvFault fault, long line, long record_line, std::string parser_text);
  CsvFault fault() const { return fault_; }
  long record_line() const { return record_line_; }
  // libcsv's own words for the fault.
  const std::string& parser_text() const { return parser_text_; }

 private:
  CsvFault fault_;
  long record_line_;
  std::string parser_text_;
};

// Splits `text` into records and hands each to `handle`; a byte-order mark
// at its start is passed over. Lines are counted at LF, CR LF and CR alone.
// Throws CsvError for a fault of the text; an error thrown by `handle` is
// passed on.
void read_csv_text(std::string_view text, char delimiter, const RecordHandler& handle);

// Hands each record of the comma-separated table `bytes`, read from `path`,
// to `handle`. Throws InputError, naming the file and the line, when the
// bytes are not UTF-8, or a quoted field is malformed or never closed; an
// error thrown by `handle` is passed on.
void read_csv_table(std::string_view bytes, const std::filesystem::path& path, const RecordHandler& handle);

// read_csv_table on the file at `path` (a file of `kind`), which throws
// InputError when it cannot be read.
void read_csv_file(const std::filesystem::path& path, FileKind kind, const RecordHandler& handle);

}  // namespace wlm::text
