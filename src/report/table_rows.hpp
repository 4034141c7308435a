// The two tables for tools: the table of languages that `wlmeasure --tsv`
// writes (a row per reported language) and the table of entries that
// `wlmeasure --entries` writes (a row per counted or uncounted entry). Both
// have a header row; fields are separated by TABs, rows ended by LF, nothing
// is padded. Their columns, and how each column's values are written, are
// those of report/table_columns.hpp; each kind of value has one writer here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "limits.hpp"
#include "report/language_accumulator.hpp"
#include "report/table_columns.hpp"

namespace wlm {

inline constexpr char kTableSeparator = '\t';
inline constexpr char kTableRowEnd = '\n';

// The most fields a row of either table has.
inline constexpr std::size_t kMostTableColumns = std::max(columns::kLanguageTable.size(), columns::kEntryTable.size());

// Both tables start with the language's identity, written once per language
// by append_language_identity.
inline constexpr std::size_t kIdentityColumns = 2;
static_assert(columns::kLanguageTable[0] == "iso" && columns::kLanguageTable[1] == "language" &&
              columns::kEntryTable[0] == "iso" && columns::kEntryTable[1] == "language");

// The run's parameters, repeated in every row of the table of languages.
struct TableParameters {
  std::int32_t minimum_word_count = 0;
  std::int32_t date_limit = 0;
  bool loanwords_excluded = false;
  std::int64_t rarefaction_tokens = kDefaultRarefactionTokens;
};

// One entry, after its language's identity fields.
struct EntryFigures {
  std::int32_t meaning = 0;
  std::int64_t segments = 0;  // the segments the run counted for it; 0 is an uncounted entry
  bool loan = false;          // the form it counts (counting none, its first form) is marked as a loan
  bool loan_rewritten = false;  // loanword exclusion changed what it counts
};

// A field's value: the Written kind of its column says which member holds it.
struct FieldValue {
  std::string_view text;     // Text
  std::int64_t integer = 0;  // Integer, Flag
  double decimal = 0.0;      // Decimal, ReportDecimal (a float, held exactly)
  bool empty = false;        // a number left empty where it is undefined
};

// Appends the value as its column's kind writes it. The one writer of each
// kind: text through append_table_text; a whole number with as many digits
// as it takes; a decimal with three decimals; MWL through the report's own
// editing; a flag as 0 or 1; an empty value as nothing.
void append_field(columns::Written written, const FieldValue& value, std::string& out);

// The one rule for the text of a field of every table: each control byte
// (below 32, and 127) becomes a blank, so that no TAB, line end or NUL
// byte reaches a reader; a text holding a double quote is written in
// double quotes, its own quotes doubled. Other bytes are kept as they are.
void append_table_text(std::string_view text, std::string& out);

// Splits the table's text of a row (fields with TABs between them, no line
// end) into `fields`, as many as they hold; returns how many it filled.
// No field holds a TAB: the tables write one as a blank.
std::size_t split_table_fields(std::string_view text, std::span<std::string_view> fields);

// Appends the header row of `columns`, LF included.
void append_table_header(std::span<const std::string_view> columns, std::string& out);

// Appends the language's identity fields, each followed by a TAB: the ISO
// code without leading and trailing blanks, and the name (50 bytes) without
// trailing blanks and an incomplete UTF-8 sequence at its end (a control
// byte counts as a blank there too). A field that
// is all NUL bytes (no data line or name line read yet) is empty.
void append_language_identity(std::span<const unsigned char> iso_code, std::span<const unsigned char> name,
                              std::string& out);

// Appends the fields of the table of languages after the identity, from
// mwl on, with TABs between them and no line end.
void append_language_measures(const LanguageFigures& figures, const TableParameters& parameters, std::string& out);

// Appends the fields of an entry row after the identity, from meaning on,
// with TABs between them and no line end.
void append_entry_figures(const EntryFigures& entry, std::string& out);

}  // namespace wlm
