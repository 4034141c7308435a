// The plot read back from its SVG: colour groups and their legend, the size
// legend, a subtitle true of every row, labels (by name where there is no
// ISO code, and every one left out named), the fitted line, the table that
// `wlmeasure-cldf --tsv` writes, and nothing drawn outside the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plot_test_support.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace wlm::plot_testing;
using wlm::testing::ProgramRun;
using wlm::testing::read_file;

const fs::path kData = fs::path(WLM_SOURCE_DIR) / "tests" / "plot" / "data";

// A table row of the form `wlmeasure --tsv` writes.
std::string row(const std::string& iso, const std::string& name, double mwl, int sr, int nw,
                const std::string& settings = "20\t0\t0") {
  std::ostringstream line;
  line << iso << '\t' << name << '\t' << mwl << '\t' << sr << '\t' << nw << '\t' << sr << ".000\t" << settings << '\n';
  return line.str();
}
const std::string kHeader = "iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\tloanwords_excluded\n";

// Ten groups of 10, 9, ... 1 languages in a `family` column: seven get
// the palette's colours, the three smallest share "other".
std::string ten_families() {
  std::string table = "iso\tlanguage\tfamily\tmwl\tsr\tnw\n";
  int k = 0;
  for (int family = 0; family < 10; ++family) {
    for (int i = 0; i < 10 - family; ++i, ++k) {
      table += "q" + std::to_string(k) + "\tL" + std::to_string(k) + "\tFamily" + std::string(1, 'A' + family) +
               "\t" + std::to_string(3 + (k * 37 % 40) / 10.0) + "\t" + std::to_string(12 + k * 13 % 25) + "\t80\n";
    }
  }
  return table;
}

TEST(ColorGroups, PointsCarryTheirGroupsColourAndTheLegendCountsEachGroup) {
  const ProgramRun run = plot({"--color", "family"}, ten_families());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto legend = elements(run.out, "g", "legend-entry");
  ASSERT_EQ(legend.size(), 8u);
  std::map<std::string, std::string> color_of;
  std::set<std::string> colors;
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const std::string family = "Family" + std::string(1, static_cast<char>('A' + i));
    EXPECT_EQ(legend[i].at("data-group"), family);  // largest first
    EXPECT_EQ(legend[i].at("data-count"), std::to_string(10 - i));
    EXPECT_EQ(legend[i].at("data-other"), "0");
    EXPECT_EQ(legend[i].at("text"), family + " (" + std::to_string(10 - i) + ")");
    EXPECT_EQ(legend[i].at("swatch-fill"), legend[i].at("data-color"));
    color_of[family] = legend[i].at("data-color");
    colors.insert(legend[i].at("data-color"));
  }
  const auto& other = legend[7];
  EXPECT_EQ(other.at("data-other"), "1");
  EXPECT_EQ(other.at("data-count"), "6");  // 3 + 2 + 1
  EXPECT_EQ(other.at("text"), "other: 3 values (6)");
  for (const char* family : {"FamilyH", "FamilyI", "FamilyJ"}) color_of[family] = other.at("data-color");
  colors.insert(other.at("data-color"));
  EXPECT_EQ(colors.size(), 8u) << "every group has a colour of its own";

  const auto points = elements(run.out, "circle", "point");
  ASSERT_EQ(points.size(), 55u);
  for (const auto& point : points) {
    SCOPED_TRACE(point.at("data-iso"));
    EXPECT_EQ(point.at("fill"), color_of.at(point.at("data-group")));
  }
  expect_renders(run.out, "ten_families");
}

// Without --color all points have one colour and there is no colour legend.
TEST(ColorGroups, OneColourWithoutTheOption) {
  const ProgramRun run = plot({}, ten_families());
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> fills;
  for (const auto& point : elements(run.out, "circle", "point")) fills.insert(point.at("fill"));
  EXPECT_EQ(fills.size(), 1u);
  EXPECT_TRUE(elements(run.out, "g", "legend-entry").empty());
  EXPECT_EQ(elements(run.out, "g", "legend-size").size(), 1u);  // all NW 80
}

