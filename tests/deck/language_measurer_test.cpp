// Measuring a language from its entries through the library: the same
// entries that a deck's run counts, handed to a LanguageMeasurer one by one,
// give the very fields of the deck's row in the table of languages, and no
// row where the run reports none (no counted entry, or fewer than the
// minimum word count).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "deck/library.hpp"
#include "support/table_rows.hpp"

namespace {

using namespace wlm::testing;

// The switch and the minimum word count are filled in; single-letter
// symbols only, so that an entry's codes are its letters' places in the
// alphabet. Short holds two counted entries; Empty none; Excluded none once
// its loans are excluded.
constexpr const char* kDeck =
    "     1%6d     0%6d\n(I3)\n  1\n  2\n  3\n  4\n  5\n  0\np\na\nt\ni\nk\nu\n\nseparator\n"
    "Full\n 1                        1000         qfu\n"
    "1 hand\tpata\n2 eye\tkit, tik%%\n3 ear\tkit%%, tuk\n4 nose\tpa%%ti%%, ka\n5 mouth\tkaki\n"
    "Short\n 1                        1000         qsh\n"
    "1 hand\tpu\n2 eye\tXXX\n3 ear\ttuk\n"
    "Empty\n 1                        1000         qem\n"
    "1 hand\tXXX\n2 eye\tXXX\n"
    "Excluded\n 1                        1000         qex\n"
    "1 hand\tpata%%\n2 eye\tkit%%, ti%%k\n3 ear\tkutu%%\n"
    "Tiny\n 1                        1000         qti\n"
    "1 hand\tpa\n2 eye\tpa\n3 ear\tpa\n4 nose\ta\n"
    "\n";

std::string deck_with(int minimum_word_count, bool loanwords) {
  char text[1024];
  std::snprintf(text, sizeof text, kDeck, minimum_word_count, loanwords ? 1 : 0);
  return text;
}

// The synonym the run counts of a word line's entry: the second where
// loanword exclusion put it in the first's place, else the first, up to a
// blank or a comma; its codes, the letters' places in the alphabet "patiku".
std::vector<std::int64_t> counted_codes(const std::string& line, bool second) {
  std::string entry = line.substr(line.find('\t') + 1);
  if (second) entry = entry.substr(entry.find(',') + 2);
  std::vector<std::int64_t> codes;
  for (const char c : entry) {
    if (c == ' ' || c == ',') break;
    const std::size_t at = std::string("patiku").find(c);
    if (at != std::string::npos) codes.push_back(static_cast<std::int64_t>(at) + 1);
  }
  return codes;
}

struct Language {
  std::vector<std::string> entry_lines;
  std::vector<std::vector<std::string>> entry_rows;
};

// The rows of a table, by the deck line of their language's name line.
std::map<std::int64_t, std::vector<std::vector<std::string>>> rows_of(const std::string& deck, wlm::RunMode mode,
                                                                      std::int64_t tokens) {
  std::map<std::int64_t, std::vector<std::vector<std::string>>> rows;
  wlm::RunRequest request;
  request.mode = mode;
  request.rarefaction_tokens = tokens;
  request.rows = [&](const wlm::Row& row) {
    rows[row.language_line].emplace_back(row.fields.begin(), row.fields.end());
  };
  EXPECT_EQ(wlm::run_deck(deck, request).status, 0);
  return rows;
}

TEST(LanguageMeasurer, TheDecksEntriesGiveTheDecksRows) {
  std::size_t reported = 0;
  std::size_t unreported = 0;
  for (const int minimum : {3, 0, -2}) {
    for (const bool loanwords : {true, false}) {
      for (const std::int64_t tokens : {std::int64_t{1}, std::int64_t{4}, std::int64_t{100}}) {
        SCOPED_TRACE("minimum " + std::to_string(minimum) + ", loanwords " + (loanwords ? "on" : "off") +
                     ", tokens " + std::to_string(tokens));
        const std::string deck = deck_with(minimum, loanwords);
        const std::vector<std::string> lines = split(deck, '\n');
        const auto table = rows_of(deck, wlm::RunMode::Table, tokens);
        const auto entries = rows_of(deck, wlm::RunMode::Entries, tokens);
        ASSERT_EQ(entries.size(), 5u);
        wlm::LanguageMeasurer measurer(wlm::MeasureParameters{minimum, 0, loanwords, tokens});
        for (const auto& [name_line, rows] : entries) {
          SCOPED_TRACE(lines.at(static_cast<std::size_t>(name_line - 1)));
          measurer.clear();
          // Each entry row follows its word line: name line, data line, then the word lines.
          for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string>& row = rows[i];
            const bool rewritten = row[6] == "1";
            const std::vector<std::int64_t> codes =
                row[4] == "1" ? counted_codes(lines.at(static_cast<std::size_t>(name_line) + 1 + i), rewritten)
                              : std::vector<std::int64_t>{};
            ASSERT_EQ(std::to_string(codes.size()), row[3]) << "the codes are the ones the run counted";
            measurer.add_entry(codes, rewritten);
          }
          const std::optional<std::vector<std::string>> fields = measurer.fields();
          const auto in_table = table.find(name_line);
          EXPECT_EQ(fields.has_value(), measurer.reported());
          if (in_table == table.end()) {
            EXPECT_FALSE(fields.has_value());
            ++unreported;
            continue;
          }
          ASSERT_TRUE(fields.has_value());
          const std::vector<std::string>& row = in_table->second.at(0);
          EXPECT_EQ(*fields, std::vector<std::string>(row.begin() + 2, row.end()));
          std::string text;
          EXPECT_TRUE(measurer.append_fields(text));
          std::string joined;
          for (const std::string& field : *fields) joined += (joined.empty() ? "" : "\t") + field;
          EXPECT_EQ(text, joined);
          ++reported;
        }
      }
    }
  }
  EXPECT_GT(reported, 20u);
  EXPECT_GT(unreported, 10u) << "Short, Empty and Excluded under the minimum or without counted entries";
}

