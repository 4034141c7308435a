// Reading the table: quoting as `wlmeasure --tsv` writes it, the line each
// row begins on, and the faults a hand-edited or foreign table can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/languages.hpp"
#include "plot/table.hpp"
#include "plot/table_fields.hpp"

namespace {

using wlm::plot::ColumnChoice;
using wlm::plot::parse_number;
using wlm::plot::read_table;
using wlm::plot::select_columns;
using wlm::plot::Table;
using wlm::text::InputError;

// Eight columns, so every test row below carries eight fields, read back in header order with iso
// at 0, language at 1 and mwl at 2.
const std::string kHeader = "iso\tlanguage\tmwl\tsr\tnw\tmin_words\tdate_limit\tloanwords_excluded\n";

// An empty colour names no column to colour by: the fault cases pass "" and none of them complains
// of a colour column, while "family" makes select_columns require that column.
ColumnChoice columns(const std::string& x, const std::string& y, const std::string& color = "") {
  ColumnChoice choice;
  choice.x = x;
  choice.y = y;
  choice.color = color;
  return choice;
}

TEST(ReadTable, FieldsAsWritten) {
  struct Case {
    const char* what;
    std::string row;
    std::string language;
  };
  // Only the language field varies, except in the last two cases, where the line end varies. A
  // missing final line end, or a CR before the LF, must still give one row with the same language
  // and mwl.
  const std::vector<Case> cases = {
      {"plain", "qta\tTavoro\t4.447\t24\t76\t60\t1800\t1\n", "Tavoro"},
      {"quoted with doubled quotes", "qta\t\"a \"\"b\"\"\"\t4.447\t24\t76\t60\t1800\t1\n", "a \"b\""},
      {"quoted TAB", "qta\t\"x\ty\"\t4.447\t24\t76\t60\t1800\t1\n", "x\ty"},
      {"blanks kept", "qta\t  Two words \t4.447\t24\t76\t60\t1800\t1\n", "  Two words "},
      {"UTF-8 kept", "qta\t\xC3\x91" "amboa\t4.447\t24\t76\t60\t1800\t1\n", "\xC3\x91" "amboa"},
      {"last row without line end", "qta\tTavoro\t4.447\t24\t76\t60\t1800\t1", "Tavoro"},
      {"CR LF line end, as a spreadsheet saves it", "qta\tTavoro\t4.447\t24\t76\t60\t1800\t1\r\n", "Tavoro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Table t = read_table(kHeader + c.row);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0][1], c.language);
    EXPECT_EQ(t.rows[0][2], "4.447");
  }
}

// A byte-order mark in front of the header, as some editors save UTF-8,
// and the header repeated where two tables were joined end to end, with the
// mark of the second table's file in front or not (cat a.tsv b.tsv).
TEST(ReadTable, ByteOrderMarkAndRepeatedHeaders) {
  const std::string row = "qta\tTavoro\t4.447\t24\t76\t60\t1800\t1\n";
  const std::string mark = "\xEF\xBB\xBF";
  const Table t = read_table(mark + kHeader + row + kHeader + row + "\n" + mark + kHeader + row);
  EXPECT_EQ(t.header.front(), "iso");
  ASSERT_EQ(t.rows.size(), 3u);
  EXPECT_EQ(t.row_lines, (std::vector<long>{2, 4, 7}));
  EXPECT_EQ(t.joined_headers, (std::vector<long>{3, 6}));
  // Only at the very start is it a mark; inside a field it is data.
  const Table inner = read_table(kHeader + "\xEF\xBB\xBFqta\tTavoro\t4.447\t24\t76\t60\t1800\t1\n");
  EXPECT_EQ(inner.rows[0][0], "\xEF\xBB\xBFqta");
}

TEST(ReadTable, EmptyIsoFieldAndNulBytes) {
  // The length 25 is given because the field holds a NUL, at which a C string would end. The row
  // starts with a TAB, so the iso field is empty.
  const Table t = read_table(kHeader + std::string("\tNo\0code\t4\t5\t6\t60\t1800\t0\n", 25));
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0][0], "");
  EXPECT_EQ(t.rows[0][1], std::string("No\0code", 7));
}

