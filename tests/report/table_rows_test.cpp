// The rows of the table for tools, field by field.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "limits.hpp"
#include "report/table_rows.hpp"
#include "support/shown_bytes.hpp"

namespace wlm {
namespace {

using Name = std::array<unsigned char, kLanguageNameLength>;
using Iso = std::array<unsigned char, kIsoCodeLength>;

// The name as name extraction leaves it: the bytes, then blanks.
Name name_of(const std::string& bytes) {
  Name name;
  name.fill(' ');
  for (std::size_t i = 0; i < bytes.size() && i < name.size(); ++i) name[i] = static_cast<unsigned char>(bytes[i]);
  return name;
}

Iso iso_of(const std::string& bytes) {
  Iso iso{};
  for (std::size_t i = 0; i < iso.size(); ++i) iso[i] = static_cast<unsigned char>(bytes[i]);
  return iso;
}

struct Fields {
  Iso iso = iso_of("abc");
  Name name = name_of("Tikapa");
  LanguageFigures figures{.mwl = 3.5f, .sr = 6, .nw = 2, .sr_at_min = 6.0};
};

// The fields after loan_entries of a row whose figures leave them as they
// are made: no deviation, no tokens, no rarefied count, T = 100, entropy 0.
constexpr const char* kLaterFields = "\t\t0\t\t\t100\t0.000\n";

std::string row_of(const Fields& f, const TableParameters& p = {2, 1700, false, 100}) {
  std::string out;
  append_language_identity(f.iso, f.name, out);
  append_language_measures(f.figures, p, out);
  out.push_back('\n');
  return out;
}

TEST(TableRows, HeaderNamesTheColumns) {
  std::string out;
  append_table_header(columns::kLanguageTable, out);
  EXPECT_EQ(out,
            "iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\tloanwords_excluded\tloan_entries\t"
            "mwl_sd\tsegment_tokens\tsr_at_tokens\tsr_at_tokens_sd\trarefaction_tokens\tentropy\n");
  out.clear();
  append_table_header(columns::kEntryTable, out);
  EXPECT_EQ(out, "iso\tlanguage\tmeaning\tsegments\tcounted\tloan\tloan_rewritten\n");
}

TEST(TableRows, ARowHoldsTheMeasuresAndTheRunParameters) {
  EXPECT_EQ(row_of({}), std::string("abc\tTikapa\t3.500\t6\t2\t6.000\t2\t1700\t0\t0") + kLaterFields);
  Fields f;
  f.figures.loan_entries = 12;
  EXPECT_EQ(row_of(f, {-5, -10000, true, 100}),
            std::string("abc\tTikapa\t3.500\t6\t2\t6.000\t-5\t-10000\t1\t12") + kLaterFields);
}

// The measures after loan_entries: three decimals each, rounded from the
// double's exact value; a measure left undefined is an empty field.
TEST(TableRows, TheStudyMeasures) {
  const struct {
    std::optional<double> mwl_sd, sr_at_tokens, sr_at_tokens_sd;
    std::int64_t tokens, drawn;
    double entropy;
    std::string fields;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, 1, 100, 0.0, "\t1\t\t\t100\t0.000"},
      {0.5, 12.25, 0.0, 104, 100, 4.24251, "0.500\t104\t12.250\t0.000\t100\t4.243"},
      {2.0 / 3.0, 1.0, 0.0625, 1000000, 1000000, 1.0 / 3.0, "0.667\t1000000\t1.000\t0.062\t1000000\t0.333"},
  };
  for (const auto& c : cases) {
    const LanguageFigures figures{.mwl_sd = c.mwl_sd,
                                  .segment_tokens = c.tokens,
                                  .sr_at_tokens = c.sr_at_tokens,
                                  .sr_at_tokens_sd = c.sr_at_tokens_sd,
                                  .entropy = c.entropy};
    std::string out;
    append_language_measures(figures, {2, 1700, false, c.drawn}, out);
    EXPECT_EQ(out, "0.000\t0\t0\t0.000\t2\t1700\t0\t0\t" + c.fields);
  }
}

TEST(TableRows, AnEntryRowAfterTheIdentity) {
  const struct {
    EntryFigures entry;
    const char* row;
  } cases[] = {
      {{7, 4, false, false}, "7\t4\t1\t0\t0"},
      {{100, 0, true, true}, "100\t0\t0\t1\t1"},  // made missing by the exclusion: not counted
      {{1, 200, false, true}, "1\t200\t1\t0\t1"},  // the second synonym counted in the marked first's place
      {{3, 0, true, false}, "3\t0\t0\t1\t0"},      // marked, the switch off, no symbol of the alphabet
  };
  for (const auto& c : cases) {
    std::string out;
    append_entry_figures(c.entry, out);
    EXPECT_EQ(out, c.row);
  }
}

// The one rule of every text field: control bytes blank, quotes doubled
// inside quotes, every other byte as it is.
TEST(TableRows, TextFields) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {std::string("Ab\0cd", 5), "Ab cd"},
      {"a\tb\r\nc\x1A\x7F", "a b  c  "},
      {"Say\"a\"", "\"Say\"\"a\"\"\""},
      {"\"", "\"\"\"\""},
      {"comma, and \xC3\xA4 \xFF", "comma, and \xC3\xA4 \xFF"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    append_table_text(c.text, out);
    EXPECT_EQ(testing::shown(out), testing::shown("x" + c.field));
  }
}

