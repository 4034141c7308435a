/*
 * Reads a CLDF metadata JSON document into a WordlistLayout, or builds one for a forms table given
 * alone. read_metadata picks the FormTable, LanguageTable and ParameterTable out of "tables" by
 * the term after '#' in their dc:conformsTo. table_layout turns each picked table into a
 * TableLayout: its url must stay inside the metadata's folder, and columns get roles first by
 * their propertyUrl term, then by standard name. Any malformed or refused input throws InputError,
 * with the metadata file's name leading the message.
 */
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <system_error>

#include "formats/cldf/table_layout.hpp"
#include "text/input_error.hpp"
#include "text/message_text.hpp"
#include "text/text_file.hpp"

namespace wlm::formats::cldf {

namespace {

using text::InputError;
using text::quoted_value;

using nlohmann::json;

// The terms of the metadata's propertyUrl values that name a role, and the
// standard column names that stand in when no column carries the term.
struct RoleName {
  Role role;
  const char* term;    // nullptr: found by its name only
  const char* column;
};

// standard_column_name indexes this array by the Role value, so the entries must stay in Role's
// order, one per role.
constexpr RoleName kRoleNames[kRoleCount] = {
    {Role::Id, "id", "ID"},
    {Role::LanguageReference, "languageReference", "Language_ID"},
    {Role::ParameterReference, "parameterReference", "Parameter_ID"},
    {Role::Form, "form", "Form"},
    {Role::Segments, "segments", "Segments"},
    {Role::Name, "name", "Name"},
    {Role::Glottocode, "glottocode", "Glottocode"},
    {Role::Iso639P3code, "iso639P3code", "ISO639P3code"},
    {Role::ConcepticonReference, "concepticonReference", "Concepticon_ID"},
    {Role::ConcepticonGloss, nullptr, "Concepticon_Gloss"},
};

// The part of a CLDF URI after its '#': "...terms.rdf#FormTable" gives FormTable.
std::string_view term_of(const json& value) {
  if (!value.is_string()) return {};
  const std::string& uri = value.get_ref<const std::string&>();
  // rfind takes the last '#'. A value without '#', such as "FormTable", is used whole, and a
  // non-string gives an empty view that matches no term.
  const std::size_t hash = uri.rfind('#');
  return hash == std::string::npos ? std::string_view(uri) : std::string_view(uri).substr(hash + 1);
}

// A column's name as its table's header row writes it.
std::optional<std::string> column_name(const json& column) {
  // "name" wins over "titles". Of a titles array only its first element counts, and only when it
  // is a string.
  if (const auto name = column.find("name"); name != column.end() && name->is_string()) return name->get<std::string>();
  if (const auto titles = column.find("titles"); titles != column.end()) {
    if (titles->is_string()) return titles->get<std::string>();
    if (titles->is_array() && !titles->empty() && titles->front().is_string()) return titles->front().get<std::string>();
  }
  return std::nullopt;
}

// True when `path` starts with every part of `folder`.
bool lies_inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    // A folder ending in a separator, such as "a/b/", iterates as "a", "b", "" and would otherwise
    // fail on the empty last part against the path's file name.
    if (f->empty() && std::next(f) == folder.end()) break;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// The file of a table url: a relative path that stays inside the metadata's
// folder, also after symbolic links are followed. A table elsewhere could be
// any file of the machine, named by whoever made the metadata.
std::filesystem::path table_path(const std::string& url, const std::filesystem::path& folder,
                                 const std::string& metadata_name) {
  const auto refuse = [&](const char* why) {
    return InputError(metadata_name + ": the table url " + quoted_value(url) + " " + why +
                      "; tables are read only from inside the folder of the metadata file");
  };
  if (url.empty()) throw refuse("is empty");
  // These tests run on the url as written, before normalizing.
  if (url.find(':') != std::string::npos) throw refuse("is no relative path (it holds a colon)");
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    throw refuse("holds a control character");
  }
  // Normalizing folds hidden climbs: "t/../../x" becomes "../x", which the next test but one
  // refuses.
  const std::filesystem::path relative = std::filesystem::path(url).lexically_normal();
  if (relative.is_absolute()) throw refuse("is an absolute path");
  if (!relative.empty() && *relative.begin() == "..") throw refuse("climbs out of the folder");
  const std::filesystem::path path = folder.empty() ? relative : folder / relative;
  std::error_code ec;
  // If either canonicalization fails, ec stays set and the symbolic-link test is skipped. The
  // returned path is always the joined one, not the canonical one.
  const std::filesystem::path real_folder = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, ec);
  const std::filesystem::path real_path = ec ? path : std::filesystem::weakly_canonical(path, ec);
  if (!ec && !lies_inside(real_path, real_folder)) throw refuse("leads out of the folder through a symbolic link");
  return path;
}

