// The columns the measured tables of wlmeasure-cldf take from the word list:
// each language's identity as the LanguageTable writes it (its ID,
// Glottocode, ISO 639-3 code and Name, found by their roles like every
// other column the converter reads), then the LanguageTable columns named
// with --with, so that a table joins back to languages.csv by language_id.
#pragma once

#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/wordlist.hpp"

namespace wlm::wordlist {

// The columns of the identity, in front of every measured table.
inline constexpr std::string_view kIdentityColumns[] = {"language_id", "glottocode", "iso", "language"};
static_assert(std::size(kIdentityColumns) == kIdentityFields, "a column for each field of the identity");

// The LanguageTable columns taken without --with, where the table has them.
inline constexpr std::string_view kDefaultWithColumns[] = {"Family", "Macroarea"};

struct LanguageColumns {
  std::vector<std::string> names;               // the identity's, then each --with column's, lower-cased
  std::vector<std::vector<std::string>> cells;  // per language of the word list: its fields as table text
};

// The identity and the columns named in `with` (without it, the default
// ones the table has). A name is a column of the LanguageTable's header,
// matched as written or, when that matches none, as the one column that
// differs from it in the case of ASCII letters alone. Without a
// LanguageTable a language's ID is its forms' Language_ID, its name that
// ID, its Glottocode and ISO code empty. Throws InputError for a named
// column the table lacks, a column named twice, and one whose lower-cased
// name is already one of `taken` (the columns the table puts after them).
LanguageColumns language_columns(const Wordlist& list, const std::optional<std::vector<std::string>>& with,
                                 std::span<const std::string_view> taken);

}  // namespace wlm::wordlist