TEST(SizeLegend, ReferenceSizesMatchTheirNW) {
  std::string table = kHeader;
  table += row("qa", "Smallest", 4.0, 20, 25) + row("qb", "Middle", 5.0, 25, 60) + row("qc", "Largest", 6.0, 30, 100);
  const ProgramRun run = plot({}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, double> point_radius;
  for (const auto& point : elements(run.out, "circle", "point")) point_radius[point.at("data-nw")] = std::stod(point.at("r"));
  const auto sizes = elements(run.out, "g", "legend-size");
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0].at("data-nw"), "25");
  EXPECT_EQ(sizes[1].at("data-nw"), "63");  // halfway, rounded
  EXPECT_EQ(sizes[2].at("data-nw"), "100");
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.at("data-nw"));
    EXPECT_EQ(size.at("text"), size.at("data-nw"));
    EXPECT_EQ(size.at("swatch-r"), size.at("data-r"));
    // Areas in proportion to NW: r = r(100) * sqrt(NW / 100).
    EXPECT_NEAR(std::stod(size.at("swatch-r")), point_radius.at("100") * std::sqrt(std::stod(size.at("data-nw")) / 100),
                0.01);
  }
  EXPECT_NEAR(std::stod(sizes[0].at("swatch-r")), point_radius.at("25"), 0.005);
  EXPECT_NEAR(std::stod(sizes[2].at("swatch-r")), point_radius.at("100"), 0.005);
}

// Two runs' tables joined: the subtitle gives each setting that differs as
// a range or as mixed, whether the second header line is dropped or kept.
TEST(Subtitle, JoinedTablesGiveRangesAndNoFalseSetting) {
  const std::string first = kHeader + row("qa", "Tavoro", 4.1, 20, 70, "20\t0\t0") + row("qb", "Nakeli", 4.4, 23, 80, "20\t0\t0");
  const std::string second = kHeader + row("qc", "Suruna", 4.9, 26, 90, "50\t1700\t1") + row("qd", "Dasu", 5.2, 28, 99, "50\t1700\t1");
  const std::string dropped = first + second.substr(kHeader.size());
  for (const std::string& table : {dropped, first + second}) {
    const ProgramRun run = plot({}, table);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(subtitle_of(run.out),
              "Minimum word count mixed: 20 to 50, date filter mixed: none to lists dated 1700 or earlier left out, "
              "loanwords mixed: excluded for 2 of 4 languages, counted for the rest.");
    EXPECT_EQ(elements(run.out, "circle", "point").size(), 4u);
  }
  const ProgramRun one = plot({}, first);
  EXPECT_EQ(subtitle_of(one.out), "Minimum word count 20, no date filter, loanwords counted.");
}

