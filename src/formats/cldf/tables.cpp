#include "formats/cldf/tables.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/csv_reader.hpp"
#include "text/input_error.hpp"
#include "text/message_text.hpp"
#include "wordlist/wordlist_builder.hpp"

namespace wlm::formats::cldf {

using text::InputError;
using wordlist::WordlistBuilder;

namespace {

// Where each role's column stands in a table's records (-1: nowhere).
class ColumnPositions {
 public:
  ColumnPositions(const TableLayout& layout, const std::vector<std::string>& header,
                  std::initializer_list<Role> required)
      : file_(layout.path.string()), width_(header.size()) {
    positions_.fill(-1);
    for (std::size_t role = 0; role < kRoleCount; ++role) {
      const std::optional<std::string>& name = layout.columns[role];
      if (!name) continue;
      for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == *name) {
          positions_[role] = static_cast<int>(i);
          break;
        }
      }
    }
    for (const Role role : required) {
      if (has(role)) continue;
      const std::optional<std::string>& name = layout.column(role);
      throw InputError(file_ + ": no column " + text::escaped(name ? *name : std::string(standard_column_name(role))));
    }
  }

  bool has(Role role) const { return positions_[static_cast<std::size_t>(role)] >= 0; }
  const std::array<int, kRoleCount>& positions() const { return positions_; }

  // The record's cell for `role`, empty when the table has no such column.
  std::string_view cell(const std::vector<std::string>& fields, Role role) const {
    const int at = positions_[static_cast<std::size_t>(role)];
    return at < 0 ? std::string_view() : std::string_view(fields[static_cast<std::size_t>(at)]);
  }