// The report prints asterisks where its seven columns cannot hold a count;
// the table has no width to overflow.
TEST(TableRows, CountsTooWideForTheReportAreWrittenInFull) {
  Fields f;
  f.figures.sr = 12345678;
  f.figures.nw = 3000000000LL;
  f.figures.mwl = 2.0f;
  f.figures.sr_at_min = 12345677.5;
  EXPECT_EQ(row_of(f), std::string("abc\tTikapa\t2.000\t12345678\t3000000000\t12345677.500\t2\t1700\t0\t0") +
                          kLaterFields);
}

TEST(TableRows, DecimalsRoundAsInTheReport) {
  struct Case {
    float mwl;
    double sr_at_min;
    std::string mwl_text, sr_at_min_text;
  } cases[] = {
      {75.0f / 17.0f, 19.123456, "4.412", "19.123"},
      {2.0f / 3.0f, 0.0, "0.667", "0.000"},
      {0.0005f, 2.0 / 3.0, "0.001", "0.667"},   // 0.0005 as a float lies just above it
      {1.0625f, 0.0625, "1.063", "0.062"},     // ties: the report rounds up; the expectation to even
      {399.9996f, 1e6 / 7, "400.000", "142857.143"},
  };
  for (const Case& c : cases) {
    Fields f;
    f.figures.mwl = c.mwl;
    f.figures.sr_at_min = c.sr_at_min;
    EXPECT_EQ(row_of(f), "abc\tTikapa\t" + c.mwl_text + "\t6\t2\t" + c.sr_at_min_text + "\t2\t1700\t0\t0" + kLaterFields);
  }
}

TEST(TableRows, IsoCodeAndNameFields) {
  const std::string a_umlaut = "\xC3\x84";
  const std::string euro = "\xE2\x82\xAC";
  const std::string forty_nine(49, 'n');
  struct Case {
    std::string iso_bytes, name_bytes;
    std::string iso, name;
  } cases[] = {
      {std::string(3, '\0'), std::string(50, '\0'), "", ""},  // before the first data and name line
      {" ab", "Tavoro", "ab", "Tavoro"},                        // trimmed
      {"a\tb", "x", "a b", "x"},                                // TAB and control bytes become blanks
      {"\t\x01\x7F", "x", "", "x"},
      {std::string("a\0b", 3), "x", "a b", "x"},                                // a NUL among other bytes is a control byte
      {"a\"b", "Say\"a\"", "\"a\"\"b\"", "\"Say\"\"a\"\"\""},    // quoted, quotes doubled
      {"q\xE9z", "", "q\xE9z", ""},                             // other bytes as they are; a blank name
      // A control byte in a name is a blank, as in every text field.
      {"abc", std::string("Ab\0cd", 5), "abc", "Ab cd"},
      {"abc", "Ab\x01\x1F\x7F", "abc", "Ab"},
      {"abc", std::string("\0Ab", 3), "abc", " Ab"},
      // UTF-8: whole characters stay, a sequence cut at its end is dropped.
      {"abc", "Z" + a_umlaut + "rich", "abc", "Z" + a_umlaut + "rich"},
      {"abc", forty_nine + "\xC3", "abc", forty_nine},
      {"abc", "x" + euro.substr(0, 2), "abc", "x"},
      {"abc", "x\xF0\x9F\x98", "abc", "x"},
      {"abc", "x\xF0\x9F\x98\x80", "abc", "x\xF0\x9F\x98\x80"},
      {"abc", "x\x80\x80\x80\x80", "abc", "x\x80\x80\x80\x80"},  // no lead byte: not a cut sequence
      {"abc", "\xA9x", "abc", "\xA9x"},
      {"abc", std::string(25, 'e') + std::string(25, '\xC3'), "abc", std::string(25, 'e') + std::string(24, '\xC3')},
  };
  for (const Case& c : cases) {
    Fields f;
    f.iso = iso_of(c.iso_bytes);
    f.name = name_of(c.name_bytes);
    EXPECT_EQ(testing::shown(row_of(f)),
              testing::shown(c.iso + "\t" + c.name + "\t3.500\t6\t2\t6.000\t2\t1700\t0\t0" + kLaterFields));
  }
}

// The whole name as read, up to 50 bytes: the report prints 42 of them.
TEST(TableRows, NameKeepsAllFiftyBytes) {
  const std::string fifty = std::string(16, '\xC3') + std::string(34, 'a');
  std::string utf8;
  for (int i = 0; i < 25; ++i) utf8 += "\xC3\xA4";
  for (const std::string& name : {fifty, utf8}) {
    Fields f;
    f.name = name_of(name);
    EXPECT_EQ(row_of(f), "abc\t" + name + "\t3.500\t6\t2\t6.000\t2\t1700\t0\t0" + kLaterFields);
  }
}

}  // namespace
}  // namespace wlm
