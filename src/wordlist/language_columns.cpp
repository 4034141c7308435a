/*
 * Builds the language table's header and rows. The header holds the identity columns first, then
 * the --with columns, or, without --with, whichever default columns the LanguageTable has. Each
 * column is found by its exact name or by a single match that differs only in ASCII case. Output
 * names are the header's names lowercased, and must not repeat an identity column or a name in
 * `taken`. Rows come from the LanguageTable records when there are any, else from each Language's
 * id and name.
 */
#include "wordlist/language_columns.hpp"

#include <algorithm>

#include "deck/library.hpp"
#include "text/input_error.hpp"
#include "text/message_text.hpp"
#include "text/utf8_text.hpp"

namespace wlm::wordlist {

using text::InputError;
using text::escaped;
using text::quoted_value;
namespace {

// Only A to Z change; every other byte, including those of UTF-8 sequences, passes through, so
// non-ASCII names must match byte for byte.
std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// Where the column `name` stands in the header: written as it is, or else
// the one column that differs from it in ASCII case alone.
std::optional<std::size_t> column_named(const std::vector<std::string>& header, const std::string& name) {
  // An exact match wins even when other columns differ from it only in case.
  if (const auto at = std::find(header.begin(), header.end(), name); at != header.end()) {
    return static_cast<std::size_t>(at - header.begin());
  }
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (ascii_lower(header[i]) != ascii_lower(name)) continue;
    // A second case-insensitive match makes the name ambiguous, and the lookup then counts as not
    // found. With "Family" and "FAMILY" in the header, asking for "family" gives nullopt.
    if (found) return std::nullopt;
    found = i;
  }
  return found;
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  // The names are quoted and joined by ", "; an empty list gives an empty string.
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + quoted_value(name);
  return text;
}

// A column asked for: where it stands in the header, and how it was named.
struct AskedColumn {
  std::size_t at = 0;
  std::string asked;
};

// The --with columns.
std::vector<AskedColumn> with_columns(const Wordlist& list, const std::optional<std::vector<std::string>>& with) {
  std::vector<AskedColumn> columns;
  // Without --with, each default column that exists is taken, and missing ones are passed over
  // without an error.
  if (!with) {
    for (const std::string_view name : kDefaultWithColumns) {
      if (const auto at = column_named(list.language_columns, std::string(name))) {
        columns.push_back({*at, std::string(name)});
      }
    }
    return columns;
  }
  // An empty --with list yields no columns and no error, even without a LanguageTable.
  if (!with->empty() && !list.languages_file) {
    throw InputError("--with " + escaped(with->front()) + ": the word list has no LanguageTable to take columns from");
  }
  for (const std::string& name : *with) {
    const std::optional<std::size_t> at = column_named(list.language_columns, name);
    if (!at) {
      throw InputError("--with " + escaped(name) + ": " + *list.languages_file + " has no such column; its columns: " +
                       listed(list.language_columns));
    }
    // Repeats are found by position, so "Family" and "family" that resolve to the same header
    // column are rejected as the same column named twice.
    if (std::any_of(columns.begin(), columns.end(), [&](const AskedColumn& c) { return c.at == *at; })) {
      throw InputError("--with " + escaped(name) + ": the column " + quoted_value(list.language_columns[*at]) +
                       " is named twice");
    }
    columns.push_back({*at, name});
  }
  return columns;
}

}  // namespace

LanguageColumns language_columns(const Wordlist& list, const std::optional<std::vector<std::string>>& with,
                                 std::span<const std::string_view> taken) {
  LanguageColumns columns;
  columns.names.assign(std::begin(kIdentityColumns), std::end(kIdentityColumns));
  const std::vector<AskedColumn> asked = with_columns(list, with);
  for (const AskedColumn& column : asked) {
    // The name in the output is the header's own name lowercased, not the name as asked, and it is
    // checked against the identity names and `taken` in that form.
    const std::string name = table_text(ascii_lower(list.language_columns[column.at]));
    const bool identity = std::find(columns.names.begin(), columns.names.end(), name) != columns.names.end();
    if (identity || std::find(taken.begin(), taken.end(), name) != taken.end()) {
      throw InputError("--with " + escaped(column.asked) + ": the table has a column " + quoted_value(name) +
                       " of its own");
    }
    columns.names.push_back(name);
  }

  const auto identity_cell = [&](const std::vector<std::string>& record, IdentityField field) {
    // A negative position marks an identity field the LanguageTable lacks, which gives an empty
    // cell.
    const int at = list.language_identity[static_cast<std::size_t>(field)];
    return at < 0 ? std::string() : table_text(record[static_cast<std::size_t>(at)]);
  };
  for (std::size_t l = 0; l < list.languages.size(); ++l) {
    std::vector<std::string> cells;
    // Without language records, a row holds only the id and name, with empty Glottocode and ISO
    // cells and no --with cells.
    if (list.language_records.empty()) {
      const Language& language = list.languages[l];
      cells = {table_text(language.id), "", "", table_text(language.name)};
    } else {
      const std::vector<std::string>& record = list.language_records[l];
      cells = {identity_cell(record, IdentityField::Id), identity_cell(record, IdentityField::Glottocode),
               identity_cell(record, IdentityField::Iso), identity_cell(record, IdentityField::Name)};
      // The cell is taken by its header position, so each record must be at least as wide as the
      // header.
      for (const AskedColumn& column : asked) cells.push_back(table_text(record[column.at]));
    }
    columns.cells.push_back(std::move(cells));
  }
  return columns;
}

}  // namespace wlm::wordlist
