// The words of the plot: labels taken from any column of the table, a
// subtitle that names the datasets and concept lists and every setting
// that differs between rows, and invisible format characters shown as
// their codes wherever text of the table is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "plot_test_support.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace wlm::plot_testing;
using wlm::testing::ProgramRun;
using wlm::testing::read_file;

// The table of `wlmeasure-cldf --tsv` with every column it writes: the
// dataset, its version and the concept list first, Proto-Tucanoan without
// an ISO code, Kamsá without a family, Proto-Tucanoan without SR at a
// common number of tokens, Desano and Tatuyo at one place.
const fs::path kStudy = fs::path(WLM_SOURCE_DIR) / "tests" / "plot" / "data" / "study_table.tsv";

std::set<std::string> labels_of(const std::string& svg) {
  std::set<std::string> labels;
  for (const Element& label : elements(svg, "text", "label")) labels.insert(unescaped(label.at("text")));
  return labels;
}

// Any column labels the points, the language's name standing in where the
// column is empty; a column the table lacks is an error naming its columns.
TEST(LabelColumn, AnyColumnOfTheTable) {
  struct Case {
    const char* column;
    std::vector<std::string> some;  // labels that must be among those shown
  };
  const std::vector<Case> cases = {
      {"glottocode", {"acha1250", "tuca1253", "cent2083"}},
      {"family", {"Arawakan", "Kams\xC3\xA1"}},
      {"iso", {"aca", "Proto-Tucanoan"}},
      {"language", {"Achagua", "Proto-Tucanoan", "Tunebo Central"}},
      {"entropy", {"4.344"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const ProgramRun run = plot({"--label", c.column, kStudy.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::set<std::string> labels = labels_of(run.out);
    for (const std::string& label : c.some) EXPECT_EQ(labels.count(label), 1u) << label;
    expect_renders(run.out, std::string("label_") + c.column);
  }
  const ProgramRun unknown = plot({"--label", "name", kStudy.string()});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "wlmeasure-plot: " + kStudy.string() +
                             ", line 1: the header has no column \"name\" (for --label); its columns are \"dataset\", "
                             "\"dataset_version\", \"concepts\", \"language_id\", \"glottocode\", \"iso\", "
                             "\"language\", \"family\", \"macroarea\", \"mwl\", \"sr\", \"nw\", \"sr_at_min\", "
                             "\"min_words\", \"date_limit\", \"loanwords_excluded\", \"loan_entries\", \"mwl_sd\", "
                             "\"segment_tokens\", \"sr_at_tokens\" and 6 more\n");
}

// One dataset and one concept list are named, with the settings.
TEST(SubtitleSources, OneDatasetNamed) {
  const ProgramRun run = plot({kStudy.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(subtitle_of(run.out).rfind("Dataset chaconcolumbian (v1.1); concepts Swadesh-1955-100. Minimum word count "
                                       "50, no date filter, loanwords excluded, rarefaction to 100 segment tokens.",
                                       0),
            0u)
      << subtitle_of(run.out);
}

// The study table joined with runs of other datasets, another concept list
// and other settings: the datasets are listed and counted beyond three,
// and every setting that differs is given as a range or as mixed.
TEST(SubtitleSources, SeveralDatasetsAndDifferingSettings) {
  const std::string study = read_file(kStudy);
  const std::string header = study.substr(0, study.find('\n') + 1);
  const std::string first_row = study.substr(header.size(), study.find('\n', header.size()) + 1 - header.size());
  std::string table = study;
  for (const char* dataset : {"beta", "gamma", "delta", "epsilon"}) {
    std::string row = first_row;
    row.replace(0, row.find('\t'), dataset);
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\tSwadesh-1955-100\t", "\tTadmor-2009-100\t"}, {"\t50\t0\t1\t", "\t30\t1700\t0\t"}, {"\t100\t", "\t200\t"}}) {
      row.replace(row.find(from), from.size(), to);
    }
    table += row;
  }
  const ProgramRun run = plot({}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(subtitle_of(run.out).rfind(
                "5 datasets: chaconcolumbian (v1.1), beta (v1.1), gamma (v1.1) and 2 more; 2 concept lists: "
                "Swadesh-1955-100 and Tadmor-2009-100. Minimum word count mixed: 30 to 50, date filter mixed: none "
                "to lists dated 1700 or earlier left out, loanwords mixed: excluded for 12 of 16 languages, counted "
                "for the rest, rarefaction mixed: 100 to 200 segment tokens.",
                0),
            0u)
      << subtitle_of(run.out);
  expect_renders(run.out, "several_datasets");
}

// Format characters in names, groups and the dataset: each shows as its
// code in the labels, the legend, the subtitle and the tooltips, and none
// reaches the SVG as it is.
TEST(FormatCharacters, ShownAsTheirCodesEverywhere) {
  const std::string rlo = "\xE2\x80\xAE";       // U+202E, right-to-left override
  const std::string zwsp = "\xE2\x80\x8B";      // U+200B, zero width space
  const std::string isolate = "\xE2\x81\xA6";   // U+2066, left-to-right isolate
  const std::string pop = "\xE2\x81\xA9";       // U+2069, pop directional isolate
  const std::string soft = "\xC2\xAD";          // U+00AD, soft hyphen
  const std::string tag = "\xF3\xA0\x81\x81";   // U+E0041, tag latin capital letter a
  const std::string table = "dataset\tconcepts\tiso\tlanguage\tfamily\tmwl\tsr\tnw\n"
                            "da" + soft + "ta\tlist" + tag + "\tqa\t" + rlo + "evil\t" + isolate + "Tucanoan" + pop +
                            "\t4.5\t20\t80\n"
                            "da" + soft + "ta\tlist" + tag + "\tqb\tZero" + zwsp + "width\tArawakan\t5.0\t25\t80\n";
  const ProgramRun run = plot({"--color", "family"}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  expect_renders(run.out, "format_characters");
  for (const std::string& raw : {rlo, zwsp, isolate, pop, soft, tag}) {
    EXPECT_EQ(run.out.find(raw), std::string::npos) << "a format character reaches the SVG as it is";
  }
  EXPECT_EQ(labels_of(run.out), (std::set<std::string>{"<U+202E>evil", "Zero<U+200B>width"}));
  std::set<std::string> legend;
  for (const Element& entry : elements(run.out, "g", "legend-entry")) legend.insert(unescaped(entry.at("text")));
  EXPECT_EQ(legend, (std::set<std::string>{"<U+2066>Tucanoan<U+2069> (1)", "Arawakan (1)"}));
  EXPECT_EQ(subtitle_of(run.out).rfind("Dataset da<U+00AD>ta; concepts list<U+E0041>.", 0), 0u) << subtitle_of(run.out);
  EXPECT_NE(run.out.find("<title>&lt;U+202E&gt;evil (qa): MWL 4.5"), std::string::npos);
}

}  // namespace
