/*
 * Loads a word list from its CSV tables: the language and parameter tables, when the layout has
 * them, are read first into items and ID indexes, and then the forms table. Each form's language
 * and concept references are resolved against those indexes, or added to them when the layout has
 * no such table. Each form's segments come from its segments cell or from its text split into
 * grapheme clusters, and each distinct segment is stored once. Loan cells are gathered while the
 * forms are read, and turned into flags and copied onto the forms only after the last record.
 */
#include "cldf/wordlist.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <tuple>
#include <unordered_map>

#include "cldf/cldf_error.hpp"
#include "cldf/csv_reader.hpp"
#include "cldf/segments.hpp"
#include "cldf/utf8_text.hpp"

namespace wlm::cldf {

namespace {

// Where each role's column stands in a table's records (-1: nowhere).
class ColumnPositions {
 public:
  // Each role that the layout names a column for is matched against the header by exact, untrimmed
  // name; a required role still without a position throws, naming the column by the layout's name
  // or else by the standard one.
  ColumnPositions(const TableLayout& layout, const std::vector<std::string>& header,
                  std::initializer_list<Role> required)
      : file_(layout.path.string()), width_(header.size()) {
    // -1 marks a role as absent for has() and cell(), both when the layout names no column and
    // when the header lacks the named one.
    positions_.fill(-1);
    for (std::size_t role = 0; role < kRoleCount; ++role) {
      const std::optional<std::string>& name = layout.columns[role];
      if (!name) continue;
      for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == *name) {
          // The first matching header cell wins: with two columns of the same name, the later one
          // is never read.
          positions_[role] = static_cast<int>(i);
          break;
        }
      }
    }
    for (const Role role : required) {
      if (has(role)) continue;
      const std::optional<std::string>& name = layout.column(role);
      throw CldfError(file_ + ": no column " + escaped(name ? *name : std::string(standard_column_name(role))));
    }
  }

  bool has(Role role) const { return positions_[static_cast<std::size_t>(role)] >= 0; }
  const std::array<int, kRoleCount>& positions() const { return positions_; }

  // The record's cell for `role`, empty when the table has no such column.
  std::string_view cell(const std::vector<std::string>& fields, Role role) const {
    const int at = positions_[static_cast<std::size_t>(role)];
    // The view points into `fields`, so it is good only while that record lives; indexing is in
    // range because read_table checks the width before any row reaches here.
    return at < 0 ? std::string_view() : std::string_view(fields[static_cast<std::size_t>(at)]);
  }

  // Throws unless the record has as many fields as the header.
  void check_width(const std::vector<std::string>& fields, long line) const {
    // Both too few and too many fields are refused, so every position taken from the header
    // indexes a valid field.
    if (fields.size() != width_) {
      throw CldfError(file_ + " line " + std::to_string(line) + ": " + std::to_string(fields.size()) +
                      " fields where the header has " + std::to_string(width_));
    }
  }

 private:
  std::string file_;
  std::size_t width_;
  std::array<int, kRoleCount> positions_{};
};

// Reads one table: the header fixes the columns and is handed to `header`,
// each further record is handed to `row` with the columns' positions.
template <typename Row, typename Header>
void read_table(const TableLayout& layout, std::initializer_list<Role> required, Row row, Header header) {
  // Empty until the first record, which is the header and fixes the positions.
  std::optional<ColumnPositions> columns;
  read_csv(layout.path, layout.kind, [&](const std::vector<std::string>& fields, long line) {
    if (!columns) {
      // The header builds the positions and checks the required columns; it goes only to `header`,
      // never to `row`.
      columns.emplace(layout, fields, required);
      header(*columns, fields);
      return;
    }
    // The width check must come before `row`, whose cell() calls rely on it.
    columns->check_width(fields, line);
    row(*columns, fields, line);
  });
  // No positions means read_csv handed over no record at all.
  if (!columns) throw CldfError(layout.path.string() + ": empty, not even a header");
}

// IDs of one table, each standing once.
class IdIndex {
 public:
  // The index of `id`, or -1.
  std::int32_t find(std::string_view id) const {
    const auto it = index_.find(std::string(id));
    return it == index_.end() ? -1 : it->second;
  }
  // Adds `id` with index `next`; false when it stands already.
  bool add(std::string_view id, std::int32_t next) { return index_.emplace(std::string(id), next).second; }

 private:
  std::unordered_map<std::string, std::int32_t> index_;
};

