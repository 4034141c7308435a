// The program as a user runs it: the plot of the shipped 25-language table
// renders and validates, every language is a point where its values put it
// on the axes the SVG shows, and bad tables and bad command lines end with a
// message and their statuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "plot_test_support.hpp"
#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using namespace wlm::testing;
using namespace wlm::plot_testing;

const fs::path kTable = fs::path(WLM_SOURCE_DIR) / "tests" / "plot" / "data" / "twenty_five.tsv";

struct TableRow {
  double mwl, sr;
};

// The test's own reading of the plain table (no quoted fields in it).
std::map<std::string, TableRow> read_plain_table(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\tloanwords_excluded\tloan_entries\tmwl_sd\t"
            "segment_tokens\tsr_at_tokens\tsr_at_tokens_sd\trarefaction_tokens\tentropy");
  std::map<std::string, TableRow> rows;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    rows[f.at(0)] = {std::stod(f.at(2)), std::stod(f.at(3))};
  }
  return rows;
}

TEST(PlotProgram, TwentyFiveLanguagesArePlacedByTheirValues) {
  const std::string table = read_file(kTable);
  const ProgramRun run = plot({kTable.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  expect_renders(run.out, "twenty_five");

  const auto rows = read_plain_table(table);
  ASSERT_EQ(rows.size(), 25u);
  const AxisFromTicks x = ticks_of(run.out, "x");
  const AxisFromTicks y = ticks_of(run.out, "y");
  const std::regex point("<circle class=\"point\" data-iso=\"([^\"]*)\"[^>]* cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\" r=\"([0-9.]+)\"");
  std::map<std::string, int> seen;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), point); it != std::sregex_iterator(); ++it) {
    const std::string iso = (*it)[1];
    SCOPED_TRACE(iso);
    ++seen[iso];
    ASSERT_EQ(rows.count(iso), 1u);
    EXPECT_NEAR(std::stod((*it)[2]), x.at(rows.at(iso).mwl), 0.02);
    EXPECT_NEAR(std::stod((*it)[3]), y.at(rows.at(iso).sr), 0.02);
    EXPECT_GT(std::stod((*it)[4]), 0);
  }
  EXPECT_EQ(seen.size(), rows.size());
  for (const auto& [iso, count] : seen) EXPECT_EQ(count, 1) << iso;
  EXPECT_NE(run.out.find(">r = -0.35, n = 25</text>"), std::string::npos);
  EXPECT_NE(run.out.find(">MWL (mean segments per entry)</text>"), std::string::npos);
  EXPECT_NE(run.out.find(">SR (distinct segments)</text>"), std::string::npos);
  EXPECT_NE(run.out.find(">\xC5\xA0" "alimo</text>"), std::string::npos);  // a label kept as UTF-8
}

// The table the plot tests read is what `wlmeasure --tsv` writes for the
// shipped example, byte for byte, so the plot is tested on the pipeline's
// own input.
TEST(PlotProgram, TheTableIsTheExamplesTable) {
  const int deck = memory_file(read_file(fs::path(WLM_SOURCE_DIR) / "examples" / "twenty_five.deck"));
  const ProgramRun run = run_program({"--tsv"}, deck);
  ::close(deck);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, read_file(kTable));
}

TEST(PlotProgram, SameTableSameBytesFromFileOrStandardInput) {
  const ProgramRun from_file = plot({kTable.string()});
  const ProgramRun from_input = plot({}, read_file(kTable));
  const ProgramRun from_dash = plot({"-"}, read_file(kTable));
  ASSERT_EQ(from_file.status, 0);
  EXPECT_TRUE(from_file.out == from_input.out);
  EXPECT_TRUE(from_file.out == from_dash.out);
}

TEST(PlotProgram, ChosenColumnsAndIsoLabels) {
  const std::string table =
      "iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\n"
      "qta\t\"Ta \"\"vo\"\" <ro> & \xFF\"\t4.447\t24\t76\t21.250\n"
      "\tNo code\t4.100\t20\t60\t20.000\n";
  const ProgramRun by_name = plot({"--y", "sr_at_min"}, table);
  ASSERT_EQ(by_name.status, 0) << by_name.err;
  EXPECT_NE(by_name.out.find("SR at the minimum word count (expected distinct segments)"), std::string::npos);
  EXPECT_NE(by_name.out.find("Ta &quot;vo&quot; &lt;ro&gt; &amp; \xEF\xBF\xBD</text>"), std::string::npos);
  EXPECT_NE(by_name.out.find("data-iso=\"\""), std::string::npos);
  EXPECT_NE(by_name.out.find(">r = 1.00, n = 2</text>"), std::string::npos);
  expect_renders(by_name.out, "chosen");

  const ProgramRun by_iso = plot({"--label", "iso", "--x", "nw"}, table);
  ASSERT_EQ(by_iso.status, 0) << by_iso.err;
  EXPECT_NE(by_iso.out.find("\">qta</text>"), std::string::npos);
  EXPECT_EQ(by_iso.out.find(">Ta &quot;vo&quot; &lt;ro&gt; &amp; \xEF\xBF\xBD</text>"), std::string::npos);
  EXPECT_NE(by_iso.out.find(">NW (counted entries)</text>"), std::string::npos);
}

