// Where the word list's tables are and which of their columns hold what.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "cldf/text_file.hpp"

namespace wlm::cldf {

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

// How a column of CSVW datatype boolean writes true and false, where the
// metadata gives a format ("yes|no": yes is true, no is false).
struct BooleanFormat {
  std::string true_text;
  std::string false_text;
};

// One table: its file and, for each role, the name of the column that holds
// it (none when the table has no such column).
struct TableLayout {
  std::filesystem::path path;
  FileKind kind = FileKind::Regular;  // Named for a forms table given on the command line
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

// The layout described by a metadata file (`*-metadata.json`). Every table
// it names must lie inside the metadata file's folder.
WordlistLayout read_metadata(const std::filesystem::path& metadata_path);

// The layout of a word list that is a single forms table with the standard
// column names.
WordlistLayout metadata_free_layout(const std::filesystem::path& forms_path);

}  // namespace wlm::cldf
