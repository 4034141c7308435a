/*
 * Builds a tab-separated measured table by running the deck in this process and turning each
 * reported row into a line. TableBuilder writes the header when constructed, add appends one line
 * per row callback, and take hands over the text after run_deck returns. Each line starts with the
 * language's LanguageColumns cells, found through the row's language_line. In entries mode the
 * entry's own columns follow, then the run's fields past its identity. A row that matches no known
 * language or entry throws InputError.
 */
#include "wordlist/measured_tables.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "text/input_error.hpp"
#include "wordlist/entries.hpp"

namespace wlm::wordlist {

using text::InputError;
namespace {

// The fields of `wlmeasure --entries` and of `--tsv` before their figures:
// the deck's ISO code and name, which the language columns replace.
constexpr std::size_t kDeckIdentityFields = 2;

// The fields of an entry row of the run: iso, language, meaning, segments, counted, loan, loan_rewritten.
constexpr std::size_t kRunMeaningField = 2;
// The run's fields from here on (segments, counted, loan, loan_rewritten) are copied after the
// entry's own columns.
constexpr std::size_t kRunFiguresField = 3;

// The first five are written by add_entry; the last four are the run's fields from
// kRunFiguresField on.
constexpr std::array<std::string_view, 9> kEntryColumns = {"meaning", "concept_id", "concepticon_gloss",
                                                           "form",    "form_segments", "segments",
                                                           "counted", "loan",          "loan_rewritten"};

void append_fields(std::span<const std::string> fields, std::string& out) {
  for (const std::string& field : fields) {
    out += field;
    out += '\t';
  }
}

// Every field is written with a trailing tab, so the row's last tab becomes its newline; requires
// out to be non-empty.
void end_row(std::string& out) { out.back() = '\n'; }

// The ParameterTable's Concepticon gloss of the concept, or where it has
// none and the meanings come from a concept list, the list's gloss.
std::string_view concepticon_gloss(const Conversion& c, const Concept& parameter, std::int32_t meaning) {
  if (!parameter.concepticon_gloss.empty()) return parameter.concepticon_gloss;
  // The list's gloss is used only when the meanings were numbered from a concept list; for any
  // other source the gloss stays empty.
  const bool from_list = c.concepts.source == ConceptSource::DefaultList ||
                         c.concepts.source == ConceptSource::NamedList || c.concepts.source == ConceptSource::ListFile;
  if (!from_list) return {};
  const auto at = std::find_if(c.concepts.meanings.begin(), c.concepts.meanings.end(),
                               [&](const Meaning& m) { return m.number == meaning; });
  return at == c.concepts.meanings.end() ? std::string_view() : std::string_view(at->gloss);
}

class TableBuilder {
 public:
  TableBuilder(const Conversion& c, RunMode mode, const LanguageColumns& columns)
      : c_(c), mode_(mode), columns_(columns) {
    for (const std::string& name : columns.names) text_ += name + '\t';
    for (const std::string_view name : measured_columns(mode)) (text_ += name) += '\t';
    end_row(text_);
  }

  void add(const Row& row) {
    // lower_bound needs name_lines sorted ascending; the match's position also indexes
    // selection.languages, so the two run in parallel.
    const auto at = std::lower_bound(c_.name_lines.begin(), c_.name_lines.end(), row.language_line);
    if (at == c_.name_lines.end() || *at != row.language_line) unexpected(row);
    const LanguageEntries& language = c_.selection.languages[static_cast<std::size_t>(at - c_.name_lines.begin())];
    append_fields(columns_.cells[static_cast<std::size_t>(language.language)], text_);
    if (mode_ == RunMode::Entries) add_entry(row, language);
    // Entry rows skip iso, language and meaning, since add_entry already wrote the meaning;
    // language rows skip the deck's iso and name, which the language columns replace.
    for (std::size_t i = mode_ == RunMode::Entries ? kRunFiguresField : kDeckIdentityFields; i < row.fields.size(); ++i) {
      (text_ += row.fields[i]) += '\t';
    }
    end_row(text_);
  }

  std::string take() { return std::move(text_); }

 private:
  // The entry's own columns: its word line is the deck's line after the
  // language's name line and data line, one per entry.
  void add_entry(const Row& row, const LanguageEntries& language) {
    const std::int64_t index = row.deck_line - row.language_line - 2;
    if (index < 0 || index >= static_cast<std::int64_t>(language.entries.size())) unexpected(row);
    const Entry& entry = language.entries[static_cast<std::size_t>(index)];
    // Checks that the run's meaning number matches the entry's, so a deck that disagrees with the
    // selection throws instead of writing another entry's columns.
    if (row.fields[kRunMeaningField] != std::to_string(entry.meaning)) unexpected(row);
    const std::optional<std::int32_t> counted = counted_form(entry, c_.list, c_.deck_settings.exclude_loans);
    // When no form counts, the first form still supplies the concept, but the Form and Segments
    // cells are written empty.
    const Form& form = c_.list.forms[static_cast<std::size_t>(counted.value_or(entry.forms.front()))];
    const Concept& parameter = c_.list.concepts[static_cast<std::size_t>(form.concept_index)];
    (text_ += row.fields[kRunMeaningField]) += '\t';
    (text_ += table_text(parameter.id)) += '\t';
    (text_ += table_text(concepticon_gloss(c_, parameter, entry.meaning))) += '\t';
    (text_ += counted ? table_text(form.text) : std::string()) += '\t';
    (text_ += counted ? table_text(form.segments_cell) : std::string()) += '\t';
  }

  [[noreturn]] void unexpected(const Row& row) const {
    throw InputError("the measured deck gave a row for its line " + std::to_string(row.deck_line) +
                     ", which holds no language or entry the deck was made with");
  }

  const Conversion& c_;
  RunMode mode_;
  const LanguageColumns& columns_;
  std::string text_;
};

}  // namespace

std::span<const std::string_view> measured_columns(RunMode mode) {
  if (mode == RunMode::Entries) return kEntryColumns;
  return table_columns(RunMode::Table).subspan(kDeckIdentityFields);
}

std::string measured_table(const Conversion& conversion, RunMode mode, const LanguageColumns& columns) {
  TableBuilder table(conversion, mode, columns);
  RunRequest request;
  request.mode = mode;
  request.rows = [&](const Row& row) { table.add(row); };
  // The rows callback fills the table during run_deck, before the status is checked; on failure
  // the partial text is dropped with the thrown error.
  const RunResult run = run_deck(conversion.deck, request);
  if (run.status != 0) {
    throw InputError("the deck made from the word list could not be measured: " +
                     (run.failure ? run.failure->code + " " + run.failure->message : std::string("no failure named")));
  }
  return table.take();
}

}  // namespace wlm::wordlist
