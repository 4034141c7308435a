#include "text/csv_reader.hpp"

#include <csv.h>

#include <exception>
#include <new>

namespace wlm::text {

namespace {

// What the parser's callbacks share. The table is fed to the parser one
// line at a time, so that every record and field knows the line it starts in.
struct ParseState {
  const RecordHandler* handle = nullptr;
  std::vector<std::string> fields;
  long line = 0;             // the line being fed
  long record_line = 0;      // where the record in progress starts
  long field_line = 0;       // where the field in progress starts
  bool between_records = true;
  std::exception_ptr failure;  // a callback's error, passed on after the parse
};

void on_field(void* data, std::size_t length, void* state_pointer) {
  auto& state = *static_cast<ParseState*>(state_pointer);
  if (state.failure) return;
  // No exception may cross the C parser: it is kept and thrown after it.
  try {
    state.fields.emplace_back(length == 0 ? "" : std::string(static_cast<const char*>(data), length));
  } catch (...) {
    state.failure = std::current_exception();
  }
  state.field_line = state.line;  // the next field starts after this one's delimiter
}

void on_record(int, void* state_pointer) {
  auto& state = *static_cast<ParseState*>(state_pointer);
  state.between_records = true;
  if (state.failure) return;
  try {
    (*state.handle)(state.fields, state.record_line);
  } catch (...) {
    state.failure = std::current_exception();
  }
  state.fields.clear();
}

// Fields keep their blanks: none of them counts as padding.
int no_padding(unsigned char) { return 0; }

struct ParserGuard {
  csv_parser* parser;
  ~ParserGuard() { csv_free(parser); }
};

const char* fault_text(CsvFault fault) {
  switch (fault) {
    case CsvFault::StrayQuote:
      return "a double quote inside a field that is not quoted, or after the closing quote (write the field in "
             "double quotes and the quote doubled)";
    case CsvFault::NoRoom: return "a field too large to hold";
    case CsvFault::NeverClosed: return "a quoted field that starts here is never closed";
  }
  return "";
}

}  // namespace

CsvError::CsvError(CsvFault fault, long line, long record_line, std::string parser_text)
    : InputError(fault_text(fault), line), fault_(fault), record_line_(record_line),
      parser_text_(std::move(parser_text)) {}

void read_csv_text(std::string_view text, char delimiter, const RecordHandler& handle) {
  text = without_byte_order_mark(text);
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
  ParserGuard guard{&parser};
  csv_set_space_func(&parser, no_padding);
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));

  ParseState state;
  state.handle = &handle;
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, line_length(text));
    text.remove_prefix(piece.size());
    ++state.line;
    if (state.between_records && piece.find_first_not_of("\r\n") != std::string_view::npos) {
      state.between_records = false;
      state.record_line = state.field_line = state.line;
    }
    if (csv_parse(&parser, piece.data(), piece.size(), on_field, on_record, &state) != piece.size()) {
      const int error = csv_error(&parser);
      throw CsvError(error == CSV_ENOMEM || error == CSV_ETOOBIG ? CsvFault::NoRoom : CsvFault::StrayQuote,
                     state.line, state.record_line, csv_strerror(error));
    }
    if (state.failure) std::rethrow_exception(state.failure);
  }
  if (csv_fini(&parser, on_field, on_record, &state) != 0) {
    throw CsvError(CsvFault::NeverClosed, state.field_line, state.record_line, csv_strerror(csv_error(&parser)));
  }
  if (state.failure) std::rethrow_exception(state.failure);
}

void read_csv_table(std::string_view bytes, const std::filesystem::path& path, const RecordHandler& handle) {
  require_utf8(bytes, path);
  try {
    read_csv_text(bytes, ',', handle);
  } catch (const CsvError& e) {
    throw InputError(path.string() + " line " + std::to_string(e.line()) + ": " + e.message(), e.line());
  }
}

void read_csv_file(const std::filesystem::path& path, FileKind kind, const RecordHandler& handle) {
  read_csv_table(read_text_file(path, kind), path, handle);
}

}  // namespace wlm::text