// Where a boolean column's datatype gives a format "true|false", the two texts.
std::optional<BooleanFormat> boolean_format(const json& column) {
  const auto datatype = column.find("datatype");
  if (datatype == column.end() || !datatype->is_object()) return std::nullopt;
  const auto base = datatype->find("base");
  const auto format = datatype->find("format");
  if (base == datatype->end() || !base->is_string() || base->get_ref<const std::string&>() != "boolean" ||
      format == datatype->end() || !format->is_string()) {
    return std::nullopt;
  }
  const std::string& text = format->get_ref<const std::string&>();
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return std::nullopt;
  // The text before the first '|' and all after it: "yes|no" gives "yes" and "no", while "1|0|x"
  // gives "1" and "0|x".
  return BooleanFormat{text.substr(0, bar), text.substr(bar + 1)};
}

TableLayout table_layout(const json& table, const std::filesystem::path& folder, const std::string& metadata_name) {
  TableLayout layout;
  const auto url = table.find("url");
  if (url == table.end() || !url->is_string()) throw InputError(metadata_name + ": a table without a url");
  layout.path = table_path(url->get<std::string>(), folder, metadata_name);
  const auto schema = table.find("tableSchema");
  if (schema == table.end() || !schema->is_object()) {
    throw InputError(metadata_name + ": table " + quoted_value(url->get<std::string>()) + " has no tableSchema");
  }
  const auto columns = schema->find("columns");
  if (columns == schema->end() || !columns->is_array()) {
    throw InputError(metadata_name + ": table " + quoted_value(url->get<std::string>()) + " lists no columns");
  }
  // First the columns that carry a term, then those found by name.
  for (const bool by_term : {true, false}) {
    for (const json& column : *columns) {
      if (!column.is_object()) continue;
      const std::optional<std::string> name = column_name(column);
      if (!name) continue;
      if (by_term) {
        if (std::optional<BooleanFormat> format = boolean_format(column)) layout.boolean_formats[*name] = *format;
      }
      const auto property = column.find("propertyUrl");
      const std::string_view term = property == column.end() ? std::string_view() : term_of(*property);
      for (const RoleName& role : kRoleNames) {
        std::optional<std::string>& slot = layout.column(role.role);
        // A role keeps its first column; later matches, in either pass, are ignored.
        if (slot) continue;
        // ConcepticonGloss has no term, so only the second pass can match it.
        const bool matches = by_term ? (role.term != nullptr && term == role.term) : (*name == role.column);
        if (!matches) continue;
        slot = *name;
        // The separator comes from whichever column claimed Segments. Without a string
        // "separator", the layout keeps its default.
        if (role.role == Role::Segments) {
          if (const auto separator = column.find("separator"); separator != column.end() && separator->is_string()) {
            layout.segments_separator = separator->get<std::string>();
          }
        }
      }
    }
  }
  // An empty separator given in the metadata falls back to a single space.
  if (layout.segments_separator.empty()) layout.segments_separator = " ";
  return layout;
}

}  // namespace

const char* standard_column_name(Role role) { return kRoleNames[static_cast<std::size_t>(role)].column; }

WordlistLayout read_metadata(const std::filesystem::path& metadata_path, std::string_view bytes) {
  const std::string metadata_name = metadata_path.string();
  json metadata;
  try {
    // Any parse failure, including a document cut short, becomes an InputError naming the file.
    metadata = json::parse(text::without_byte_order_mark(bytes));
  } catch (const json::exception& e) {
    throw InputError(metadata_name + ": not a valid metadata file: " + e.what());
  }
  const auto tables = metadata.find("tables");
  if (!metadata.is_object() || tables == metadata.end() || !tables->is_array()) {
    throw InputError(metadata_name + ": lists no tables");
  }
  const std::filesystem::path folder = metadata_path.parent_path();
  std::optional<TableLayout> forms;
  WordlistLayout layout;
  for (const json& table : *tables) {
    if (!table.is_object()) continue;
    const auto conforms = table.find("dc:conformsTo");
    if (conforms == table.end()) continue;
    const std::string_view kind = term_of(*conforms);
    // Tables of any other kind, or whose dc:conformsTo is no string, are skipped.
    std::optional<TableLayout>* slot = kind == "FormTable"        ? &forms
                                       : kind == "LanguageTable"  ? &layout.languages
                                       : kind == "ParameterTable" ? &layout.parameters
                                                                  : nullptr;
    // Only the first table of each kind is laid out. A later one of the same kind is not even
    // checked for its url or schema.
    if (slot != nullptr && !*slot) *slot = table_layout(table, folder, metadata_name);
  }
  // Only the forms table is required; the language and parameter tables stay empty when absent.
  if (!forms) throw InputError(metadata_name + ": no FormTable among its tables");
  layout.forms = *forms;
  return layout;
}

WordlistLayout metadata_free_layout(const std::filesystem::path& forms_path, std::string bytes) {
  WordlistLayout layout;
  layout.forms.path = forms_path;
  // The bytes already read are moved in, so read_table parses them instead of opening the file
  // again.
  layout.forms.bytes = std::move(bytes);
  // Only these five roles get columns. Name, Glottocode and the other roles stay unset, there are
  // no boolean formats, and the separator stays a space.
  for (const Role role : {Role::Id, Role::LanguageReference, Role::ParameterReference, Role::Form, Role::Segments}) {
    layout.forms.column(role) = standard_column_name(role);
  }
  return layout;
}

}  // namespace wlm::formats::cldf