// Reads a table of items with IDs (languages, concepts): each ID once, the
// cells of `roles` trimmed, in this order, after it. `record(item, fields)`
// may keep more of each record, `header(columns, fields)` of the header.
template <typename Item, std::size_t N, typename Record, typename Header>
void read_id_table(const TableLayout& layout, const char* what, const std::array<Role, N>& roles,
                   std::vector<Item>& items, IdIndex& index, Record record, Header header) {
  read_table(
      layout, {Role::Id},
      [&](const ColumnPositions& c, const std::vector<std::string>& f, long line) {
        const std::string_view id = trim_blanks(c.cell(f, Role::Id));
        // The index recorded is items.size() before the push below, so it equals the item's place
        // in `items`. IDs are trimmed first, so " L1" and "L1" count as the same ID and the second
        // is refused.
        if (id.empty() || !index.add(id, static_cast<std::int32_t>(items.size()))) {
          throw CldfError(layout.path.string() + " line " + std::to_string(line) + ": " + what +
                          (id.empty() ? " without ID" : " ID " + quoted_value(id) + " stands twice"));
        }
        std::array<std::string, N> cells;
        // Cells follow the order of `roles`; a role without a column yields an empty string.
        for (std::size_t i = 0; i < N; ++i) cells[i] = std::string(trim_blanks(c.cell(f, roles[i])));
        // The array is unpacked into aggregate initialisation, so Item's fields after `id` must
        // stand in the order of `roles`: for Language, Name, ISO code and Glottocode match name,
        // iso_code and glottocode.
        std::apply([&](auto&... cell) { items.push_back(Item{std::string(id), std::move(cell)...}); }, cells);
        // Called on the item just pushed, so a kept record sits at the same index as its item.
        record(items.back(), f);
      },
      header);
}

// Turns the forms table's records into forms.
class FormReader {
 public:
  // The segment reader takes keep_tones once here; every form is split with that same setting.
  FormReader(const WordlistLayout& layout, const ReadSettings& settings, Wordlist& list, IdIndex& languages,
             IdIndex& concepts)
      : layout_(layout), settings_(settings), segment_reader_(settings.keep_tones), list_(list),
        languages_(languages), concepts_(concepts) {}

  // Forms must name a language and a concept, so both reference columns are required by the
  // header.
  void read() {
    read_table(
        layout_.forms, {Role::LanguageReference, Role::ParameterReference},
        [&](const ColumnPositions& c, const std::vector<std::string>& f, long line) { add_form(c, f, line); },
        [&](const ColumnPositions& c, const std::vector<std::string>& header) { take_header(c, header); });
  }

  // The loan flags, once every form is read.
  LoanFlags loans() const {
    // One line number per form, in form order, matching the one loan cell each candidate gets per
    // form.
    std::vector<long> lines;
    lines.reserve(list_.forms.size());
    for (const Form& form : list_.forms) lines.push_back(form.line);
    return choose_loan_flags(loan_columns_, settings_.loan_column.has_value(), list_.forms_file, lines);
  }

 private:
  // A form is written either as segments or as text to split into them;
  // the loan flags stand in the named column, or in Loan or Borrowed.
  void take_header(const ColumnPositions& columns, const std::vector<std::string>& header) {
    // A forms table with neither column could give no form any segments.
    if (!columns.has(Role::Form) && !columns.has(Role::Segments)) {
      throw CldfError(list_.forms_file + ": no column " + escaped(layout_.forms.column(Role::Form).value_or("Form")) +
                      " and no column " + escaped(layout_.forms.column(Role::Segments).value_or("Segments")));
    }
    // Records a candidate's position and its boolean format, if the layout gives one for that
    // name; returns false and records nothing when the header lacks the column.
    const auto add_candidate = [&](const std::string& name) {
      const auto at = std::find(header.begin(), header.end(), name);
      if (at == header.end()) return false;
      loan_positions_.push_back(static_cast<std::size_t>(at - header.begin()));
      const auto format = layout_.forms.boolean_formats.find(name);
      loan_columns_.push_back(LoanColumnCells{
          name, format == layout_.forms.boolean_formats.end() ? std::nullopt : std::optional(format->second), {}});
      return true;
    };
    // A column named explicitly must exist and is then the only candidate.
    if (settings_.loan_column) {
      if (!add_candidate(*settings_.loan_column)) {
        throw CldfError(list_.forms_file + ": no column " + quoted_value(*settings_.loan_column) +
                        " (named with --loan-column)");
      }
      return;
    }
    // Otherwise every default loan column present becomes a candidate, and absent ones are skipped
    // without error.
    for (const char* name : kLoanColumns) add_candidate(name);
  }

  void add_form(const ColumnPositions& c, const std::vector<std::string>& f, long line) {
    // Value-initialised, so `loan` and `split_into_graphemes` start false.
    Form form{};
    form.line = line;
    // The language is resolved first, so a form lacking both references reports the language.
    form.language = reference(c.cell(f, Role::LanguageReference), line, "language", layout_.languages, languages_,
                              list_.languages);
    form.concept_index = reference(c.cell(f, Role::ParameterReference), line, "concept", layout_.parameters,
                                   concepts_, list_.concepts);
    // ID, text and segments cell are kept untrimmed; a column the table lacks gives an empty
    // string.
    form.id = std::string(c.cell(f, Role::Id));
    form.text = std::string(c.cell(f, Role::Form));
    form.segments_cell = std::string(c.cell(f, Role::Segments));
    // Every candidate gets exactly one cell per form, keeping its cells aligned with
    // `list_.forms`.
    for (std::size_t i = 0; i < loan_positions_.size(); ++i) loan_columns_[i].cells.push_back(f[loan_positions_[i]]);
    FormSegments segments;
    // A segments cell that is not blank takes precedence; only then is the form text split into
    // grapheme clusters.
    if (!trim_blanks(form.segments_cell).empty()) {
      segments = segment_reader_.of_cell(trim_blanks(form.segments_cell), layout_.forms.segments_separator);
    } else {
      segments = segment_reader_.of_clusters(graphemes_.split(form.text));
      // Set only when splitting gave at least one segment, so an empty form is not marked as
      // split.
      form.split_into_graphemes = !segments.segments.empty();
    }
    form.tones = segments.tones;
    form.segments.reserve(segments.segments.size());
    // Each segment is replaced by its number in `list_.segment_names`.
    for (std::string& segment : segments.segments) form.segments.push_back(segment_id(std::move(segment)));
    list_.forms.push_back(std::move(form));
  }

