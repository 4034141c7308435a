/*
 * Turns a language's or an entry's figures into the rows of the programs' tables, with fields
 * between separators. The columns after the identity are listed as pairs of a column name and a
 * getter; compile-time checks hold these names to the table's own list, and each column's Written
 * kind is looked up once while compiling. append_fields walks such a list, takes each FieldValue
 * from the row and hands it to append_field, which writes it by its kind. A language row is the
 * identity from append_language_identity, which ends in a separator, followed by
 * append_language_measures.
 */
#include "report/table_rows.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "limits.hpp"
#include "portable/float_chars.hpp"
#include "records/edit/output_editing.hpp"

namespace wlm {
namespace {

using columns::Written;

// The decimals of a Decimal and a ReportDecimal field.
constexpr int kTableDecimals = 3;

// True for an empty span too; an all-NUL ISO code or name becomes an empty field.
bool all_nul(std::span<const unsigned char> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](unsigned char c) { return c == 0; });
}

// The ASCII control bytes 0 to 31 and DEL.
bool is_control(unsigned char c) { return c < 32 || c == 127; }

// A blank, or a byte the tables write as one.
bool blank_in_table(char c) { return c == ' ' || is_control(static_cast<unsigned char>(c)); }

// A view, not a copy: it lasts only as long as the bytes it was given.
std::string_view text_of(std::span<const unsigned char> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The length of the bytes less an incomplete UTF-8 sequence at their end: a
// lead byte followed by fewer continuation bytes than it announces.
std::size_t without_incomplete_tail(std::string_view bytes) {
  std::size_t continuations = 0;
  std::size_t i = bytes.size();
  // Steps back over at most three continuation bytes (10xxxxxx), the most that follow a four-byte
  // sequence's lead.
  while (i > 0 && continuations < 3 && (static_cast<unsigned char>(bytes[i - 1]) & 0xC0) == 0x80) {
    --i;
    ++continuations;
  }
  // Nothing but continuation bytes: with no lead to judge by, the bytes stay whole.
  if (i == 0) return bytes.size();
  const auto lead = static_cast<unsigned char>(bytes[i - 1]);
  std::size_t length = 0;
  // The lead's high bits give the sequence's length; an ASCII or continuation byte leaves it 0,
  // and then nothing is cut.
  if ((lead & 0xE0) == 0xC0) length = 2;
  else if ((lead & 0xF0) == 0xE0) length = 3;
  else if ((lead & 0xF8) == 0xF0) length = 4;
  // Example: bytes ending in E2 82 have one continuation after a three-byte lead, 3 > 1 + 1, so
  // both go; a complete C3 A9 gives 2 > 2, false, and stays.
  if (length > continuations + 1) return i - 1;
  return bytes.size();
}

std::string_view iso_text(std::span<const unsigned char> iso) {
  // Otherwise blanks and control bytes are trimmed from both ends.
  if (all_nul(iso)) return {};
  std::string_view text = text_of(iso);
  while (!text.empty() && blank_in_table(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank_in_table(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view name_text(std::span<const unsigned char> name) {
  // A name loses only trailing blanks and control bytes; leading ones stay.
  if (all_nul(name)) return {};
  std::string_view text = text_of(name);
  while (!text.empty() && blank_in_table(text.back())) text.remove_suffix(1);
  // An incomplete UTF-8 sequence left at the end of the trimmed name is dropped, so the field
  // never ends inside a character.
  return text.substr(0, without_incomplete_tail(text));
}

// MWL through the report's own fixed-point editing, in a field wide enough
// never to overflow, without the blanks in front; a value below 1, which the
// editing writes without its 0 in front of the point, gets it back.
void append_report_decimal(float value, std::string& out) {
  std::string field;
  append_fixed_field(value, kTableRealFieldWidth, kTableDecimals, 0, false, field);
  // An all-blank field gives npos, which min clamps to the size so that nothing is appended.
  const std::size_t first = std::min(field.find_first_not_of(' '), field.size());
  // Example: 0.5 edits as blanks then .500, so a 0 goes in first and the field reads 0.500; 12.25
  // reads 12.250 unchanged.
  if (first < field.size() && field[first] == '.') out.push_back('0');
  out.append(field, first);
}

void append_integer(std::int64_t value, std::string& out) {
  char buffer[32];
  // 32 bytes hold any int64 in decimal (20 characters at most with the sign), so r.ptr ends the
  // digits.
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

void append_decimal(double value, std::string& out) {
  char buffer[64];
  const std::to_chars_result r = fixed_to_chars(buffer, buffer + sizeof buffer, value, kTableDecimals);
  out.append(buffer, r.ptr);
}

// Where a field's value comes from in a row of one of the tables.
template <class Row>
struct FieldSource {
  std::string_view column;
  // A plain function pointer, so the lists of sources can be constant expressions.
  FieldValue (*value)(const Row&);
};

// A value as its field holds it.
constexpr FieldValue value_of(std::int64_t value) { return FieldValue{{}, value, 0.0, false}; }
// Narrower integers and flags widen to the 64-bit integer member; a bool becomes 1 or 0.
constexpr FieldValue value_of(std::int32_t value) { return value_of(std::int64_t{value}); }
constexpr FieldValue value_of(bool value) { return value_of(std::int64_t{value ? 1 : 0}); }
constexpr FieldValue value_of(double value) { return FieldValue{{}, 0, value, false}; }
// A float widens to double exactly, so the cast back in append_field gives MWL's own 32-bit value.
constexpr FieldValue value_of(float value) { return value_of(static_cast<double>(value)); }
// An absent optional becomes an empty field, written as nothing between its separators.
constexpr FieldValue value_of(const std::optional<double>& value) {
  return value ? value_of(*value) : FieldValue{{}, 0, 0.0, true};
}

// The table of languages after the identity.
struct LanguageRow {
  // References only: a LanguageRow lasts for one append call and must not outlive the figures or
  // the parameters.
  const LanguageFigures& figures;
  const TableParameters& parameters;
};

// figure and parameter turn a pointer to member into a getter, so each list entry names its member
// once; figure reads the language's figures, parameter the run's settings.
template <auto member>
FieldValue figure(const LanguageRow& row) {
  return value_of(row.figures.*member);
}
template <auto member>
FieldValue parameter(const LanguageRow& row) {
  return value_of(row.parameters.*member);
}

// The order here is the table's order after the identity; follow_the_table rejects any mismatch at
// compile time.
constexpr std::array<FieldSource<LanguageRow>, 14> kLanguageMeasureFields = {{
    {"mwl", figure<&LanguageFigures::mwl>},
    {"sr", figure<&LanguageFigures::sr>},
    {"nw", figure<&LanguageFigures::nw>},
    {"sr_at_min", figure<&LanguageFigures::sr_at_min>},
    {"min_words", parameter<&TableParameters::minimum_word_count>},
    {"date_limit", parameter<&TableParameters::date_limit>},
    {"loanwords_excluded", parameter<&TableParameters::loanwords_excluded>},
    {"loan_entries", figure<&LanguageFigures::loan_entries>},
    {"mwl_sd", figure<&LanguageFigures::mwl_sd>},
    {"segment_tokens", figure<&LanguageFigures::segment_tokens>},
    {"sr_at_tokens", figure<&LanguageFigures::sr_at_tokens>},
    {"sr_at_tokens_sd", figure<&LanguageFigures::sr_at_tokens_sd>},
    {"rarefaction_tokens", parameter<&TableParameters::rarefaction_tokens>},
    {"entropy", figure<&LanguageFigures::entropy>},
}};

// The table of entries after the identity: an entry counts when it has segments.
template <auto member>
FieldValue entry(const EntryFigures& e) {
  return value_of(e.*member);
}
// Counted is worked out, not stored: an entry of 0 segments is written as 0.
FieldValue counted(const EntryFigures& e) { return value_of(e.segments != 0); }

constexpr std::array<FieldSource<EntryFigures>, 5> kEntryFields = {{
    {"meaning", entry<&EntryFigures::meaning>},
    {"segments", entry<&EntryFigures::segments>},
    {"counted", counted},
    {"loan", entry<&EntryFigures::loan>},
    {"loan_rewritten", entry<&EntryFigures::loan_rewritten>},
}};

// The sources name the table's columns after the identity, in order.
template <class Row, std::size_t N, std::size_t M>
consteval bool follow_the_table(const std::array<FieldSource<Row>, N>& fields,
                                const std::array<std::string_view, M>& table) {
  // Example: the language table has 16 names and 14 sources, so the check passes only when the
  // identity is 2 columns.
  if (N + kIdentityColumns != M) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (fields[i].column != table[kIdentityColumns + i]) return false;
  }
  return true;
}
static_assert(follow_the_table(kLanguageMeasureFields, columns::kLanguageTable));
static_assert(follow_the_table(kEntryFields, columns::kEntryTable));

// How each source's column is written, looked up once, when compiling.
template <class Row, std::size_t N>
consteval std::array<Written, N> written_kinds(const std::array<FieldSource<Row>, N>& fields) {
  std::array<Written, N> kinds{};
  // A name with no column would make this dereference fail compilation; the checks above keep each
  // source's name in the list of columns.
  for (std::size_t i = 0; i < N; ++i) kinds[i] = columns::find_column(fields[i].column)->written;
  return kinds;
}
constexpr auto kLanguageMeasureKinds = written_kinds(kLanguageMeasureFields);
constexpr auto kEntryKinds = written_kinds(kEntryFields);

template <class Row, std::size_t N>
void append_fields(const std::array<FieldSource<Row>, N>& fields, const std::array<Written, N>& kinds,
                   const Row& row, std::string& out) {
  for (std::size_t i = 0; i < N; ++i) {
    // Separators go only between fields; whatever ends the row is left to the caller.
    if (i > 0) out.push_back(kTableSeparator);
    append_field(kinds[i], fields[i].value(row), out);
  }
}

}  // namespace

void append_field(Written written, const FieldValue& value, std::string& out) {
  // An empty value writes nothing, whatever its kind, leaving the field blank between its
  // separators.
  if (value.empty) return;
  switch (written) {
    case Written::Text: return append_table_text(value.text, out);
    case Written::Integer: return append_integer(value.integer, out);
    case Written::Decimal: return append_decimal(value.decimal, out);
    case Written::ReportDecimal: return append_report_decimal(static_cast<float>(value.decimal), out);
    // Any nonzero integer writes 1.
    case Written::Flag: out.push_back(value.integer != 0 ? '1' : '0'); return;
  }
}

void append_table_text(std::string_view text, std::string& out) {
  // A text with a double quote is wrapped in quotes and each quote doubled, so a"b becomes "a""b";
  // any other text goes out unquoted.
  const bool quoted = text.find('"') != std::string_view::npos;
  if (quoted) out.push_back('"');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    // Control bytes become blanks, so no text can put a tab or line break into a row.
    out.push_back(is_control(static_cast<unsigned char>(c)) ? ' ' : c);
  }
  if (quoted) out.push_back('"');
}

// Fills at most fields.size() views and returns how many it filled. With room for two, x, y and z
// gives x and y, and z is never read. Text with no separator is one field; empty text gives one
// empty field, and an empty span gives 0.
std::size_t split_table_fields(std::string_view text, std::span<std::string_view> fields) {
  std::size_t count = 0;
  for (std::size_t start = 0; count < fields.size();) {
    const std::size_t end = text.find(kTableSeparator, start);
    fields[count++] = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return count;
}

// Column names are written as they are, unquoted, and the header ends the row itself.
void append_table_header(std::span<const std::string_view> columns, std::string& out) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) out.push_back(kTableSeparator);
    out.append(columns[i]);
  }
  out.push_back(kTableRowEnd);
}

// append_language_identity writes the identity as Text without looking the kinds up, which is
// right only while the table's first two columns are Text.
static_assert(columns::find_column(columns::kLanguageTable[0])->written == Written::Text &&
              columns::find_column(columns::kLanguageTable[1])->written == Written::Text);

void append_language_identity(std::span<const unsigned char> iso_code, std::span<const unsigned char> name,
                              std::string& out) {
  // Each identity field is followed by a separator, so the measures appended next start their
  // first field directly.
  for (const std::string_view text : {iso_text(iso_code), name_text(name)}) {
    append_field(Written::Text, FieldValue{text, 0, 0.0, false}, out);
    out.push_back(kTableSeparator);
  }
}

void append_language_measures(const LanguageFigures& figures, const TableParameters& parameters, std::string& out) {
  append_fields(kLanguageMeasureFields, kLanguageMeasureKinds, LanguageRow{figures, parameters}, out);
}

// An entry's getters read EntryFigures directly; no wrapper row is needed.
void append_entry_figures(const EntryFigures& entry, std::string& out) {
  append_fields(kEntryFields, kEntryKinds, entry, out);
}

}  // namespace wlm