// A language with no counted entry is never reported, whatever the minimum.
TEST(LanguageMeasurer, NoCountedEntryNoRow) {
  for (const int minimum : {-5, 0, 1}) {
    wlm::LanguageMeasurer measurer(wlm::MeasureParameters{minimum, 0, true, 100});
    EXPECT_FALSE(measurer.fields().has_value());
    measurer.add_entry({}, true);
    measurer.add_entry({}, false);
    EXPECT_FALSE(measurer.reported());
    std::string text = "x";
    EXPECT_FALSE(measurer.append_fields(text));
    EXPECT_EQ(text, "x");
    measurer.add_entry(std::vector<std::int64_t>{7, 7});
    EXPECT_TRUE(measurer.reported());
    // mwl sr nw sr_at_min min_words date_limit loanwords_excluded loan_entries mwl_sd
    // segment_tokens sr_at_tokens sr_at_tokens_sd rarefaction_tokens entropy
    EXPECT_EQ(measurer.fields(),
              (std::vector<std::string>{"2.000", "1", "1", "1.000", std::to_string(minimum), "0", "1", "1", "", "2",
                                        "", "", "100", "0.000"}));
    measurer.clear();
    EXPECT_FALSE(measurer.reported());
  }
}

// The example of the library's guide.
TEST(LanguageMeasurer, TheGuidesExample) {
  wlm::LanguageMeasurer measurer(wlm::MeasureParameters{2, 1700, true, 100});
  const std::vector<std::int64_t> pata = {1, 2, 3, 2}, kit = {4, 5, 3};
  measurer.add_entry(pata);
  measurer.add_entry(kit);
  measurer.add_entry({}, true);
  const std::optional<std::vector<std::string>> fields = measurer.fields();
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(*fields, (std::vector<std::string>{"3.500", "5", "2", "5.000", "2", "1700", "1", "1", "0.707", "7", "",
                                               "", "100", "2.236"}));
}

TEST(LanguageMeasurer, TheColumnsAndTheEntryFields) {
  ASSERT_EQ(wlm::measure_columns().size(), 14u);
  EXPECT_EQ(wlm::measure_columns().front(), "mwl");
  EXPECT_EQ(wlm::measure_columns().back(), "entropy");
  EXPECT_EQ(wlm::entry_measure_columns().size(), 5u);
  EXPECT_EQ(wlm::entry_measure_columns().front(), "meaning");
  EXPECT_EQ(wlm::entry_fields({12, 5, false, true}), (std::vector<std::string>{"12", "5", "1", "0", "1"}));
  EXPECT_EQ(wlm::entry_fields({3, 0, true, false}), (std::vector<std::string>{"3", "0", "0", "1", "0"}));
}

// A number of tokens outside 1..1000000 is refused before anything is read.
TEST(LanguageMeasurer, TokensOutsideTheRangeAreRefused) {
  for (const std::int64_t tokens : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1000001}}) {
    EXPECT_THROW(wlm::LanguageMeasurer(wlm::MeasureParameters{0, 0, false, tokens}), std::invalid_argument);
    wlm::RunRequest request;
    request.mode = wlm::RunMode::Table;
    request.rarefaction_tokens = tokens;
    EXPECT_THROW(wlm::run_deck(std::string_view(kLoanDeck), request), std::invalid_argument);
  }
  EXPECT_NO_THROW(wlm::LanguageMeasurer(wlm::MeasureParameters{0, 0, false, 1000000}));
}

}  // namespace