// Rows ended by CR alone, as old spreadsheets save them, are counted as
// lines too, so that a fault names its own line.
TEST(ReadTable, LinesEndedByCarriageReturnsAlone) {
  std::string cr_only = kHeader + "a\tOne\t1\t2\t3\t0\t0\t0\nb\tTwo\t1\t2\t3\t0\t0\t0\nc\tThree\t1\t2\tx\t0\t0\t0\n";
  std::replace(cr_only.begin(), cr_only.end(), '\n', '\r');
  EXPECT_EQ(read_table(cr_only).row_lines, (std::vector<long>{2, 3, 4}));
  try {
    select_columns(read_table(cr_only), columns("mwl", "sr"));
    ADD_FAILURE() << "no fault found";
  } catch (const InputError& e) {
    EXPECT_EQ(e.line(), 4);
    EXPECT_EQ(e.message(), "column \"nw\" holds \"x\", which is not a count (a whole number of 0 or more)");
  }
}

TEST(ReadTable, RowsKnowTheLineTheyBeginOn) {
  const Table t = read_table(kHeader + "a\tOne\t1\t2\t3\t0\t0\t0\n\n" + "b\t\"Two\nlines\"\t1\t2\t3\t0\t0\t0\n" +
                             "\"c\n\"\tThree\t1\t2\t3\t0\t0\t0\n" + "d\tFour\t1\t2\t3\t0\t0\t0\n");
  EXPECT_EQ(t.header_line, 1);
  EXPECT_EQ(t.row_lines, (std::vector<long>{2, 4, 6, 8}));
  EXPECT_EQ(t.rows[1][1], "Two\nlines");
}

