// Standard concept lists: the three the program ships, and any list in
// their format (a tab-separated table with a header that names the columns
// CONCEPTICON_ID and NUMBER, as the Concepticon publishes its lists).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::wordlist {

inline constexpr std::array<std::string_view, 3> kShippedConceptLists = {"Swadesh-1955-100", "Tadmor-2009-100",
                                                                         "Holman-2008-40"};
inline constexpr std::string_view kDefaultConceptList = "Swadesh-1955-100";

struct ConceptListItem {
  std::string concepticon_id;  // empty: the item matches no concept
  std::string gloss;           // its Concepticon gloss
  std::int32_t number = 0;     // 1 to 100: the item's meaning number
};

struct ConceptList {
  std::string name;  // the shipped list's name, or the file's path
  std::vector<ConceptListItem> items;  // in the list's order
};

bool is_shipped_list(std::string_view name);

// True when the first line of `text` is a header of tab-separated columns
// among which CONCEPTICON_ID and NUMBER stand.
bool is_concept_list_text(std::string_view text);

// The items of a list in that format. Throws InputError naming `file` and
// the line for a line that is too short, a NUMBER that is no meaning number
// 1 to 100, and a NUMBER or CONCEPTICON_ID that stands twice.
ConceptList parse_concept_list(std::string_view text, const std::string& file, std::string name);

// The shipped list `name`, from the first of `folders` that holds it.
ConceptList read_shipped_list(std::string_view name, const std::vector<std::filesystem::path>& folders);

}  // namespace wlm::wordlist
