/*
 * Reads a CLDF metadata file with nlohmann::json and works out the file path of each of the form,
 * language and parameter tables. For each role it also finds which column holds it. A column is
 * matched first by the term after the '#' of its propertyUrl, then, for roles still open, by the
 * standard column name; the first match fills a role and is never replaced. read_metadata takes
 * the first table of each kind and requires a FormTable. metadata_free_layout instead assumes the
 * standard names for a forms file given alone.
 */
#include <nlohmann/json.hpp>

#include <string_view>

#include "cldf/cldf_error.hpp"
#include "cldf/table_layout.hpp"
#include "cldf/text_file.hpp"

namespace wlm::cldf {

namespace {

using nlohmann::json;

// The terms of the metadata's propertyUrl values that name a role, and the
// standard column names that stand in when no column carries the term.
struct RoleName {
  Role role;
  const char* term;    // nullptr: found by its name only
  const char* column;
};

// Indexed by the Role's numeric value in standard_column_name, so the entries must stay in the
// enum's order.
constexpr RoleName kRoleNames[kRoleCount] = {
    {Role::Id, "id", "ID"},
    {Role::LanguageReference, "languageReference", "Language_ID"},
    {Role::ParameterReference, "parameterReference", "Parameter_ID"},
    {Role::Form, "form", "Form"},
    {Role::Segments, "segments", "Segments"},
    {Role::Loan, nullptr, "Loan"},
    {Role::Name, "name", "Name"},
    {Role::Glottocode, "glottocode", "Glottocode"},
    {Role::Iso639P3code, "iso639P3code", "ISO639P3code"},
    {Role::ConcepticonReference, "concepticonReference", "Concepticon_ID"},
    {Role::ConcepticonGloss, nullptr, "Concepticon_Gloss"},
};

// The part of a CLDF URI after its '#': "...terms.rdf#FormTable" gives FormTable.
std::string_view term_of(const json& value) {
  // A non-string value gives an empty term, which matches no role term and no table kind.
  if (!value.is_string()) return {};
  const std::string& uri = value.get_ref<const std::string&>();
  // rfind takes the last '#'; a value without one is used whole as the term.
  const std::size_t hash = uri.rfind('#');
  return hash == std::string::npos ? std::string_view(uri) : std::string_view(uri).substr(hash + 1);
}

// A column's name as its table's header row writes it.
std::optional<std::string> column_name(const json& column) {
  // The name property comes first. The fallback is titles, either a string or an array whose first
  // element is used; a column with neither gets no name and is skipped by the caller.
  if (const auto name = column.find("name"); name != column.end() && name->is_string()) return name->get<std::string>();
  if (const auto titles = column.find("titles"); titles != column.end()) {
    if (titles->is_string()) return titles->get<std::string>();
    if (titles->is_array() && !titles->empty() && titles->front().is_string()) return titles->front().get<std::string>();
  }
  return std::nullopt;
}

TableLayout table_layout(const json& table, const std::filesystem::path& folder, const std::string& metadata_name) {
  TableLayout layout;
  const auto url = table.find("url");
  if (url == table.end() || !url->is_string()) throw CldfError(metadata_name + ": a table without a url");
  // The table's url is taken relative to the metadata file's folder.
  layout.path = folder / url->get<std::string>();
  const auto schema = table.find("tableSchema");
  if (schema == table.end() || !schema->is_object()) {
    throw CldfError(metadata_name + ": table " + url->get<std::string>() + " has no tableSchema");
  }
  const auto columns = schema->find("columns");
  if (columns == schema->end() || !columns->is_array()) {
    throw CldfError(metadata_name + ": table " + url->get<std::string>() + " lists no columns");
  }
  // First the columns that carry a term, then those found by name.
  for (const bool by_term : {true, false}) {
    for (const json& column : *columns) {
      if (!column.is_object()) continue;
      const std::optional<std::string> name = column_name(column);
      if (!name) continue;
      const auto property = column.find("propertyUrl");
      const std::string_view term = property == column.end() ? std::string_view() : term_of(*property);
      for (const RoleName& role : kRoleNames) {
        std::optional<std::string>& slot = layout.column(role.role);
        // A filled slot is skipped, so within a pass the first matching column keeps the role, and
        // a term match from the first pass beats any name match in the second.
        if (slot) continue;
        // A role whose term is nullptr can only be matched in the name pass.
        const bool matches = by_term ? (role.term != nullptr && term == role.term) : (*name == role.column);
        if (!matches) continue;
        slot = *name;
        // The separator is read only from the column that wins the Segments role.
        if (role.role == Role::Segments) {
          if (const auto separator = column.find("separator"); separator != column.end() && separator->is_string()) {
            layout.segments_separator = separator->get<std::string>();
          }
        }
      }
    }
  }
  // When no separator is given, or the one given is empty, segments are split on a single space.
  if (layout.segments_separator.empty()) layout.segments_separator = " ";
  return layout;
}

}  // namespace

// Correct only while kRoleNames lists the roles in enum order.
const char* standard_column_name(Role role) { return kRoleNames[static_cast<std::size_t>(role)].column; }

WordlistLayout read_metadata(const std::filesystem::path& metadata_path) {
  const std::string metadata_name = metadata_path.string();
  const std::string text = read_text_file(metadata_path);
  json metadata;
  try {
    // A UTF-8 byte-order mark is dropped before parsing; a parse error becomes a CldfError
    // carrying the parser's message.
    metadata = json::parse(without_byte_order_mark(text));
  } catch (const json::exception& e) {
    throw CldfError(metadata_name + ": not a valid metadata file: " + e.what());
  }
  const auto tables = metadata.find("tables");
  if (!metadata.is_object() || tables == metadata.end() || !tables->is_array()) {
    throw CldfError(metadata_name + ": lists no tables");
  }
  const std::filesystem::path folder = metadata_path.parent_path();
  std::optional<TableLayout> forms;
  WordlistLayout layout;
  for (const json& table : *tables) {
    if (!table.is_object()) continue;
    const auto conforms = table.find("dc:conformsTo");
    if (conforms == table.end()) continue;
    // The term of dc:conformsTo picks the table kind; tables of any other kind, or without it, are
    // ignored.
    const std::string_view kind = term_of(*conforms);
    std::optional<TableLayout>* slot = kind == "FormTable"        ? &forms
                                       : kind == "LanguageTable"  ? &layout.languages
                                       : kind == "ParameterTable" ? &layout.parameters
                                                                  : nullptr;
    // Only the first table of each kind is read; later tables of the same kind are skipped.
    if (slot != nullptr && !*slot) *slot = table_layout(table, folder, metadata_name);
  }
  if (!forms) throw CldfError(metadata_name + ": no FormTable among its tables");
  // Language and parameter layouts stay empty when the metadata names no such table.
  layout.forms = *forms;
  return layout;
}

WordlistLayout metadata_free_layout(const std::filesystem::path& forms_path) {
  WordlistLayout layout;
  layout.forms.path = forms_path;
  // Only these six form-table roles get standard names; the language and parameter layouts stay
  // empty.
  for (const Role role : {Role::Id, Role::LanguageReference, Role::ParameterReference, Role::Form, Role::Segments,
                          Role::Loan}) {
    layout.forms.column(role) = standard_column_name(role);
  }
  return layout;
}

}  // namespace wlm::cldf
