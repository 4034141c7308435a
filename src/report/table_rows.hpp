// The two tables for tools: the table of languages that `wlmeasure --tsv`
// writes (a row per reported language) and the table of entries that
// `wlmeasure --entries` writes (a row per counted or uncounted entry). Both
// have a header row; fields are separated by TABs, rows ended by LF, nothing
// is padded. Every text field of either table goes through one rule,
// append_table_text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace wlm {

inline constexpr char kTableSeparator = '\t';
inline constexpr char kTableRowEnd = '\n';

inline constexpr std::array<std::string_view, 10> kLanguageTableColumns = {
    "iso", "language", "mwl", "sr", "nw", "sr_at_min", "min_words", "date_limit", "loanwords_excluded", "loan_entries"};
inline constexpr std::array<std::string_view, 6> kEntryTableColumns = {"iso",      "language", "meaning",
                                                                       "segments", "counted",  "loan"};
// The most fields a row of either table has.
inline constexpr std::size_t kMostTableColumns = kLanguageTableColumns.size();

// One reported language.
struct TableRow {
  std::span<const unsigned char> iso_code;  // the 3 bytes from the data line
  std::span<const unsigned char> name;      // the 50 bytes of the language name
  float mwl = 0.0f;
  std::int64_t sr = 0;
  std::int64_t nw = 0;
  double sr_at_min = 0.0;
  std::int64_t loan_entries = 0;  // selected entries that loanword exclusion rewrote for a loanword mark
};

// The run's parameters, repeated in every row as constant columns.
struct TableParameters {
  std::int32_t minimum_word_count = 0;
  std::int32_t date_limit = 0;
  bool loanwords_excluded = false;
};

// One entry, after the language's identity fields.
struct EntryFigures {
  std::int32_t meaning = 0;
  std::int32_t segments = 0;  // the segments the run counted for it; 0 is an uncounted entry
  bool loan = false;
};

// The one rule for the text of a field of every table: each control byte
// (below 32, and 127) becomes a blank, so that no TAB, line end or NUL
// byte reaches a reader; a text holding a double quote is written in
// double quotes, its own quotes doubled. Other bytes are kept as they are.
void append_table_text(std::string_view text, std::string& out);

// Appends the header row of `columns`, LF included.
void append_table_header(std::span<const std::string_view> columns, std::string& out);

// Appends the language's identity fields, each followed by a TAB: the ISO
// code without leading and trailing blanks, and the name (50 bytes) without
// trailing blanks and an incomplete UTF-8 sequence at its end (a control
// byte counts as a blank there too). A field that
// is all NUL bytes (no data line or name line read yet) is empty.
void append_language_identity(std::span<const unsigned char> iso_code, std::span<const unsigned char> name,
                              std::string& out);

// Appends one row of the language table, LF included. MWL has three
// decimals, edited like the report's; SR and NW are whole integers of any size.
void append_table_row(const TableRow& row, const TableParameters& parameters, std::string& out);

// Appends the fields of an entry row after the identity, LF included:
// meaning, segments, counted (1 when segments is not 0) and loan.
void append_entry_figures(const EntryFigures& entry, std::string& out);

}  // namespace wlm
