// Every column of every table the programs write, defined once: its name,
// how its values are written, and how a plot or the page names it. A table
// is a list of these names in order; the converter, the plot and the page
// look a column up by its name, never by its position. This header needs
// nothing but the standard library, so that the companion programs include
// it without linking the core.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace wlm::columns {

// How a column's values are written.
enum class Written {
  Text,           // through the tables' one rule for a text field
  Integer,        // a whole number, with as many digits as it takes
  Decimal,        // three decimals, rounded from the double's exact value
  ReportDecimal,  // MWL: the 32-bit value with three decimals, edited as the report edits it
  Flag,           // 0 or 1
};

// What a plot may draw around a value of the column as its error bar.
enum class Spread {
  None,
  StandardError,  // the standard error of a mean: `spread_column` / sqrt(nw)
  Deviation,      // `spread_column` itself
};

struct Column {
  std::string_view name;
  Written written = Written::Text;
  bool may_be_empty = false;       // a number left empty where it is undefined
  std::string_view title;          // an axis title; empty for a column that holds no measure
  std::string_view short_title;    // the column named within a line of text
  std::string_view spread_column;  // the column its error bar comes from
  Spread spread = Spread::None;
};

// A column of text, or of numbers that no plot draws.
constexpr Column plain(std::string_view name, Written written = Written::Text) {
  return Column{name, written, false, {}, {}, {}, Spread::None};
}

// A column a plot can draw: its axis title and its name within a line.
constexpr Column measure(std::string_view name, Written written, std::string_view title,
                         std::string_view short_title, bool may_be_empty = false) {
  return Column{name, written, may_be_empty, title, short_title, {}, Spread::None};
}

// A measure with the column of its spread.
constexpr Column with_spread(Column column, std::string_view spread_column, Spread spread) {
  column.spread_column = spread_column;
  column.spread = spread;
  return column;
}

inline constexpr std::array kColumns = {
    // Where a row comes from.
    plain("dataset"),
    plain("dataset_version"),
    plain("concepts"),
    plain("language_id"),
    plain("glottocode"),
    plain("iso"),
    plain("language"),
    // A language's measures.
    with_spread(measure("mwl", Written::ReportDecimal, "MWL (mean segments per entry)", "MWL"), "mwl_sd",
                Spread::StandardError),
    measure("sr", Written::Integer, "SR (distinct segments)", "SR"),
    measure("nw", Written::Integer, "NW (counted entries)", "NW"),
    measure("sr_at_min", Written::Decimal, "SR at the minimum word count (expected distinct segments)",
            "SR at the minimum word count"),
    measure("min_words", Written::Integer, "minimum word count", "minimum word count"),
    measure("date_limit", Written::Integer, "date limit", "date limit"),
    plain("loanwords_excluded", Written::Flag),
    measure("loan_entries", Written::Integer, "entries rewritten for a loan", "entries rewritten for a loan"),
    measure("mwl_sd", Written::Decimal, "standard deviation of segments per entry",
            "standard deviation of segments per entry", true),
    measure("segment_tokens", Written::Integer, "segment tokens of the counted entries", "segment tokens"),
    with_spread(measure("sr_at_tokens", Written::Decimal,
                        "SR at a common number of segment tokens (expected distinct segments)",
                        "SR at a common number of tokens", true),
                "sr_at_tokens_sd", Spread::Deviation),
    measure("sr_at_tokens_sd", Written::Decimal, "standard deviation of SR at a common number of tokens",
            "standard deviation of SR at a common number of tokens", true),
    measure("rarefaction_tokens", Written::Integer, "segment tokens drawn", "segment tokens drawn"),
    measure("entropy", Written::Decimal, "entropy of the segments (bits)", "entropy"),
    measure("sr_consonants", Written::Integer, "distinct consonants", "distinct consonants"),
    measure("sr_vowels", Written::Integer, "distinct vowels", "distinct vowels"),
    measure("sr_other", Written::Integer, "distinct other segments", "distinct other segments"),
    // An entry.
    plain("meaning", Written::Integer),
    plain("concept_id"),
    plain("concepticon_gloss"),
    plain("form"),
    plain("form_segments"),
    measure("segments", Written::Integer, "segments of the entry", "segments"),
    plain("counted", Written::Flag),
    plain("loan", Written::Flag),
    plain("loan_rewritten", Written::Flag),
    plain("concept_match"),
};

// The column of that name; nullptr for a name no table of the programs has
// (a LanguageTable column named with --with, say).
constexpr const Column* find_column(std::string_view name) {
  for (const Column& column : kColumns) {
    if (column.name == name) return &column;
  }
  return nullptr;
}

// The tables, each a list of names in order.

// `wlmeasure --tsv`: a row per reported language.
inline constexpr std::array<std::string_view, 16> kLanguageTable = {
    "iso",          "language",           "mwl",        "sr",             "nw",
    "sr_at_min",    "min_words",          "date_limit", "loanwords_excluded", "loan_entries",
    "mwl_sd",       "segment_tokens",     "sr_at_tokens", "sr_at_tokens_sd", "rarefaction_tokens",
    "entropy"};

// `wlmeasure --entries`: a row per entry the run segments.
inline constexpr std::array<std::string_view, 7> kEntryTable = {"iso",     "language", "meaning",       "segments",
                                                                "counted", "loan",     "loan_rewritten"};

// The tables of wlmeasure-cldf: its identity of a language first, then the
// LanguageTable columns named with --with, then the columns below.
inline constexpr std::array<std::string_view, 7> kWordlistIdentity = {
    "dataset", "dataset_version", "concepts", "language_id", "glottocode", "iso", "language"};

// After the identity and --with: the language table's measures (those of
// `wlmeasure --tsv` from mwl on, then the classes of segments).
inline constexpr std::array<std::string_view, 17> kWordlistLanguageMeasures = {
    "mwl",          "sr",           "nw",         "sr_at_min",      "min_words",         "date_limit",
    "loanwords_excluded", "loan_entries", "mwl_sd", "segment_tokens", "sr_at_tokens", "sr_at_tokens_sd",
    "rarefaction_tokens", "entropy", "sr_consonants", "sr_vowels", "sr_other"};

// After the identity and --with: an entry's columns.
inline constexpr std::array<std::string_view, 10> kWordlistEntryColumns = {
    "meaning", "concept_id", "concepticon_gloss", "form", "form_segments",
    "segments", "counted", "loan", "loan_rewritten", "concept_match"};

// Every name of every table is a column defined above.
consteval bool all_defined(auto const& table) {
  for (const std::string_view name : table) {
    if (find_column(name) == nullptr) return false;
  }
  return true;
}
static_assert(all_defined(kLanguageTable) && all_defined(kEntryTable) && all_defined(kWordlistIdentity) &&
              all_defined(kWordlistLanguageMeasures) && all_defined(kWordlistEntryColumns));

}  // namespace wlm::columns
