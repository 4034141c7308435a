/*
 * Reads concept lists in the tab-separated format: it checks a text's header, parses the rows into
 * numbered items, and finds a shipped list's file in a row of folders. Parsing splits the text
 * into lines and takes the header's column positions by exact name. It then checks each row's
 * field count, its meaning number, and that its NUMBER and any non-empty CONCEPTICON_ID are
 * unique, throwing InputError at the first bad row. read_shipped_list reads the first file it
 * finds and hands it to parse_concept_list.
 */
#include "wordlist/concept_lists.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "text/input_error.hpp"
#include "text/message_text.hpp"
#include "text/text_file.hpp"
#include "text/utf8_text.hpp"
#include "wordlist/deck_layout.hpp"

namespace wlm::wordlist {

namespace {

constexpr std::string_view kListExtension = ".tsv";

// Each tab ends a field, so there is one more field than tabs: "a\tb" gives a and b, "a\t" gives a
// and an empty field, and an empty line gives one empty field.
std::vector<std::string_view> tab_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// The lines of `text`, without their line ends.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t length = text::line_length(text);
    std::string_view line = text.substr(0, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Blank lines are kept, so a line's index plus one is its line number in the file.
    lines.push_back(line);
    text.remove_prefix(length);
  }
  return lines;
}

std::optional<std::size_t> column_of(const std::vector<std::string_view>& header, std::string_view name) {
  // Names are compared exactly, and the first column of that name wins.
  const auto at = std::find(header.begin(), header.end(), name);
  if (at == header.end()) return std::nullopt;
  return static_cast<std::size_t>(at - header.begin());
}

std::optional<std::int32_t> meaning_number(std::string_view text) {
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 10);
  // The whole field must be base-10 digits giving 1 to kMaxMeanings: "07" gives 7, while "7a",
  // "+7" and "0" are refused.
  if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > deck::kMaxMeanings) {
    return std::nullopt;
  }
  return number;
}

}  // namespace

bool is_shipped_list(std::string_view name) {
  return std::find(kShippedConceptLists.begin(), kShippedConceptLists.end(), name) != kShippedConceptLists.end();
}

bool is_concept_list_text(std::string_view text) {
  text = text::without_byte_order_mark(text);
  // Only the first line is looked at, and it is trimmed of blanks before being split.
  const std::string_view first_line = text.substr(0, text::line_length(text));
  const std::vector<std::string_view> header = tab_fields(text::trim_blanks(first_line));
  return column_of(header, "CONCEPTICON_ID") && column_of(header, "NUMBER");
}

ConceptList parse_concept_list(std::string_view text, const std::string& file, std::string name) {
  text::require_utf8(text, file);
  const std::vector<std::string_view> lines = lines_of(text::without_byte_order_mark(text));
  const std::vector<std::string_view> header = lines.empty() ? std::vector<std::string_view>{} : tab_fields(lines[0]);
  const std::optional<std::size_t> id_column = column_of(header, "CONCEPTICON_ID");
  const std::optional<std::size_t> number_column = column_of(header, "NUMBER");
  if (!id_column || !number_column) {
    throw text::InputError(file +
                           " line 1: a concept list names the columns CONCEPTICON_ID and NUMBER in its header");
  }
  std::optional<std::size_t> gloss_column = column_of(header, "CONCEPTICON_GLOSS");
  if (!gloss_column) gloss_column = column_of(header, "ENGLISH");
  // needed is the last column read plus one: ID in column 0, NUMBER in column 3 and gloss in
  // column 1 ask for 4 fields.
  const std::size_t needed = std::max({*id_column, *number_column, gloss_column.value_or(0)}) + 1;

  ConceptList list{std::move(name), {}};
  std::set<std::int32_t> numbers;
  std::set<std::string> ids;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    // Blank rows are skipped but still counted in the line numbers.
    if (text::trim_blanks(lines[n]).empty()) continue;
    const std::string where = file + " line " + std::to_string(n + 1) + ": ";
    const std::vector<std::string_view> fields = tab_fields(lines[n]);
    if (fields.size() < needed) {
      throw text::InputError(where + std::to_string(fields.size()) + " fields where the header names " +
                             std::to_string(needed) + " and more");
    }
    ConceptListItem item;
    item.concepticon_id = std::string(text::trim_blanks(fields[*id_column]));
    const std::string_view number = text::trim_blanks(fields[*number_column]);
    const std::optional<std::int32_t> meaning = meaning_number(number);
    if (!meaning) {
      throw text::InputError(where + "the NUMBER " + text::quoted_value(number) +
                             " is no meaning number from 1 to " + std::to_string(deck::kMaxMeanings));
    }
    item.number = *meaning;
    if (!numbers.insert(item.number).second) {
      throw text::InputError(where + "the NUMBER " + text::quoted_value(number) + " stands twice");
    }
    // Any number of items may leave CONCEPTICON_ID empty; only the non-empty IDs must differ.
    if (!item.concepticon_id.empty() && !ids.insert(item.concepticon_id).second) {
      throw text::InputError(where + "the CONCEPTICON_ID " + text::quoted_value(item.concepticon_id) +
                             " stands twice");
    }
    // The gloss comes from CONCEPTICON_GLOSS, else ENGLISH, else the ID, and when that is empty
    // too, item 7 is called "item 7".
    item.gloss = gloss_column ? std::string(text::trim_blanks(fields[*gloss_column])) : item.concepticon_id;
    if (item.gloss.empty()) item.gloss = "item " + std::to_string(item.number);
    list.items.push_back(std::move(item));
  }
  return list;
}

ConceptList read_shipped_list(std::string_view name, const std::vector<std::filesystem::path>& folders) {
  const std::string file_name = std::string(name) + std::string(kListExtension);
  std::string looked;
  for (const std::filesystem::path& folder : folders) {
    const std::filesystem::path path = folder / file_name;
    std::error_code ec;
    // An error while checking a folder counts as the file being absent there, and the search goes
    // on.
    if (std::filesystem::is_regular_file(path, ec)) {
      return parse_concept_list(text::read_text_file(path, text::FileKind::Regular), path.string(),
                                std::string(name));
    }
    looked += (looked.empty() ? "" : ", ") + folder.string();
  }
  throw text::InputError("the concept list " + std::string(name) + " is not installed (looked in " +
                         (looked.empty() ? std::string("no folder") : looked) + ")");
}

}  // namespace wlm::wordlist