  // Throws unless the record has as many fields as the header.
  void check_width(const std::vector<std::string>& fields, long line) const {
    if (fields.size() != width_) {
      throw InputError(file_ + " line " + std::to_string(line) + ": " + std::to_string(fields.size()) +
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
  std::optional<ColumnPositions> columns;
  const text::RecordHandler handle = [&](const std::vector<std::string>& fields, long line) {
    if (!columns) {
      columns.emplace(layout, fields, required);
      header(*columns, fields);
      return;
    }
    columns->check_width(fields, line);
    row(*columns, fields, line);
  };
  if (layout.bytes) {
    text::read_csv_table(*layout.bytes, layout.path, handle);
  } else {
    text::read_csv_file(layout.path, text::FileKind::Regular, handle);
  }
  if (!columns) throw InputError(layout.path.string() + ": empty, not even a header");
}

// The cell of each role in `roles` of a record.
template <std::size_t N>
std::array<std::string_view, N> cells_of(const ColumnPositions& c, const std::vector<std::string>& fields,
                                         const std::array<Role, N>& roles) {
  std::array<std::string_view, N> cells;
  for (std::size_t i = 0; i < N; ++i) cells[i] = c.cell(fields, roles[i]);
  return cells;
}

// The column names looked at, in turn, when no column that flags loans is named.
constexpr const char* kLoanColumns[] = {"Loan", "Borrowed"};

// Hands the forms table's records to the builder as forms, and keeps the
// cells of the columns that may flag loans.
class FormReader {
 public:
  FormReader(const WordlistLayout& layout, const ReadSettings& settings, WordlistBuilder& builder)
      : layout_(layout), builder_(builder) {
    loans_.named = settings.loan_column.has_value();
    if (settings.loan_column) {
      loans_.looked_for = {*settings.loan_column};
    } else {
      loans_.looked_for.assign(std::begin(kLoanColumns), std::end(kLoanColumns));
    }
  }

  void read() {
    read_table(
        layout_.forms, {Role::LanguageReference, Role::ParameterReference},
        [&](const ColumnPositions& c, const std::vector<std::string>& f, long line) { add_form(c, f, line); },
        [&](const ColumnPositions& c, const std::vector<std::string>& header) { take_header(c, header); });
  }

  // The columns that may flag loans, once every form is read.
  const wordlist::LoanColumns& loans() const { return loans_; }

 private:
  // A form is written either as segments or as text to split into them;
  // the loan flags stand in the named column, or in Loan or Borrowed.
  void take_header(const ColumnPositions& columns, const std::vector<std::string>& header) {
    const std::string file = layout_.forms.path.string();
    if (!columns.has(Role::Form) && !columns.has(Role::Segments)) {
      throw InputError(file + ": no column " + text::escaped(layout_.forms.column(Role::Form).value_or("Form")) +
                       " and no column " + text::escaped(layout_.forms.column(Role::Segments).value_or("Segments")));
    }
    for (const std::string& name : loans_.looked_for) {
      const auto at = std::find(header.begin(), header.end(), name);
      if (at == header.end()) {
        if (loans_.named) {
          throw InputError(file + ": no column " + text::quoted_value(name) + " (named with --loan-column)");
        }
        continue;
      }
      loan_positions_.push_back(static_cast<std::size_t>(at - header.begin()));
      const auto format = layout_.forms.boolean_formats.find(name);
      loans_.found.push_back(wordlist::LoanColumnCells{
          name, format == layout_.forms.boolean_formats.end() ? std::nullopt : std::optional(format->second), {}});
    }
  }

  void add_form(const ColumnPositions& c, const std::vector<std::string>& f, long line) {
    builder_.add_form(wordlist::FormCells{c.cell(f, Role::LanguageReference), c.cell(f, Role::ParameterReference),
                                          c.cell(f, Role::Id), c.cell(f, Role::Form), c.cell(f, Role::Segments),
                                          layout_.forms.segments_separator, line});
    for (std::size_t i = 0; i < loan_positions_.size(); ++i) loans_.found[i].cells.push_back(f[loan_positions_[i]]);
  }

  const WordlistLayout& layout_;
  WordlistBuilder& builder_;
  wordlist::LoanColumns loans_;
  std::vector<std::size_t> loan_positions_;  // in the records, by column found
};

// Where the identity's fields stand in the LanguageTable's records.
std::array<int, wordlist::kIdentityFields> identity_of(const ColumnPositions& c) {
  std::array<int, wordlist::kIdentityFields> identity{};
  const std::pair<wordlist::IdentityField, Role> roles[] = {{wordlist::IdentityField::Id, Role::Id},
                                                            {wordlist::IdentityField::Glottocode, Role::Glottocode},
                                                            {wordlist::IdentityField::Iso, Role::Iso639P3code},
                                                            {wordlist::IdentityField::Name, Role::Name}};
  for (const auto& [field, role] : roles) {
    identity[static_cast<std::size_t>(field)] = c.positions()[static_cast<std::size_t>(role)];
  }
  return identity;
}

}  // namespace

wordlist::Wordlist read_tables(const WordlistLayout& layout, const ReadSettings& settings) {
  WordlistBuilder builder(layout.forms.path.string(), settings.keep_tones);
  if (layout.languages) {
    read_table(
        *layout.languages, {Role::Id},
        [&](const ColumnPositions& c, const std::vector<std::string>& f, long line) {
          const auto cells = cells_of(c, f, std::array{Role::Id, Role::Name, Role::Iso639P3code, Role::Glottocode});
          builder.add_language(wordlist::LanguageCells{cells[0], cells[1], cells[2], cells[3]}, line, f);
        },
        [&](const ColumnPositions& c, const std::vector<std::string>& header) {
          builder.begin_languages(layout.languages->path.string(), header, identity_of(c));
        });
  }
  if (layout.parameters) {
    read_table(
        *layout.parameters, {Role::Id},
        [&](const ColumnPositions& c, const std::vector<std::string>& f, long line) {
          const auto cells = cells_of(
              c, f, std::array{Role::Id, Role::Name, Role::ConcepticonReference, Role::ConcepticonGloss});
          builder.add_concept(wordlist::ConceptCells{cells[0], cells[1], cells[2], cells[3]}, line);
        },
        [&](const ColumnPositions&, const std::vector<std::string>&) {
          builder.begin_concepts(layout.parameters->path.string());
        });
  }
  FormReader forms(layout, settings, builder);
  forms.read();
  return builder.finish(forms.loans());
}

}  // namespace wlm::formats::cldf
