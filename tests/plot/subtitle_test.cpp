// The subtitle states of the runs' settings only what holds for every row,
// names the datasets and concept lists, and text fits the width it is
// given.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plot/subtitle.hpp"
#include "plot/text_fit.hpp"
#include "plot/xml_text.hpp"

namespace {

using wlm::plot::cut_to_width;
using wlm::plot::date_filter_text;
using wlm::plot::SettingRange;
using wlm::plot::Settings;
using wlm::plot::settings_text;
using wlm::plot::sources_text;
using wlm::plot::ValueList;
using wlm::plot::shown_width;
using wlm::plot::wrap_to_width;

// Each case gives the lowest and highest date limit over the rows and the words for them. A limit
// of 1 or less filters nothing, so a range with both ends at or below 1 reads as no filter even
// when the ends differ, as with -1800 and 1. Equal ends above 1 give one phrase. Differing ends
// give "mixed" with both ends, the low end reading "none" when it filters nothing, as 0 does in
// {0, 1700}.
TEST(DateFilterText, InWords) {
  struct Case {
    SettingRange limits;
    const char* text;
  };
  const std::vector<Case> cases = {
      {{0, 0}, "no date filter"},
      {{1, 1}, "no date filter"},
      {{-1800, 1}, "no date filter"},  // every limit of 1 or less skips nothing
      {{1700, 1700}, "lists dated 1700 or earlier left out"},
      {{2, 2}, "lists dated 2 or earlier left out"},
      {{0, 1700}, "date filter mixed: none to lists dated 1700 or earlier left out"},
      {{1650, 1700}, "date filter mixed: lists dated 1650 or earlier to 1700 or earlier left out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(date_filter_text(c.limits), c.text);
  }
}

// The settings of four rows.
Settings four_rows(std::optional<SettingRange> min_words, std::optional<SettingRange> date_limit,
                   std::optional<std::size_t> excluding, std::optional<SettingRange> tokens = std::nullopt) {
  // The row count is what the loanword clause counts against: with 4 rows, 1 excluding reads
  // "excluded for 1 of 4 languages", 4 reads "excluded" and 0 reads "counted". Leaving tokens
  // unset drops the rarefaction clause, as the loans-excluded case shows.
  Settings settings;
  settings.rows = 4;
  settings.min_words = min_words;
  settings.date_limit = date_limit;
  settings.rows_excluding_loanwords = excluding;
  settings.rarefaction_tokens = tokens;
  return settings;
}

// A setting left unset gets no clause, so with none set the text is empty. Whichever clause comes
// first starts with a capital, as "Loanwords counted." shows when only the loanword count is
// known.
TEST(SettingsText, SharedStatedDifferingAsRangeOrMixed) {
  struct Case {
    const char* what;
    Settings settings;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"none in the table", four_rows(std::nullopt, std::nullopt, std::nullopt), ""},
      {"all shared", four_rows(SettingRange{20, 20}, SettingRange{0, 0}, 0, SettingRange{100, 100}),
       "Minimum word count 20, no date filter, loanwords counted, rarefaction to 100 segment tokens."},
      {"loans excluded everywhere", four_rows(SettingRange{50, 50}, SettingRange{1700, 1700}, 4),
       "Minimum word count 50, lists dated 1700 or earlier left out, loanwords excluded."},
      {"all differ", four_rows(SettingRange{20, 50}, SettingRange{0, 1700}, 1, SettingRange{100, 250}),
       "Minimum word count mixed: 20 to 50, date filter mixed: none to lists dated 1700 or earlier left out, "
       "loanwords mixed: excluded for 1 of 4 languages, counted for the rest, rarefaction mixed: 100 to 250 "
       "segment tokens."},
      {"only the loanword column", four_rows(std::nullopt, std::nullopt, 0), "Loanwords counted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(settings_text(c.settings), c.text);
  }
}

// The datasets and concept lists: one named, a few listed, more counted.
TEST(SourcesText, NamedListedOrCounted) {
  struct Case {
    const char* what;
    std::optional<ValueList> datasets;
    std::optional<ValueList> concepts;
    const char* text;
  };
  // A ValueList carries the names to show and the count of all values, which may be larger: three
  // names with a count of 7 give "and 4 more". A count of 0 yields the same empty text as a
  // missing column.
  const std::vector<Case> cases = {
      {"neither column", std::nullopt, std::nullopt, ""},
      {"columns empty in every row", ValueList{{}, 0}, ValueList{{}, 0}, ""},
      {"one of each", ValueList{{"chaconcolumbian (v1.1)"}, 1}, ValueList{{"Swadesh-1955-100"}, 1},
       "Dataset chaconcolumbian (v1.1); concepts Swadesh-1955-100."},
      {"two datasets", ValueList{{"a", "b"}, 2}, ValueList{{"Swadesh-1955-100"}, 1},
       "2 datasets: a and b; concepts Swadesh-1955-100."},
      {"three of each", ValueList{{"a", "b", "c"}, 3}, ValueList{{"X", "Y", "Z"}, 3},
       "3 datasets: a, b and c; 3 concept lists: X, Y and Z."},
      {"more than named", ValueList{{"a", "b", "c"}, 7}, std::nullopt, "7 datasets: a, b, c and 4 more."},
      {"concepts alone", std::nullopt, ValueList{{"all"}, 1}, "Concepts all."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings settings;
    settings.datasets = c.datasets;
    settings.concept_lists = c.concepts;
    EXPECT_EQ(sources_text(settings), c.text);
  }
}

TEST(TextFit, CutAndWrapStayWithinTheWidth) {
  const std::string sentence = "Minimum word count mixed: 20 to 50, date filter mixed: none to lists dated 1700 or "
                               "earlier left out, loanwords mixed: excluded for 1 of 4 languages.";
  // Some words are wider than 40, so at that width only each line's width is checked. From 300 up
  // every word fits, and the lines rejoined with single blanks must give back the sentence.
  for (const double width : {40.0, 120.0, 300.0, 2000.0}) {
    SCOPED_TRACE(width);
    const auto lines = wrap_to_width(sentence, width, 12);
    ASSERT_FALSE(lines.empty());
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(shown_width(line, 12), width) << line;
      joined += (joined.empty() ? "" : " ") + line;
    }
    // Nothing is lost where every word fits a line.
    if (width >= 300) {
      EXPECT_EQ(joined, sentence);
    }
  }
  // At 2000 the whole sentence fits, so wrapping gives a single line.
  EXPECT_EQ(wrap_to_width(sentence, 2000, 12).size(), 1u);
  EXPECT_EQ(cut_to_width("Tavoro", 200, 12), "Tavoro");
  // Cut at a character's edge, never inside a two-byte letter.
  const std::string cut = cut_to_width("\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91\xC3\x91", 40, 12);
  // Six two-byte Ñ do not fit in 40, so three whole ones are kept, followed by the three bytes of
  // U+2026, the ellipsis; the next line checks that the result still fits.
  EXPECT_EQ(cut, "\xC3\x91\xC3\x91\xC3\x91\xE2\x80\xA6");
  EXPECT_LE(shown_width(cut, 12), 40);
}

}  // namespace