TEST(ReadTable, FaultsNameTheirLine) {
  struct Case {
    const char* what;
    std::string text;
    long line;
    const char* words;
  };
  const std::vector<Case> cases = {
      {"empty", "", 1, "empty"},
      {"only blank lines", "\n\n", 1, "empty"},
      {"quote inside an unquoted field", kHeader + "a\tOne\t1\t2\t3\t0\t0\t0\nb\tT\"wo\t1\t2\t3\t0\t0\t0\n", 3,
       "double quote"},
      {"text after a closing quote", kHeader + "b\t\"Two\"x\t1\t2\t3\t0\t0\t0\n", 2, "double quote"},
      {"quote never closed", kHeader + "a\tOne\t1\t2\t3\t0\t0\t0\nb\t\"Two\t1\t2\t3\t0\t0\t0\n", 3, "never closed"},
      {"too few fields", kHeader + "a\tOne\t1\t2\t3\t0\t0\t0\nb\tTwo\t1\t2\t3\n", 3, "5 fields, the header 8"},
      {"too many fields", kHeader + "a\tOne\t1\t2\t3\t0\t0\t0\t9\n", 2, "9 fields, the header 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      read_table(c.text);
      ADD_FAILURE() << "no fault found";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

TEST(SelectColumns, FindsColumnsByNameInAnyOrder) {
  // The columns stand in another order than kHeader, with one extra column and none of the run's
  // setting columns. select_columns still finds mwl, sr_at_min, iso, language and nw by name.
  const Table t = read_table("extra\tnw\tsr_at_min\tsr\tlanguage\tmwl\tiso\nz\t76\t21.5\t24\tTavoro\t4.447\tqta\n");
  const auto data = select_columns(t, columns("mwl", "sr_at_min"));
  ASSERT_EQ(data.languages.size(), 1u);
  EXPECT_EQ(data.languages[0].iso, "qta");
  EXPECT_EQ(data.languages[0].name, "Tavoro");
  EXPECT_DOUBLE_EQ(data.languages[0].x, 4.447);
  EXPECT_DOUBLE_EQ(data.languages[0].y, 21.5);
  EXPECT_DOUBLE_EQ(data.languages[0].nw, 76);
  // The table lacks the run's settings.
  EXPECT_FALSE(data.settings.min_words || data.settings.date_limit || data.settings.rows_excluding_loanwords);
}

// The settings are read from every row, so that tables of several runs
// joined together are described truly.
TEST(SelectColumns, SettingsOverAllRows) {
  const auto data = select_columns(read_table(kHeader + "qta\tTavoro\t4.447\t24\t76\t60\t-1800\t1\n" +
                                              "qtb\tNakeli\t4.1\t20\t50\t20\t1700\t0\n" +
                                              "qtc\tSuruna\t4.2\t21\t51\t50\t0\t1\n"),
                                   columns("mwl", "sr"));
  ASSERT_TRUE(data.settings.min_words.has_value());
  EXPECT_EQ(data.settings.min_words->low, 20);
  EXPECT_EQ(data.settings.min_words->high, 60);
  ASSERT_TRUE(data.settings.date_limit.has_value());
  EXPECT_EQ(data.settings.date_limit->low, -1800);
  EXPECT_EQ(data.settings.date_limit->high, 1700);
  EXPECT_EQ(data.settings.rows_excluding_loanwords, std::optional<std::size_t>(2));
  EXPECT_EQ(data.languages[2].line, 4);
}

TEST(SelectColumns, FaultsNameTheirLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* y_column;
    long line;
    const char* words;
  };
  const std::string good = "qta\tTavoro\t4.447\t24\t76\t60\t1800\t1\n";
  const std::vector<Case> cases = {
      {"missing columns listed", "iso\tlanguage\tsr\nqta\tTavoro\t24\n", "sr", 1, "no column \"mwl\", \"nw\""},
      {"missing chosen column", kHeader + good, "sr_at_min", 1, "no column \"sr_at_min\""},
      {"header but no rows", kHeader, "sr", 1, "no rows"},
      {"decimal comma", kHeader + good + "qtb\tNakeli\t4,5\t24\t76\t60\t1800\t1\n", "sr", 3, "\"4,5\", which is not a number"},
      {"empty number", kHeader + "qtb\tNakeli\t4.5\t\t76\t60\t1800\t1\n", "sr", 2, "column \"sr\" holds \"\""},
      {"not a count", kHeader + "qtb\tNakeli\t4.5\t24\t7.6\t60\t1800\t1\n", "sr", 2, "not a count"},
      {"negative count", kHeader + "qtb\tNakeli\t4.5\t24\t-76\t60\t1800\t1\n", "sr", 2, "not a count"},
      {"beyond the magnitude limit", kHeader + "qtb\tNakeli\t4.5\t24\t99999999999999999\t60\t1800\t1\n", "sr", 2,
       "not a count"},
      {"parameter not a number", kHeader + "qta\tTavoro\t4.447\t24\t76\tsixty\t1800\t1\n", "sr", 2, "\"sixty\""},
      {"loanword flag not 0 or 1", kHeader + "qta\tTavoro\t4.447\t24\t76\t60\t1800\tyes\n", "sr", 2, "not 0 or 1"},
      {"setting of a later row", kHeader + good + "qtb\tNakeli\t4.5\t24\t76\t60\t17OO\t1\n", "sr", 3,
       "\"17OO\", which is not a whole number"},
      {"setting beyond 64 bits", kHeader + good + "qtb\tNakeli\t4.5\t24\t76\t99999999999999999999\t1700\t1\n",
       "sr", 3, "not a whole number"},
      {"loanword flag of a later row", kHeader + good + "qtb\tNakeli\t4.5\t24\t76\t60\t1800\t\n", "sr", 3,
       "not 0 or 1"},
      {"missing colour column", kHeader + good, "sr", 1, "no column \"family\""},
      {"control bytes shown as \\xNN", kHeader + "qtb\tNakeli\t4\x1b[2J\t24\t76\t60\t1800\t1\n", "sr", 2,
       "\"4\\x1B[2J\""},
      {"bytes that are no part of a character shown as \\xNN",
       kHeader + "qtb\tNakeli\t4.\xC3\t24\t76\t60\t1800\t1\n", "sr", 2, "\"4.\\xC3\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      select_columns(read_table(c.text),
                     columns("mwl", c.y_column, std::string(c.what) == "missing colour column" ? "family" : ""));
      ADD_FAILURE() << "no fault found";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

TEST(ParseNumber, PlainDecimalsOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // A number is an optional minus, digits, and an optional point with digits on both sides;
  // leading zeros pass, so 007 gives 7. Plus signs, blanks, exponents, inf, nan and hex are
  // refused, and 1000000000000 passes while 1000000000001, just above it, does not.
  const std::vector<Case> cases = {
      {"4.447", true, 4.447}, {"24", true, 24},    {"-3.5", true, -3.5}, {"0", true, 0},
      {"007", true, 7},       {"", false, 0},      {"-", false, 0},      {".5", false, 0},
      {"5.", false, 0},       {"+5", false, 0},    {" 5", false, 0},     {"5 ", false, 0},
      {"1e3", false, 0},      {"inf", false, 0},   {"nan", false, 0},    {"0x10", false, 0},
      {"1.2.3", false, 0},    {"1000000000000", true, 1e12}, {"1000000000001", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto value = parse_number(c.text);
    // ASSERT ends the case on a mismatch, so the value is read only when one was parsed.
    ASSERT_EQ(value.has_value(), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(*value, c.value);
    }
  }
}

}  // namespace