// Twelve languages on one spot: labels that find no place are each named on
// standard error with their line, counted in the subtitle, and every
// language is either labelled in the SVG or named there.
TEST(Labels, EveryLabelLeftOutIsNamed) {
  std::string table = kHeader;
  const std::vector<std::string> names = {"Tavoro", "Nakeli", "Suruna", "Dasu", "Old_Teno", "Wiraku",
                                          "Pelagu", "Maseti", "Gweli", "Dobura", "Hawo", "Tarumi"};
  for (std::size_t i = 0; i < names.size(); ++i) table += row("q" + std::to_string(i), names[i], 4.5, 20, 80);
  for (int i = 0; i < 40; ++i) table += row("z" + std::to_string(i), "Far" + std::to_string(i), 5 + i % 8 * 0.25, 10 + i / 8 * 4, 80);
  const ProgramRun run = plot({}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> labelled;
  for (const auto& label : elements(run.out, "text", "label")) labelled.insert(label.at("text"));
  std::set<std::string> named;
  std::istringstream lines(run.err);
  std::size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    const std::string start = "wlmeasure-plot: standard input, line ";
    ASSERT_EQ(line.rfind(start, 0), 0u) << line;
    const std::size_t open = line.find(": the label \"");
    const std::size_t close = line.find("\" is left out: no free place beside its point");
    ASSERT_NE(open, std::string::npos) << line;
    ASSERT_NE(close, std::string::npos) << line;
    const std::string name = line.substr(open + 13, close - open - 13);
    named.insert(name);
    // The line named is the row's own.
    const int row_line = std::stoi(line.substr(start.size()));
    std::istringstream rows(table);
    std::string table_line;
    for (int k = 0; k < row_line; ++k) std::getline(rows, table_line);
    std::string shown = table_line.substr(table_line.find('\t') + 1);
    shown = shown.substr(0, shown.find('\t'));
    for (char& c : shown) c = c == '_' ? ' ' : c;
    EXPECT_EQ(shown, name);
  }
  EXPECT_GE(count, 4u);
  EXPECT_EQ(labelled.size() + named.size(), 52u);
  for (const std::string& name : names) {
    std::string shown = name == "Old_Teno" ? "Old Teno" : name;
    EXPECT_TRUE(labelled.count(shown) + named.count(shown) == 1) << shown;
  }
  EXPECT_NE(subtitle_of(run.out).find(std::to_string(count) + " of 52 labels left out"), std::string::npos)
      << subtitle_of(run.out);
}