// Five hundred languages: small points, labels dropped where crowded, and
// still a valid picture.
TEST(PlotProgram, FiveHundredLanguagesStayReadable) {
  std::mt19937 random(500);
  std::uniform_int_distribution<int> mwl(3000, 7000), sr(12, 40), nw(60, 100);
  std::string table = "iso\tlanguage\tmwl\tsr\tnw\n";
  for (int i = 0; i < 500; ++i) {
    table += "q" + std::to_string(i) + "\tLanguage-" + std::to_string(i) + "\t" + std::to_string(mwl(random) / 1000) +
             "." + std::to_string(100 + mwl(random) % 900) + "\t" + std::to_string(sr(random)) + "\t" +
             std::to_string(nw(random)) + "\n";
  }
  const ProgramRun run = plot({}, table);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::regex radius("<circle class=\"point\"[^>]* r=\"([0-9.]+)\"");
  std::size_t points = 0;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), radius); it != std::sregex_iterator(); ++it) {
    ++points;
    EXPECT_LE(std::stod((*it)[1]), 4.0);
  }
  EXPECT_EQ(points, 500u);
  const std::regex left_out("([0-9]+) of 500 labels left out");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.out, m, left_out));
  EXPECT_GT(std::stoi(m[1]), 0);
  expect_renders(run.out, "five_hundred");
}

TEST(PlotProgram, BadTablesEndWithAMessageNamingTheLine) {
  struct Case {
    const char* what;
    std::string table;
    const char* message;
  };
  const std::string header = "iso\tlanguage\tmwl\tsr\tnw\n";
  const std::vector<Case> cases = {
      {"empty", "", "wlmeasure-plot: standard input, line 1: the table is empty"},
      {"missing column", "iso\tlanguage\tmwl\tsr\nqta\tTavoro\t4.447\t24\n",
       "wlmeasure-plot: standard input, line 1: the header has no column \"nw\""},
      {"not a number", header + "qta\tTavoro\t4.447\t24\t76\nqtb\tNakeli\tfour\t24\t76\n",
       "wlmeasure-plot: standard input, line 3: column \"mwl\" holds \"four\", which is not a number"},
      {"no rows", header, "wlmeasure-plot: standard input, line 1: the table has a header but no rows"},
      {"unclosed quote", header + "qta\t\"Tavoro\t4.447\t24\t76\n",
       "wlmeasure-plot: standard input, line 2: a quoted field of the row beginning here is never closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun run = plot({}, c.table);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(run.err.back(), '\n');
  }
}

TEST(PlotProgram, FilesThatCannotBeRead) {
  for (const std::string& path : {std::string("/nonexistent/table.tsv"), std::string("/")}) {
    SCOPED_TRACE(path);
    const ProgramRun run = plot({path});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("wlmeasure-plot: cannot ", 0), 0u) << run.err;
  }
}

