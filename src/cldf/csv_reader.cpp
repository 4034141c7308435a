#include "cldf/csv_reader.hpp"

#include <csv.h>

#include <cstring>
#include <exception>
#include <string_view>

#include "cldf/cldf_error.hpp"
#include "cldf/text_file.hpp"

namespace wlm::cldf {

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
  std::exception_ptr failure;  // a handler's error, passed on after the parse
};

void on_field(void* data, std::size_t length, void* state_pointer) {
  auto& state = *static_cast<ParseState*>(state_pointer);
  if (state.failure) return;
  state.fields.emplace_back(length == 0 ? "" : std::string(static_cast<const char*>(data), length));
  state.field_line = state.line;  // the next field starts after this one's comma
}

void on_record(int, void* state_pointer) {
  auto& state = *static_cast<ParseState*>(state_pointer);
  state.between_records = true;
  if (state.failure) return;
  // No exception may cross the C parser: it is kept and thrown after it.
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

}  // namespace

void read_csv(const std::filesystem::path& path, FileKind kind, const RecordHandler& handle) {
  const std::string bytes = read_text_file(path, kind);
  require_utf8(bytes, path);
  std::string_view text = without_byte_order_mark(bytes);

  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw CldfError("out of memory");
  ParserGuard guard{&parser};
  csv_set_space_func(&parser, no_padding);

  ParseState state;
  state.handle = &handle;
  const auto where = [&](long line) { return path.string() + " line " + std::to_string(line); };
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, line_length(text));
    text.remove_prefix(piece.size());
    ++state.line;
    if (state.between_records && piece.find_first_not_of("\r\n") != std::string_view::npos) {
      state.between_records = false;
      state.record_line = state.field_line = state.line;
    }
    if (csv_parse(&parser, piece.data(), piece.size(), on_field, on_record, &state) != piece.size()) {
      if (csv_error(&parser) == CSV_ENOMEM || csv_error(&parser) == CSV_ETOOBIG) {
        throw CldfError(where(state.line) + ": a field too large to hold");
      }
      throw CldfError(where(state.line) +
                      ": a double quote inside a field that is not quoted, or after the closing quote "
                      "(write the field in double quotes and the quote doubled)");
    }
    if (state.failure) std::rethrow_exception(state.failure);
  }
  if (csv_fini(&parser, on_field, on_record, &state) != 0) {
    throw CldfError(where(state.field_line) + ": a quoted field that starts here is never closed");
  }
  if (state.failure) std::rethrow_exception(state.failure);
}

}  // namespace wlm::cldf