// --label iso: a language without an ISO code takes its name, and the
// deck's `_` shows as a blank in labels and tooltips.
TEST(Labels, IsoLessRowsLabelledByName) {
  const std::string table = kHeader + row("qta", "Tavoro", 4.0, 20, 80) + row("", "Proto_Tucanoan", 5.0, 25, 80) +
                            row("", "Old_Tavoro_", 6.0, 30, 80);
  const ProgramRun run = plot({"--label", "iso"}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::set<std::string> labels;
  for (const auto& label : elements(run.out, "text", "label")) labels.insert(label.at("text"));
  EXPECT_EQ(labels, (std::set<std::string>{"qta", "Proto Tucanoan", "Old Tavoro "}));
  EXPECT_NE(run.out.find("<title>Proto Tucanoan (): MWL 5, SR 25, NW 80</title>"), std::string::npos);
  const ProgramRun by_name = plot({}, table);
  labels.clear();
  for (const auto& label : elements(by_name.out, "text", "label")) labels.insert(label.at("text"));
  EXPECT_EQ(labels, (std::set<std::string>{"Tavoro", "Proto Tucanoan", "Old Tavoro "}));
}

TEST(Fit, TheLineIsTheLeastSquaresLine) {
  // Worked by hand: means 2.5 and 6.25, sum of products 11.5, sum of
  // squares 5: slope 2.3, intercept 0.5.
  const std::string table = kHeader + row("qa", "A", 1, 3, 80) + row("qb", "B", 2, 5, 80) + row("qc", "C", 3, 7, 80) +
                            row("qd", "D", 4, 10, 80);
  const ProgramRun run = plot({"--fit"}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("r = 0.99, n = 4; SR = 0.500 + 2.30 \xC3\x97 MWL</text>"), std::string::npos);
  const auto lines = elements(run.out, "line", "fit");
  ASSERT_EQ(lines.size(), 1u);
  const AxisFromTicks x = ticks_of(run.out, "x");
  const AxisFromTicks y = ticks_of(run.out, "y");
  for (const char* end : {"1", "2"}) {
    const double at_x = x.value(std::stod(lines[0].at(std::string("x") + end)));
    const double at_y = y.value(std::stod(lines[0].at(std::string("y") + end)));
    EXPECT_NEAR(at_y, 0.5 + 2.3 * at_x, 0.02) << end;
  }
  expect_renders(run.out, "fit");

  // A falling line, and one x value only: no line, and the box says why.
  const ProgramRun falling = plot({"--fit"}, kHeader + row("qa", "A", 1, 9, 80) + row("qb", "B", 2, 5, 80));
  EXPECT_NE(falling.out.find("; SR = 13.0 \xE2\x88\x92 4.00 \xC3\x97 MWL</text>"), std::string::npos);
  const ProgramRun upright = plot({"--fit"}, kHeader + row("qa", "A", 4, 20, 80) + row("qb", "B", 4, 25, 80));
  ASSERT_EQ(upright.status, 0) << upright.err;
  EXPECT_TRUE(elements(upright.out, "line", "fit").empty());
  EXPECT_NE(upright.out.find("r not defined, n = 2; no fitted line: MWL has one value only</text>"), std::string::npos);
  // Without --fit, no line and no equation.
  EXPECT_EQ(plot({}, table).out.find("class=\"fit\""), std::string::npos);
}

// The table of `wlmeasure-cldf --tsv`: identity columns in front, the
// language table's own columns, then the measures and a last column the
// plot does not know.
TEST(CldfTable, PlotsWithItsIdentityAndFamilyColumns) {
  const fs::path table = kData / "cldf_table.tsv";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--color", "family"}, {"--color", "macroarea", "--label", "iso"}, {"--fit"}}) {
    SCOPED_TRACE(args.front());
    std::vector<std::string> with_file = args;
    with_file.push_back(table.string());
    const ProgramRun run = plot(with_file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(elements(run.out, "circle", "point").size(), 12u);
    expect_renders(run.out, "cldf_" + args.front().substr(2));
    expect_nothing_outside(run.out, "cldf_" + args.front().substr(2));
  }
  const ProgramRun by_family = plot({"--color", "family", table.string()});
  std::vector<std::string> entries;
  for (const auto& entry : elements(by_family.out, "g", "legend-entry")) entries.push_back(unescaped(entry.at("text")));
  EXPECT_EQ(entries, (std::vector<std::string>{"Tucanoan (5)", "Arawakan (3)", "Barbacoan (1)", "Boran (1)",
                                               "Chibchan (1)", "(no family) (1)"}));
  EXPECT_EQ(subtitle_of(by_family.out), "Minimum word count 50, no date filter, loanwords excluded.");
  // The proto-language has no ISO code: with --label iso it shows its name.
  const ProgramRun by_iso = plot({"--label", "iso", table.string()});
  EXPECT_NE(by_iso.out.find(">Proto-Tucanoan</text>"), std::string::npos);
  EXPECT_NE(by_iso.out.find(">tuf</text>"), std::string::npos);
}

// Worst cases for the page: long column names and values, groups with long
// names, a long subtitle, many labels left out, the fitted line. Drawn on a
// larger canvas, nothing may show beyond the picture's edges.
TEST(Picture, NothingIsDrawnOutside) {
  const std::string long_column = "a_column_with_a_rather_long_name_that_goes_on_and_on_and_on_and_on_and_on_and_on";
  std::string table = "iso\tlanguage\t" + long_column + "\twide\tnw\tgroup\tmin_words\tdate_limit\tloanwords_excluded\n";
  for (int i = 0; i < 300; ++i) {
    const std::string value = i % 2 == 0 ? "-1000000000000" : "999999999999.125";
    table += "q" + std::to_string(i) + "\tWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" + std::to_string(i) + "\t" +
             std::to_string(i % 17) + "\t" + value + "\t" + std::to_string(1 + i) + "\tMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM" +
             std::to_string(i % 9) + "\t" + std::to_string(i) + "\t" + std::to_string(i * 7) + "\t" +
             std::to_string(i % 2) + "\n";
  }
  const ProgramRun wide = plot({"--x", long_column, "--y", "wide", "--color", "group", "--fit"}, table);
  ASSERT_EQ(wide.status, 0) << wide.err;
  expect_nothing_outside(wide.out, "worst_case");
  expect_renders(wide.out, "worst_case");
  const ProgramRun example = plot({(kData / "twenty_five.tsv").string()});
  expect_nothing_outside(example.out, "twenty_five");
}

}  // namespace
