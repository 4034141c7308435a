#include "formats/cldf/readers.hpp"

#include <optional>
#include <string_view>
#include <system_error>

#include "formats/cldf/table_layout.hpp"
#include "formats/cldf/tables.hpp"
#include "text/text_file.hpp"

namespace wlm::formats::cldf {

namespace {

namespace fs = std::filesystem;

// A word list's metadata file, as a folder holds it: in the folder itself,
// or in its folder cldf/, as a dataset's repository has it.
constexpr std::string_view kMetadataName = "cldf-metadata.json";
constexpr std::string_view kMetadataFolder = "cldf";

std::optional<fs::path> metadata_in(const fs::path& folder) {
  for (const fs::path& candidate : {folder / kMetadataName, folder / kMetadataFolder / kMetadataName}) {
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

bool has_json_extension(const fs::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return extension == ".json";
}

// The bytes after a byte-order mark and the white space at their start.
std::string_view content_start(std::string_view bytes) {
  bytes = text::without_byte_order_mark(bytes);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view() : bytes.substr(first);
}

// A file named *.json, or one that holds a JSON object; a folder that holds
// a metadata file.
bool takes_metadata(const Input& input) {
  if (input.folder) return metadata_in(input.path).has_value();
  return has_json_extension(input.path) || content_start(input.bytes).starts_with('{');
}

wordlist::Wordlist read_from_metadata(const Input& input, const ReadSettings& settings) {
  if (!input.folder) return read_tables(read_metadata(input.path, input.bytes), settings);
  // Gone since it was found, it is named as missing.
  const fs::path path = metadata_in(input.path).value_or(input.path / kMetadataName);
  return read_tables(read_metadata(path, text::read_text_file(path)), settings);
}

// A file whose header, its first line that is not blank, holds a comma: a
// forms table names at least its language and its concept.
bool takes_forms_table(const Input& input) {
  if (input.folder) return false;
  const std::string_view content = content_start(input.bytes);
  return content.substr(0, text::line_length(content)).find(',') != std::string_view::npos;
}

wordlist::Wordlist read_forms_table(const Input& input, const ReadSettings& settings) {
  return read_tables(metadata_free_layout(input.path, input.bytes), settings);
}

}  // namespace

const Reader kMetadataReader{
    "a CLDF metadata file (JSON, such as cldf-metadata.json) or a folder holding one as cldf-metadata.json or "
    "cldf/cldf-metadata.json",
    takes_metadata, read_from_metadata};

const Reader kFormsTableReader{"a CLDF forms table alone (CSV with a header such as ID,Language_ID,Parameter_ID,Form)",
                               takes_forms_table, read_forms_table};

}  // namespace wlm::formats::cldf