  // The index of the language or concept `id`; one not met before is added
  // when there is no table of them, and is an error when there is one.
  // (Its name is then its ID.)
  template <typename Item>
  std::int32_t reference(std::string_view id, long line, const char* what, const std::optional<TableLayout>& table,
                         IdIndex& index, std::vector<Item>& items) {
    id = trim_blanks(id);
    const std::string where = list_.forms_file + " line " + std::to_string(line);
    if (id.empty()) throw CldfError(where + ": a form that names no " + what);
    std::int32_t found = index.find(id);
    if (found >= 0) return found;
    // With a table, an unknown ID is an error; without one, the item is made from the reference
    // alone, its ID doubling as its name and its other two fields empty.
    if (table) throw CldfError(where + ": " + what + " " + quoted_value(id) + " is not in " + table->path.string());
    found = static_cast<std::int32_t>(items.size());
    // The new index is the size before the push, so it matches the item's place.
    index.add(id, found);
    items.push_back(Item{std::string(id), std::string(id), "", ""});
    return found;
  }

  SegmentId segment_id(std::string segment) {
    // The candidate number is the current count of names; when the segment is already known the
    // existing number is returned and no name is added. Example: "a", "b", "a" give 0, 1, 0 and
    // names [a, b]. `segment` is copied into the key before being moved into the names.
    const auto [it, added] = segment_index_.emplace(segment, static_cast<SegmentId>(list_.segment_names.size()));
    if (added) list_.segment_names.push_back(std::move(segment));
    return it->second;
  }

  const WordlistLayout& layout_;
  const ReadSettings& settings_;
  SegmentReader segment_reader_;
  Wordlist& list_;
  IdIndex& languages_;
  IdIndex& concepts_;
  GraphemeSplitter graphemes_;
  std::unordered_map<std::string, SegmentId> segment_index_;
  std::vector<std::size_t> loan_positions_;   // in the records, by candidate
  std::vector<LoanColumnCells> loan_columns_;
};

}  // namespace

// True as soon as one concept has a nonempty Concepticon ID; false with no concepts.
bool Wordlist::links_to_concepticon() const {
  return std::any_of(concepts.begin(), concepts.end(), [](const Concept& c) { return !c.concepticon_id.empty(); });
}

Wordlist load_wordlist(const WordlistLayout& layout, const ReadSettings& settings) {
  Wordlist list;
  list.forms_file = layout.forms.path.string();
  IdIndex languages;
  IdIndex concepts;
  // Without a language table every role stays absent.
  list.language_roles.fill(-1);
  if (layout.languages) {
    // Whole records are kept in language_records, one per language and in the same order, together
    // with the header and the column positions.
    read_id_table(
        *layout.languages, "language", std::array{Role::Name, Role::Iso639P3code, Role::Glottocode}, list.languages,
        languages, [&](Language&, const std::vector<std::string>& fields) { list.language_records.push_back(fields); },
        [&](const ColumnPositions& c, const std::vector<std::string>& header) {
          list.language_columns = header;
          list.language_roles = c.positions();
        });
  }
  if (layout.parameters) {
    read_id_table(
        *layout.parameters, "concept", std::array{Role::Name, Role::ConcepticonReference, Role::ConcepticonGloss},
        list.concepts, concepts, [](Concept&, const std::vector<std::string>&) {},
        [](const ColumnPositions&, const std::vector<std::string>&) {});
  }
  if (layout.languages) list.languages_file = layout.languages->path.string();
  if (layout.parameters) list.parameters_file = layout.parameters->path.string();
  // Must follow both tables, since forms resolve their references against the indexes filled
  // there.
  FormReader forms(layout, settings, list, languages, concepts);
  forms.read();
  // loans() is called only after read(), when every form's cells are gathered.
  list.loans = forms.loans();
  // Flags go to forms by position; once copied, the vector is emptied so they are held only on the
  // forms.
  for (std::size_t f = 0; f < list.loans.flags.size(); ++f) list.forms[f].loan = list.loans.flags[f];
  list.loans.flags = {};
  return list;
}

}  // namespace wlm::cldf