TEST(PlotProgram, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> command_lines = {
      {"--frobnicate"}, {"--x"}, {"a.tsv", "b.tsv"}, {"--error-bars=z"}, {"--error-bars=y"},
      {"--x", "nw", "--error-bars"}, {"--error-bars=xy"},
  };
  for (const auto& args : command_lines) {
    SCOPED_TRACE(args.front());
    const ProgramRun run = plot(args, read_file(kTable));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The message names the program and where to find the options.
    EXPECT_EQ(run.err.rfind("wlmeasure-plot: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("\nRun wlmeasure-plot --help for the options.\n"), std::string::npos) << run.err;
  }
  const ProgramRun help = plot({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--label"), std::string::npos);
  EXPECT_NE(help.out.find("--color"), std::string::npos);
  EXPECT_NE(help.out.find("--fit"), std::string::npos);
  EXPECT_NE(help.out.find("--error-bars"), std::string::npos);
  EXPECT_TRUE(help.out.ends_with("\nSee man wlmeasure-plot for the whole guide.\n")) << help.out;
  const ProgramRun version = plot({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("wlmeasure-plot ", 0), 0u);
}

// A table saved with a byte-order mark plots as the same table without.
TEST(PlotProgram, ByteOrderMarkIsPassedOver) {
  const ProgramRun plain = plot({}, read_file(kTable));
  const ProgramRun marked = plot({}, "\xEF\xBB\xBF" + read_file(kTable));
  ASSERT_EQ(marked.status, 0) << marked.err;
  EXPECT_TRUE(marked.out == plain.out);
}

// Tables joined end to end, each file with its byte-order mark (cat a.tsv
// b.tsv), plot as the one table they make; the header of the second is
// passed over with a note naming its line.
TEST(PlotProgram, TablesJoinedEndToEndPlotAsOne) {
  const std::string table = read_file(kTable);
  const std::size_t header_end = table.find('\n') + 1;
  const std::size_t half = table.find('\n', table.size() / 2) + 1;
  const std::string mark = "\xEF\xBB\xBF";
  const std::string joined = mark + table.substr(0, half) + mark + table.substr(0, header_end) + table.substr(half);
  const ProgramRun whole = plot({}, table);
  const ProgramRun run = plot({}, joined);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out == whole.out);
  const long second_header = static_cast<long>(std::count(table.begin(), table.begin() + half, '\n')) + 1;
  EXPECT_EQ(run.err, "wlmeasure-plot: standard input, line " + std::to_string(second_header) +
                         ": the header again, as where tables are joined end to end: passed over, the rows after it "
                         "plotted with the rest\n");
}

// A table whose lines end in CR alone plots as the same table, and a fault
// names its own line, not the first.
TEST(PlotProgram, LinesEndedByCarriageReturnsAlone) {
  std::string table = read_file(kTable);
  const ProgramRun plain = plot({}, table);
  std::replace(table.begin(), table.end(), '\n', '\r');
  const ProgramRun cr_only = plot({}, table);
  ASSERT_EQ(cr_only.status, 0) << cr_only.err;
  EXPECT_TRUE(cr_only.out == plain.out);
  const ProgramRun bad = plot({}, table + "qzz\tShort\t1\r");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "wlmeasure-plot: standard input, line 27: the row has 3 fields, the header 16\n");
}

// A reader that has gone is no failure, as for the other programs: the
// plot ends with status 0 and no word, not by the signal.
TEST(PlotProgram, ClosedPipeEndsWithZero) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const int input = memory_file(read_file(kTable));
  ProgramSetup setup;
  setup.program = WLM_PLOT_BINARY;
  setup.input_fd = input;
  setup.output_fd = high_fd(ends[1]);
  const ProgramRun run = run_program(setup);
  ::close(setup.output_fd);
  ::close(input);
  EXPECT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

// --help and --version whose text cannot be written say so, with status 1.
TEST(PlotProgram, HelpAndVersionOnAFullDevice) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    ProgramSetup setup;
    setup.program = WLM_PLOT_BINARY;
    setup.args = {option};
    setup.output_fd = high_fd(::open("/dev/full", O_WRONLY));
    ASSERT_GE(setup.output_fd, 0) << std::strerror(errno);
    const ProgramRun run = run_program(setup);
    ::close(setup.output_fd);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wlmeasure-plot: cannot write to standard output: No space left on device\n");
  }
}

// Under a file-size limit the plot does not fit: the program says so and
// leaves the file as it was before, with no cut SVG in it, whether it
// writes from the start, behind earlier bytes, or in append mode.
TEST(PlotProgram, FileSizeLimitLeavesNoCutPlot) {
  const fs::path path = fs::temp_directory_path() / ("wlm_plot_limit_" + std::to_string(::getpid()));
  struct Case {
    const char* what;
    std::string before;
    int flags;
  };
  const std::vector<Case> cases = {
      {"empty file", "", O_WRONLY | O_TRUNC},
      {"behind earlier bytes", "earlier plot\n", O_WRONLY},
      {"append mode", "earlier plot\n", O_WRONLY | O_APPEND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path, std::ios::binary) << c.before;
    const int input = memory_file(read_file(kTable));
    ProgramSetup setup;
    setup.program = WLM_PLOT_BINARY;
    setup.input_fd = input;
    setup.output_fd = high_fd(::open(path.c_str(), c.flags | O_CLOEXEC));
    ASSERT_GE(setup.output_fd, 0);
    if ((c.flags & O_APPEND) == 0) ::lseek(setup.output_fd, 0, SEEK_END);
    setup.file_size_limit = 4096;
    const ProgramRun run = run_program(setup);
    ::close(setup.output_fd);
    ::close(input);
    EXPECT_TRUE(run.exited) << "signal " << run.signal;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "wlmeasure-plot: cannot write the plot to standard output: File too large\n");
    EXPECT_EQ(read_file(path), c.before);
  }
  fs::remove(path);
}

}  // namespace
