// What select_columns takes from the table beyond the two axes: the column
// that labels the points, the spread behind each axis's error bars, rows
// without a value on an axis, and the datasets, concept lists and
// settings named over every row.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "plot/column_names.hpp"
#include "plot/error_bars.hpp"
#include "plot/languages.hpp"
#include "plot/table.hpp"

namespace {

using wlm::plot::BarAxes;
using wlm::plot::choose_bars;
using wlm::plot::ColumnChoice;
using wlm::plot::PlotData;
using wlm::plot::read_table;
using wlm::plot::select_columns;
using wlm::text::InputError;
namespace columns = wlm::columns;

// The measures of a study table, with empty cells where a language has no
// value: Nakeli has one entry (no standard deviation of MWL) and too few
// tokens for SR at a common number of tokens.
const std::string kStudy =
    "iso\tlanguage\tglottocode\tmwl\tsr\tnw\tmwl_sd\tsr_at_tokens\tsr_at_tokens_sd\tlatitude\n"
    "qta\tTavoro\ttavo1234\t4.500\t24\t81\t1.800\t20.125\t1.250\t-3.5\n"
    "qnk\tNakeli\t\t3.000\t3\t1\t\t\t\t\n"
    "\tOld_Suruna\tsuru1234\t5.000\t30\t64\t2.000\t22.000\t0.000\t4\n";

PlotData plotted(const std::string& table, ColumnChoice choice) { return select_columns(read_table(table), choice); }

ColumnChoice choose(const std::string& x, const std::string& y, const std::string& label = "language") {
  ColumnChoice choice;
  choice.x = x;
  choice.y = y;
  choice.label = label;
  return choice;
}

// Any column labels the points; an empty field shows the language's name,
// and the name shows the deck's `_` as a blank.
TEST(LabelColumn, AnyColumnWithTheNameWhereEmpty) {
  struct Case {
    const char* label;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"language", {"Tavoro", "Nakeli", "Old Suruna"}},
      {"iso", {"qta", "qnk", "Old Suruna"}},
      {"glottocode", {"tavo1234", "Nakeli", "suru1234"}},
      {"sr", {"24", "3", "30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const PlotData data = plotted(kStudy, choose("mwl", "sr", c.label));
    ASSERT_EQ(data.languages.size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(data.languages[i].label, c.shown[i]);
  }
}

// Half a bar's length: the standard error of MWL is its standard deviation
// over the root of NW; the deviation of SR at a common number of tokens is
// taken as it stands; an empty spread gives no bar; no bars unless asked.
TEST(ErrorBars, EachKindOfSpread) {
  ColumnChoice choice = choose("mwl", "sr_at_tokens");
  choice.x_bars = true;
  choice.y_bars = true;
  const PlotData data = plotted(kStudy, choice);
  EXPECT_EQ(data.x_bars, columns::Spread::StandardError);
  EXPECT_EQ(data.y_bars, columns::Spread::Deviation);
  ASSERT_EQ(data.languages.size(), 2u);  // Nakeli has no SR at tokens
  ASSERT_TRUE(data.languages[0].x_error && data.languages[0].y_error);
  EXPECT_DOUBLE_EQ(*data.languages[0].x_error, 1.8 / 9);
  EXPECT_DOUBLE_EQ(*data.languages[0].y_error, 1.25);
  EXPECT_DOUBLE_EQ(*data.languages[1].x_error, 0.25);
  EXPECT_DOUBLE_EQ(*data.languages[1].y_error, 0);  // a spread of 0 is a bar of no length

  ColumnChoice x_only = choose("mwl", "sr");
  x_only.x_bars = true;
  const PlotData nakeli = plotted(kStudy, x_only);
  ASSERT_EQ(nakeli.languages.size(), 3u);
  EXPECT_FALSE(nakeli.languages[1].x_error.has_value()) << "an empty mwl_sd draws no bar";
  EXPECT_EQ(nakeli.y_bars, columns::Spread::None);
  for (const auto& language : nakeli.languages) EXPECT_FALSE(language.y_error.has_value());

  const PlotData unasked = plotted(kStudy, choose("mwl", "sr_at_tokens"));
  EXPECT_EQ(unasked.x_bars, columns::Spread::None);
  for (const auto& language : unasked.languages) EXPECT_FALSE(language.x_error || language.y_error);
}

// Which axes get bars, and the requests that cannot be met.
TEST(ErrorBars, ChoosingTheAxes) {
  struct Case {
    BarAxes asked;
    const char* x;
    const char* y;
    bool x_bars, y_bars;
    const char* error;  // a piece of the message; "" for none
  };
  const std::vector<Case> cases = {
      {BarAxes::None, "mwl", "sr", false, false, ""},
      {BarAxes::Each, "mwl", "sr", true, false, ""},
      {BarAxes::Each, "mwl", "sr_at_tokens", true, true, ""},
      {BarAxes::Each, "nw", "sr_at_tokens", false, true, ""},
      {BarAxes::Y, "mwl", "sr_at_tokens", false, true, ""},
      {BarAxes::Both, "sr_at_tokens", "mwl", true, true, ""},
      {BarAxes::Each, "nw", "sr", false, false, "neither \"nw\" nor \"sr\" has a spread"},
      {BarAxes::Y, "mwl", "sr", false, true, "column \"sr\" has no spread"},
      {BarAxes::Both, "latitude", "sr_at_tokens", true, true, "column \"latitude\" has no spread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y);
    const auto choice = choose_bars(c.asked, c.x, c.y);
    EXPECT_EQ(choice.x, c.x_bars);
    EXPECT_EQ(choice.y, c.y_bars);
    if (*c.error == '\0') {
      EXPECT_EQ(choice.error, "");
    } else {
      EXPECT_NE(choice.error.find(c.error), std::string::npos) << choice.error;
      // The message names the columns that have a spread.
      EXPECT_NE(choice.error.find("mwl (standard error), sr_at_tokens (standard deviation)"), std::string::npos)
          << choice.error;
    }
  }
}

// A measure the tables leave empty where it is undefined, or a column the
// tables do not define (a --with column), may be empty: the row has no
// point and is named; a measure that is never empty may not.
TEST(EmptyValues, RowsWithoutAValueAreNotDrawn) {
  const PlotData tokens = plotted(kStudy, choose("mwl", "sr_at_tokens"));
  ASSERT_EQ(tokens.not_drawn.size(), 1u);
  EXPECT_EQ(tokens.not_drawn[0].name, "Nakeli");
  EXPECT_EQ(tokens.not_drawn[0].column, "sr_at_tokens");
  EXPECT_EQ(tokens.not_drawn[0].line, 3);
  const PlotData latitude = plotted(kStudy, choose("latitude", "sr"));
  ASSERT_EQ(latitude.not_drawn.size(), 1u);
  EXPECT_EQ(latitude.not_drawn[0].column, "latitude");
  EXPECT_TRUE(columns::find_column("latitude") == nullptr);
  EXPECT_TRUE(plotted(kStudy, choose("mwl", "sr")).not_drawn.empty());
}

// The faults of a chosen column, a spread and a table with no row to draw,
// each naming its line.
TEST(EmptyValues, FaultsNameTheirLine) {
  struct Case {
    const char* what;
    std::string table;
    ColumnChoice choice;
    long line;
    const char* words;
  };
  ColumnChoice bars = choose("mwl", "sr_at_tokens");
  bars.x_bars = bars.y_bars = true;
  const std::string header = "iso\tlanguage\tmwl\tsr\tnw\tmwl_sd\tsr_at_tokens\tsr_at_tokens_sd\n";
  const std::vector<Case> cases = {
      {"empty MWL", header + "qta\tTavoro\t\t24\t81\t1.8\t20.1\t1.2\n", choose("mwl", "sr"), 2,
       "column \"mwl\" holds \"\", which is not a number"},
      {"no row with values", header + "qta\tTavoro\t4.5\t24\t81\t1.8\t\t\n", choose("mwl", "sr_at_tokens"), 1,
       "no row has values in both plotted columns \"mwl\" and \"sr_at_tokens\""},
      {"spread column missing", "iso\tlanguage\tmwl\tsr\tnw\nqta\tTavoro\t4.5\t24\t81\n",
       [] {
         ColumnChoice c = choose("mwl", "sr");
         c.x_bars = true;
         return c;
       }(),
       1, "no column \"mwl_sd\" (the spread of \"mwl\" for --error-bars); its columns are \"iso\", \"language\""},
      {"spread not a number", header + "qta\tTavoro\t4.5\t24\t81\tn/a\t20.1\t1.2\n", bars, 2,
       "column \"mwl_sd\" holds \"n/a\", which is not a spread"},
      {"negative spread", header + "qta\tTavoro\t4.5\t24\t81\t1.8\t20.1\t-1.2\n", bars, 2,
       "column \"sr_at_tokens_sd\" holds \"-1.2\", which is not a spread"},
      {"label column missing", header + "qta\tTavoro\t4.5\t24\t81\t1.8\t20.1\t1.2\n", choose("mwl", "sr", "glottocode"),
       1,
       "no column \"glottocode\" (for --label); its columns are \"iso\", \"language\", \"mwl\", \"sr\", \"nw\", "
       "\"mwl_sd\", \"sr_at_tokens\", \"sr_at_tokens_sd\""},
      {"names with control bytes shown as \\xNN",
       "iso\tlanguage\tmwl\tsr\tnw\tfa\x01mily\nqta\tTavoro\t4.5\t24\t81\tx\n", choose("mwl", "sr", "gl\x02otto"), 1,
       "no column \"gl\\x02otto\" (for --label); its columns are \"iso\", \"language\", \"mwl\", \"sr\", \"nw\", "
       "\"fa\\x01mily\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      select_columns(read_table(c.table), c.choice);
      ADD_FAILURE() << "no fault found";
    } catch (const InputError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
    }
  }
}

// A header of many columns: the message names the first twenty and counts
// the rest.
TEST(EmptyValues, ManyColumnsNamedAndCounted) {
  std::string header = "iso\tlanguage\tmwl\tsr\tnw";
  for (int i = 0; i < 30; ++i) header += "\textra" + std::to_string(i);
  try {
    select_columns(read_table(header + "\n"), choose("mwl", "sr", "nowhere"));
    ADD_FAILURE() << "no fault found";
  } catch (const InputError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("\"extra14\" and 15 more"), std::string::npos) << what;
    EXPECT_EQ(what.find("\"extra15\""), std::string::npos) << what;
  }
}

// The datasets (with their versions) and concept lists over every row:
// distinct values in table order, empty ones passed over, the first few
// named; the rarefaction's tokens as a range.
TEST(Sources, DistinctValuesOverAllRows) {
  std::string table = "dataset\tdataset_version\tconcepts\tiso\tlanguage\tmwl\tsr\tnw\trarefaction_tokens\n";
  const std::vector<std::string> rows = {
      "alpha\tv1.0\tSwadesh-1955-100\tqa\tA\t4\t20\t50\t100", "alpha\tv1.0\tSwadesh-1955-100\tqb\tB\t4\t21\t50\t100",
      "beta\t\tSwadesh-1955-100\tqc\tC\t4\t22\t50\t200",      "\t\t\tqd\tD\t4\t23\t50\t100",
      "gamma\tv2\tfile:mine.tsv\tqe\tE\t4\t24\t50\t100",       "delta\tv3\tSwadesh-1955-100\tqf\tF\t4\t25\t50\t100",
      "alpha\tv1.1\tSwadesh-1955-100\tqg\tG\t4\t26\t50\t100"};
  for (const std::string& row : rows) table += row + "\n";
  const PlotData data = plotted(table, choose("mwl", "sr"));
  ASSERT_TRUE(data.settings.datasets && data.settings.concept_lists && data.settings.rarefaction_tokens);
  EXPECT_EQ(data.settings.datasets->first, (std::vector<std::string>{"alpha (v1.0)", "beta", "gamma (v2)"}));
  EXPECT_EQ(data.settings.datasets->count, 5u);  // alpha v1.1 is another
  EXPECT_EQ(data.settings.concept_lists->first, (std::vector<std::string>{"Swadesh-1955-100", "file:mine.tsv"}));
  EXPECT_EQ(data.settings.concept_lists->count, 2u);
  EXPECT_EQ(data.settings.rarefaction_tokens->low, 100);
  EXPECT_EQ(data.settings.rarefaction_tokens->high, 200);
  EXPECT_EQ(data.settings.rows, 7u);
}

}  // namespace
