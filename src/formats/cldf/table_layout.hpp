// Where a CLDF word list's tables are and which of their columns hold what,
// as its metadata file (cldf-metadata.json) describes them in CSVW, or as
// the standard names give them for a forms table alone.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "wordlist/loans.hpp"

namespace wlm::formats::cldf {

// What a column holds, as far as the deck needs it.
enum class Role : std::size_t {
  Id,
  LanguageReference,
  ParameterReference,
  Form,
  Segments,
  Name,
  Glottocode,
  Iso639P3code,
  ConcepticonReference,
  ConcepticonGloss,
};
inline constexpr std::size_t kRoleCount = 10;

using wordlist::BooleanFormat;  // a column of CSVW datatype boolean, where the metadata gives a format

// One table: its file and, for each role, the name of the column that holds
// it (none when the table has no such column).
struct TableLayout {
  std::filesystem::path path;
  // The table's bytes, where they were read already (a table named on the
  // command line); else it is read from `path`, a regular file only.
  std::optional<std::string> bytes;
  std::array<std::optional<std::string>, kRoleCount> columns;
  std::string segments_separator = " ";
  std::map<std::string, BooleanFormat> boolean_formats;  // by column name

  std::optional<std::string>& column(Role role) { return columns[static_cast<std::size_t>(role)]; }
  const std::optional<std::string>& column(Role role) const { return columns[static_cast<std::size_t>(role)]; }
};

// The three tables of a word list; the language and parameter tables may be
// missing, and then the forms' own references name the languages and concepts.
struct WordlistLayout {
  TableLayout forms;
  std::optional<TableLayout> languages;
  std::optional<TableLayout> parameters;
};

// The column name a table uses for `role` when its metadata says nothing.
const char* standard_column_name(Role role);

// The layout described by a metadata file (`*-metadata.json`), `bytes` the
// bytes read from `metadata_path`. Every table it names must lie inside the
// metadata file's folder.
WordlistLayout read_metadata(const std::filesystem::path& metadata_path, std::string_view bytes);

// The layout of a word list that is a single forms table with the standard
// column names, `bytes` the table read from `forms_path`.
WordlistLayout metadata_free_layout(const std::filesystem::path& forms_path, std::string bytes);

}  // namespace wlm::formats::cldf
