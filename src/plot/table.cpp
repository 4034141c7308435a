#include "plot/table.hpp"

#include <csv.h>

#include <memory>
#include <new>

namespace wlm::plot {
namespace {

// What the parser's callbacks fill in while the text is fed line by line.
struct Collector {
  Table table;
  std::vector<std::string> row;
  long line = 0;        // the line being fed
  long row_line = 0;    // where the row being read began
  bool row_open = false;
  bool have_header = false;
  // The first fault found inside a callback; the callbacks run inside the C
  // parser, so they note it here instead of throwing through it.
  long fault_line = 0;
  std::string fault;

  void begin_row() {
    if (!row_open) {
      row_open = true;
      row_line = line;
    }
  }
};

void note_out_of_memory(Collector& c) {
  c.fault_line = c.line;
  c.fault = "out of memory";  // short enough to need no allocation
}

void on_field(void* bytes, std::size_t length, void* data) {
  auto& c = *static_cast<Collector*>(data);
  if (!c.fault.empty()) return;
  c.begin_row();
  try {
    c.row.emplace_back(length == 0 ? std::string() : std::string(static_cast<const char*>(bytes), length));
  } catch (const std::bad_alloc&) {
    note_out_of_memory(c);
  }
}

void end_row(Collector& c) {
  if (!c.have_header) {
    c.table.header = std::move(c.row);
    c.table.header_line = c.row_line;
    c.have_header = true;
  } else if (c.row == c.table.header) {
    // The header again: tables of several runs joined end to end.
  } else {
    if (c.row.size() != c.table.header.size()) {
      c.fault_line = c.row_line;
      c.fault = "the row has " + std::to_string(c.row.size()) + " fields, the header " +
                std::to_string(c.table.header.size());
      return;
    }
    c.table.rows.push_back(std::move(c.row));
    c.table.row_lines.push_back(c.row_line);
  }
  c.row.clear();
  c.row_open = false;
}

void on_row_end(int, void* data) {
  auto& c = *static_cast<Collector*>(data);
  if (!c.fault.empty()) return;
  c.begin_row();
  try {
    end_row(c);
  } catch (const std::bad_alloc&) {
    note_out_of_memory(c);
  }
}

// Blanks and TABs are data here: a name keeps its spaces, and TAB is the
// delimiter.
int no_space(unsigned char) { return 0; }

bool is_blank_line(std::string_view line) { return line.find_first_not_of("\r\n") == std::string_view::npos; }

struct ParserDeleter {
  void operator()(csv_parser* p) const {
    csv_free(p);
    delete p;
  }
};

}  // namespace

Table read_table(std::string_view text) {
  std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
  if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw TableError(1, "out of memory");
  csv_set_delim(parser.get(), '\t');
  csv_set_space_func(parser.get(), no_space);

  Collector c;
  // A byte-order mark, as some editors put at the start of a UTF-8 file,
  // is no part of the first column's name.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = text.substr(at, next - at);
    ++c.line;
    // A row whose first field is quoted and spans lines began here.
    if (!c.row_open && !is_blank_line(line)) c.begin_row();
    if (csv_parse(parser.get(), line.data(), line.size(), on_field, on_row_end, &c) != line.size()) {
      if (csv_error(parser.get()) == CSV_EPARSE) {
        throw TableError(c.line, "a double quote stands inside an unquoted field or right after a closing quote "
                                 "(a field holding \" must be quoted whole, with the quote doubled inside)");
      }
      throw TableError(c.line, csv_strerror(csv_error(parser.get())));
    }
    if (!c.fault.empty()) throw TableError(c.fault_line, c.fault);
    at = next;
  }
  if (csv_fini(parser.get(), on_field, on_row_end, &c) != 0) {
    throw TableError(c.row_line, "a quoted field of the row beginning here is never closed");
  }
  if (!c.fault.empty()) throw TableError(c.fault_line, c.fault);
  if (!c.have_header) throw TableError(1, "the table is empty: no header row");
  return std::move(c.table);
}

}  // namespace wlm::plot
