// The table and the table of entries of every example deck load into pandas
// with pandas.read_csv(f, sep="\t") and nothing more: the table holds the
// report's languages and figures, the table of entries its rows as written.
// Without pandas the test fails with the package to install.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/guide_recipes.hpp"
#include "support/program_run.hpp"
#include "support/table_rows.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

// Loads each table named on its command line (pandas is slow to import, so
// one run loads them all) and writes into NAME.loaded, TAB-separated: the
// column names, the dtypes of the other columns, then per row the ISO code,
// the name, MWL with three decimals, SR and NW, and the measures that may be
// empty (mwl_sd, sr_at_tokens, sr_at_tokens_sd) with three decimals, or
// empty where pandas read a missing value; for a table of entries
// (NAME.entries) every field as pandas read it, a missing value empty.
constexpr const char* kScript = R"(import sys
import pandas

def text(value):
    return "" if pandas.isna(value) else str(value)

def decimal(value):
    return "" if pandas.isna(value) else f"{value:.3f}"

for name in sys.argv[1:]:
    t = pandas.read_csv(name, sep="\t")
    with open(name + ".loaded", "w", encoding="utf-8") as out:
        print("\t".join(t.columns), file=out)
        print("\t".join(str(t[c].dtype) for c in t.columns[2:]), file=out)
        for r in t.itertuples(index=False):
            if name.endswith(".entries"):
                print("\t".join(text(v) for v in r), file=out)
            else:
                print(f"{r.iso}\t{r.language}\t{r.mwl:.3f}\t{r.sr}\t{r.nw}\t{decimal(r.mwl_sd)}\t"
                      f"{decimal(r.sr_at_tokens)}\t{decimal(r.sr_at_tokens_sd)}", file=out)
)";

TEST(TablePandas, EveryExampleTableLoadsWithNoFurtherOption) {
  ASSERT_TRUE(pandas_available()) << kPandasMissing;
  const fs::path dir = fs::temp_directory_path() / ("wlm-pandas-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "load.py") << kScript;
  std::vector<fs::path> decks;
  std::map<fs::path, std::string> tables;  // by deck
  std::map<fs::path, std::string> entries_tables;
  std::string command = "/usr/bin/python3 " + (dir / "load.py").string();
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(WLM_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".deck") continue;
    const ProgramRun run = run_program_on(read_file(entry.path()), {"--tsv"});
    ASSERT_EQ(run.status, 0) << run.err;
    tables[entry.path()] = run.out;
    const fs::path table = dir / entry.path().stem();
    std::ofstream(table, std::ios::binary) << run.out;
    const ProgramRun entries = run_program_on(read_file(entry.path()), {"--entries"});
    ASSERT_EQ(entries.status, 0) << entries.err;
    const fs::path entries_table = dir / (entry.path().stem().string() + ".entries");
    std::ofstream(entries_table, std::ios::binary) << entries.out;
    entries_tables[entries_table] = entries.out;
    command += " " + table.string() + " " + entries_table.string();
    decks.push_back(entry.path());
  }
  command += " > " + (dir / "python").string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(dir / "python");

  for (const fs::path& deck : decks) {
    SCOPED_TRACE(deck.filename().string());
    fs::path report = deck;
    report.replace_extension(".out");
    const std::string loaded = read_file(dir / (deck.stem().string() + ".loaded"));
    std::vector<std::string> lines = split(loaded, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_GE(lines.size(), 2u) << loaded;
    EXPECT_EQ(lines[0], kTableHeader);
    // The measures that may be empty are numbers all the same.
    EXPECT_EQ(lines[1],
              "float64\tint64\tint64\tfloat64\tint64\tint64\tint64\tint64\tfloat64\tint64\tfloat64\tfloat64\tint64\t"
              "float64");
    const std::vector<ReportLine> expected = report_lines(read_file(report));
    const std::vector<std::vector<std::string>> written = table_rows(tables.at(deck));
    ASSERT_EQ(lines.size() - 2, expected.size()) << loaded;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const std::vector<std::string> f = split(lines[i + 2], '\t');
      ASSERT_EQ(f.size(), 8u) << lines[i + 2];
      // An empty cell is a missing value; the others are read as written.
      EXPECT_EQ(f[5], written[i][10]);
      EXPECT_EQ(f[6], written[i][12]);
      EXPECT_EQ(f[7], written[i][13]);
      const ReportLine& e = expected[i];
      EXPECT_EQ(f[0], trimmed(e.iso));
      EXPECT_EQ(f[1].substr(0, 42), trimmed(e.name)) << "the report shows the name's first 42 bytes";
      EXPECT_EQ(f[2], trimmed(e.mwl));
      EXPECT_EQ(f[3], trimmed(e.sr));
      EXPECT_EQ(f[4], trimmed(e.nw));
    }
  }
  for (const auto& [path, text] : entries_tables) {
    SCOPED_TRACE(path.filename().string());
    std::vector<std::string> lines = split(read_file(path.string() + ".loaded"), '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "iso\tlanguage\tmeaning\tsegments\tcounted\tloan\tloan_rewritten");
    EXPECT_EQ(lines[1], "int64\tint64\tint64\tint64\tint64");
    const std::vector<std::vector<std::string>> rows = table_rows(text);
    ASSERT_EQ(lines.size() - 2, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::string expected;
      for (std::size_t k = 0; k < rows[i].size(); ++k) expected += (k > 0 ? "\t" : "") + unquoted_field(rows[i][k]);
      EXPECT_EQ(lines[i + 2], expected);
    }
  }
  fs::remove_all(dir);
  EXPECT_GE(decks.size(), 4u);
}

}  // namespace
