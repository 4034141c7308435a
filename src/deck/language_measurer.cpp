/*
 * Implements LanguageMeasurer by forwarding entries to a LanguageAccumulator it owns, then turning
 * the accumulator's figures into the table's text with the table's own append functions. fields()
 * and entry_fields() split that text at its TABs into separate strings. The constructor calls
 * check_rarefaction_tokens, so a measurer never holds a token count outside the range.
 * measure_columns and entry_measure_columns drop the identity columns from the tables' column
 * lists, leaving the names of the fields that follow a row's language.
 */
#include "deck/language_measurer.hpp"

#include <array>
#include <stdexcept>

#include "report/language_accumulator.hpp"
#include "report/statistics.hpp"
#include "report/table_columns.hpp"
#include "report/table_rows.hpp"

namespace wlm {
namespace {

// The table's text of fields, one string each.
std::vector<std::string> split_fields(std::string_view text) {
  // The views point into `text`, which is only borrowed, so the first `count` of them are copied
  // into owned strings before returning.
  std::array<std::string_view, kMostTableColumns> fields;
  const std::size_t count = split_table_fields(text, fields);
  return std::vector<std::string>(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

void check_rarefaction_tokens(std::int64_t tokens) {
  if (!valid_rarefaction_tokens(tokens)) {
    throw std::invalid_argument("the segment tokens drawn for the rarefaction must lie in " +
                                std::to_string(kMinRarefactionTokens) + ".." + std::to_string(kMaxRarefactionTokens) +
                                ", not " + std::to_string(tokens));
  }
}

LanguageMeasurer::LanguageMeasurer(const MeasureParameters& parameters)
    : parameters_(parameters), accumulator_(std::make_unique<LanguageAccumulator>()) {
  check_rarefaction_tokens(parameters.rarefaction_tokens);
}

// Defined here, where LanguageAccumulator is a complete type, because the unique_ptr's deleter
// needs it.
LanguageMeasurer::~LanguageMeasurer() = default;
LanguageMeasurer::LanguageMeasurer(LanguageMeasurer&&) noexcept = default;
LanguageMeasurer& LanguageMeasurer::operator=(LanguageMeasurer&&) noexcept = default;

void LanguageMeasurer::add_entry(std::span<const std::int64_t> segments, bool loan_rewritten) {
  accumulator_->add_entry(segments, loan_rewritten);
}

bool LanguageMeasurer::reported() const {
  return language_reported(accumulator_->nw(), parameters_.minimum_word_count);
}

bool LanguageMeasurer::append_fields(std::string& out) {
  // An unreported language returns before any figures are computed, leaving `out` as it was.
  if (!reported()) return false;
  const TableParameters table{parameters_.minimum_word_count, parameters_.date_limit, parameters_.loanwords_excluded,
                              parameters_.rarefaction_tokens};
  append_language_measures(accumulator_->figures(parameters_.minimum_word_count, parameters_.rarefaction_tokens),
                           table, out);
  return true;
}

std::optional<std::vector<std::string>> LanguageMeasurer::fields() {
  std::string text;
  if (!append_fields(text)) return std::nullopt;
  return split_fields(text);
}

// Only the entries are forgotten; the parameters stay for the next language.
void LanguageMeasurer::clear() { accumulator_->clear(); }

std::span<const std::string_view> measure_columns() {
  return std::span<const std::string_view>(columns::kLanguageTable).subspan(kIdentityColumns);
}

std::vector<std::string> entry_fields(const EntryMeasure& entry) {
  std::string text;
  append_entry_figures(EntryFigures{entry.meaning, entry.segments, entry.loan, entry.loan_rewritten}, text);
  return split_fields(text);
}

std::span<const std::string_view> entry_measure_columns() {
  return std::span<const std::string_view>(columns::kEntryTable).subspan(kIdentityColumns);
}

}  // namespace wlm
