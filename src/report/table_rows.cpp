#include "report/table_rows.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "limits.hpp"
#include "portable/float_chars.hpp"
#include "records/edit/output_editing.hpp"

namespace wlm {
namespace {

bool all_nul(std::span<const unsigned char> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return c == 0; });
}

bool is_control(unsigned char c) { return c < 32 || c == 127; }

// A blank, or a byte the tables write as one.
bool blank_in_table(char c) { return c == ' ' || is_control(static_cast<unsigned char>(c)); }

std::string_view text_of(std::span<const unsigned char> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The length of the bytes less an incomplete UTF-8 sequence at their end: a
// lead byte followed by fewer continuation bytes than it announces.
std::size_t without_incomplete_tail(std::string_view bytes) {
  std::size_t continuations = 0;
  std::size_t i = bytes.size();
  while (i > 0 && continuations < 3 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80) {
    --i;
    ++continuations;
  }
  if (i == 0) return bytes.size();
  const auto lead = static_cast<unsigned char>(bytes[i - 1]);
  std::size_t length = 0;
  if ((lead & 0xE0) == 0xC0) length = 2;
  else if ((lead & 0xF0) == 0xE0) length = 3;
  else if ((lead & 0xF8) == 0xF0) length = 4;
  if (length > continuations + 1) return i - 1;
  return bytes.size();
}

void append_iso_field(std::span<const unsigned char> iso, std::string& out) {
  if (all_nul(iso)) return;
  std::string_view text = text_of(iso);
  while (!text.empty() && blank_in_table(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank_in_table(text.back())) text.remove_suffix(1);
  append_table_text(text, out);
}

void append_name_field(std::span<const unsigned char> name, std::string& out) {
  if (all_nul(name)) return;
  std::string_view text = text_of(name);
  while (!text.empty() && blank_in_table(text.back())) text.remove_suffix(1);
  append_table_text(text.substr(0, without_incomplete_tail(text)), out);
}

// MWL through the report's own fixed-point editing, in a field wide enough
// never to overflow, without the blanks in front; a value below 1, which the
// editing writes without its 0 in front of the point, gets it back.
void append_mwl_field(float mwl, std::string& out) {
  std::string field;
  append_fixed_field(mwl, kTableRealFieldWidth, 3, 0, false, field);
  const std::size_t first = std::min(field.find_first_not_of(' '), field.size());
  if (first < field.size() && field[first] == '.') out.push_back('0');
  out.append(field, first);
}

template <class Integer>
void append_number(Integer value, std::string& out) {
  char buffer[32];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

void append_fixed_number(double value, int decimals, std::string& out) {
  char buffer[64];
  const std::to_chars_result r = fixed_to_chars(buffer, buffer + sizeof buffer, value, decimals);
  out.append(buffer, r.ptr);
}

void append_flag(bool flag, std::string& out) { out.push_back(flag ? '1' : '0'); }

}  // namespace

void append_table_text(std::string_view text, std::string& out) {
  const bool quoted = text.find('"') != std::string_view::npos;
  if (quoted) out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(is_control(static_cast<unsigned char>(c)) ? ' ' : c);
  }
  if (quoted) out.push_back('"');
}

void append_table_header(std::span<const std::string_view> columns, std::string& out) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out.push_back(kTableSeparator);
    out.append(columns[i]);
  }
  out.push_back(kTableRowEnd);
}

void append_language_identity(std::span<const unsigned char> iso_code, std::span<const unsigned char> name,
                              std::string& out) {
  append_iso_field(iso_code, out);
  out.push_back(kTableSeparator);
  append_name_field(name, out);
  out.push_back(kTableSeparator);
}

void append_table_row(const TableRow& row, const TableParameters& parameters, std::string& out) {
  append_language_identity(row.iso_code, row.name, out);
  append_mwl_field(row.mwl, out);
  out.push_back(kTableSeparator);
  append_number(row.sr, out);
  out.push_back(kTableSeparator);
  append_number(row.nw, out);
  out.push_back(kTableSeparator);
  append_fixed_number(row.sr_at_min, 3, out);
  out.push_back(kTableSeparator);
  append_number(parameters.minimum_word_count, out);
  out.push_back(kTableSeparator);
  append_number(parameters.date_limit, out);
  out.push_back(kTableSeparator);
  append_flag(parameters.loanwords_excluded, out);
  out.push_back(kTableSeparator);
  append_number(row.loan_entries, out);
  out.push_back(kTableRowEnd);
}

void append_entry_figures(const EntryFigures& entry, std::string& out) {
  append_number(entry.meaning, out);
  out.push_back(kTableSeparator);
  append_number(entry.segments, out);
  out.push_back(kTableSeparator);
  append_flag(entry.segments != 0, out);
  out.push_back(kTableSeparator);
  append_flag(entry.loan, out);
  out.push_back(kTableRowEnd);
}

}  // namespace wlm
