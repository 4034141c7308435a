// `wlmeasure --tsv`: the same run as the report, written as a table for
// tools. Every example deck's table must hold the report's languages and
// figures; names keep their bytes; a failing run fails as the report's does.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/guide_blocks.hpp"
#include "support/memory_files.hpp"
#include "support/program_run.hpp"
#include "support/shown_bytes.hpp"
#include "support/table_rows.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

constexpr std::size_t kLanguageColumns = 16;

bool valid_utf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// The table holds the report's languages in the report's order, with the same
// ISO code, name (the report shows 42 bytes of it), MWL, SR and NW.
void expect_table_matches_report(const std::string& table, const std::string& report) {
  EXPECT_EQ(table.find('\r'), std::string::npos) << "LF line ends only";
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.back(), '\n');
  EXPECT_EQ(table.substr(0, table.find('\n')), kTableHeader);
  const std::vector<ReportLine> lines = report_lines(report);
  const std::vector<std::vector<std::string>> rows = table_rows(table);
  ASSERT_EQ(rows.size(), lines.size()) << shown(table);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    ASSERT_EQ(row.size(), kLanguageColumns) << shown(table);
    const ReportLine& line = lines[i];
    EXPECT_EQ(row[0], trimmed(line.iso));
    std::string name = unquoted_field(row[1]);
    if (name.size() < 42) name.append(42 - name.size(), ' ');
    EXPECT_EQ(shown(name.substr(0, 42)), shown(line.name));
    EXPECT_EQ(row[2], trimmed(line.mwl));
    EXPECT_EQ(row[3], trimmed(line.sr));
    EXPECT_EQ(row[4], trimmed(line.nw));
  }
}

// The parameter line's minimum word count, date limit and loanword switch.
std::vector<std::string> parameter_columns(const std::string& deck) {
  const auto field = [&](std::size_t from) { return std::stoi(deck.substr(from, 6)); };
  return {std::to_string(field(6)), std::to_string(field(12)), field(18) != 0 ? "1" : "0"};
}

TEST(TableMode, EveryExampleDeckGivesItsReportAsATable) {
  std::size_t decks = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(WLM_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".deck") continue;
    SCOPED_TRACE(entry.path().filename().string());
    fs::path report = entry.path();
    report.replace_extension(".out");
    const std::string deck = read_file(entry.path());
    const ProgramRun run = run_program_on(deck, {"--tsv"});
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("Stop"), std::string::npos) << "no stop message";
    expect_table_matches_report(run.out, read_file(report));
    for (const std::vector<std::string>& row : table_rows(run.out)) {
      ASSERT_EQ(row.size(), kLanguageColumns);
      EXPECT_EQ(std::vector<std::string>(row.begin() + 6, row.begin() + 9), parameter_columns(deck));
      // No loanword exclusion, no entry it rewrote.
      if (row[8] == "0") {
        EXPECT_EQ(row[9], "0");
      }
      // Every reported language has at least min_words entries: sr_at_min
      // lies between 1 and SR.
      EXPECT_GE(std::stod(row[5]), 1.0);
      EXPECT_LE(std::stod(row[5]), std::stod(row[3]));
      // The study measures: a deviation from two entries on; the tokens are
      // NW x MWL; 100 tokens drawn, where there are as many, show at most SR
      // segments; the entropy lies between 0 and log2 SR.
      const double nw = std::stod(row[4]);
      EXPECT_EQ(row[10].empty(), nw < 2);
      const double tokens = std::stod(row[11]);
      EXPECT_NEAR(tokens / nw, std::stod(row[2]), 0.0005 + 1e-9);
      EXPECT_EQ(row[14], "100");
      EXPECT_EQ(row[12].empty(), tokens < 100);
      EXPECT_EQ(row[13].empty(), tokens < 100);
      if (!row[12].empty()) {
        EXPECT_GE(std::stod(row[12]), 1.0);
        EXPECT_LE(std::stod(row[12]), std::stod(row[3]));
      }
      EXPECT_GE(std::stod(row[15]), 0.0);
      EXPECT_LE(std::stod(row[15]), std::log2(std::stod(row[3])) + 0.0005);
    }
    ++decks;
  }
  EXPECT_GE(decks, 4u);
}

const std::string kControlBlock =
    "     1     2  1700     0\n(I3)\n  1\n  2\n  0\np\na\nt\ni\nk\n\nseparator\n";

std::string language(const std::string& name, const std::string& iso, const std::string& words) {
  return name + "{ comment\n 1                        1000         " + iso + "\n" + words;
}

const std::string kWords = "1 hand\tpata\n2 eye\tkit\n";

TEST(TableMode, NamesKeepTheirBytes) {
  std::string a_umlauts;
  for (int i = 0; i < 23; ++i) a_umlauts += "\xC3\x84";
  std::string euros;
  for (int i = 0; i < 17; ++i) euros += "\xE2\x82\xAC";
  const std::string cut_in_report = "a" + a_umlauts;  // 47 bytes: the report cuts a character in two
  const std::string cut_at_fifty = "b" + euros;       // 52 bytes: the name ends inside the 17th euro sign
  const std::string deck = kControlBlock + language(cut_in_report, "qaa", kWords) +
                           language("Say\"a\"", "qab", kWords) + language(cut_at_fifty, "qac", kWords) + "\n";

  const ProgramRun table = run_program_on(deck, {"--tsv"});
  const ProgramRun report = run_program_on(deck, {});
  ASSERT_EQ(table.status, 0) << table.err;
  expect_table_matches_report(table.out, report.out);
  EXPECT_TRUE(valid_utf8(table.out)) << shown(table.out);
  EXPECT_FALSE(valid_utf8(report.out)) << "the report's 42 bytes cut the first name";
  const std::vector<std::vector<std::string>> rows = table_rows(table.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], cut_in_report);
  EXPECT_EQ(rows[1][1], "\"Say\"\"a\"\"\"");
  EXPECT_EQ(rows[2][1], "b" + euros.substr(0, 16 * 3));
}

// loan_entries counts a language's entries, counted or not, whose counted
// synonym loanword exclusion changed (the second in the marked first's
// place, or none); with the switch off there are none.
TEST(TableMode, LoanEntriesCountWhatTheExclusionRewrote) {
  const std::string deck = std::string(kLoanDeck);
  const ProgramRun on = run_program_on(deck, {"--tsv"});
  ASSERT_EQ(on.status, 0) << on.err;
  const std::vector<std::vector<std::string>> rows = table_rows(on.out);
  ASSERT_EQ(rows.size(), 2u) << on.out;
  EXPECT_EQ(rows[0][4], "3") << "kit, tik and pa are counted";
  EXPECT_EQ(rows[0][8], "1");
  EXPECT_EQ(rows[0][9], "3") << "pata% and pa%ti%, ka made missing, kit%, tik counting tik; not kit, tik%";
  EXPECT_EQ(rows[1][9], "0") << "nothing carries over to the next language";

  std::string off = deck;
  off.replace(off.find("     1\n"), 7, "     0\n");
  const ProgramRun switched_off = run_program_on(off, {"--tsv"});
  ASSERT_EQ(switched_off.status, 0) << switched_off.err;
  for (const std::vector<std::string>& row : table_rows(switched_off.out)) {
    EXPECT_EQ(row[8], "0");
    EXPECT_EQ(row[9], "0");
  }
}

TEST(TableMode, NoReportedLanguageLeavesTheHeaderAlone) {
  const std::string deck =
      "     1   100  1700     1\n(I3)\n  1\n  0\np\na\n\nseparator\n" + language("Papa", "pap", "1 father\tpapa\n") + "\n";
  const ProgramRun run = run_program_on(deck, {"--tsv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::string(kTableHeader) + "\n");
}

// A failing run gives the report's diagnostic and status; the table holds the
// header (once the meaning list is read) and the rows written before the
// failure, with no line end added and no stop message.
TEST(TableMode, AFailingRunFailsAsTheReportDoes) {
  const std::string two = language("Tavoro", "qtv", kWords) + language("Nakeli", "qnk", kWords);
  struct Case {
    const char* what;
    std::string deck;
    std::size_t rows;
    bool header;
  } cases[] = {
      {"end of input inside the last language", kControlBlock + two, 1, true},
      {"a bad population field", kControlBlock + two + "Pemba\n 1                       120O0         qpm\n", 2,
       true},
      {"a bad parameter line", "     1    x1  1700     0\n(I3)\n  1\n  0\n", 0, false},
      {"end of input inside the alphabet", "     1     1  1700     0\n(I3)\n  1\n  0\np\na\n", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRun table = run_program_on(c.deck, {"--tsv"});
    const ProgramRun report = run_program_on(c.deck, {});
    EXPECT_EQ(table.status, 1);
    EXPECT_EQ(table.status, report.status);
    EXPECT_EQ(table.err, report.err);
    EXPECT_NE(table.err.find("run-time error"), std::string::npos);
    if (!c.header) {
      EXPECT_EQ(table.out, "");
      continue;
    }
    expect_table_matches_report(table.out, report.out);
    EXPECT_EQ(table_rows(table.out).size(), c.rows);
  }
}

// A table (of languages or of entries) that cannot be written fails as the
// report does.
TEST(TableMode, AFullDiskFailsTheRun) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  const std::string deck = kControlBlock + language("Tavoro", "qtv", kWords) + "\n";
  const auto run = [&](std::vector<std::string> args) {
    ProgramSetup setup;
    setup.args = std::move(args);
    setup.input_fd = memory_file(deck);
    setup.output_fd = full;
    const ProgramRun r = run_program(setup);
    ::close(setup.input_fd);
    return r;
  };
  const ProgramRun report = run({});
  for (const char* option : {"--tsv", "--entries"}) {
    SCOPED_TRACE(option);
    const ProgramRun table = run({option});
    EXPECT_EQ(table.status, 1);
    EXPECT_EQ(table.status, report.status);
    EXPECT_EQ(table.err, report.err);
    EXPECT_NE(table.err.find("F6422"), std::string::npos) << table.err;
  }
  ::close(full);
}

#ifdef WLM_PLOT_BINARY
// The companion plot program reads the table as it stands.
TEST(TableMode, ThePlotProgramReadsEveryExampleTable) {
  const fs::path plot = WLM_PLOT_BINARY;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(WLM_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".deck") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const ProgramRun table = run_program_on(read_file(entry.path()), {"--tsv"});
    for (const char* y : {"sr", "sr_at_min"}) {
      ProgramSetup setup;
      setup.program = plot.string();
      setup.args = {"--y", y};
      setup.input_fd = memory_file(table.out);
      const ProgramRun svg = run_program(setup);
      ::close(setup.input_fd);
      EXPECT_EQ(svg.status, 0) << svg.err;
      EXPECT_NE(svg.out.find("<svg"), std::string::npos);
    }
  }
}
#endif

// The guides show the table of examples/small.deck in a ```tsv block.
TEST(TableMode, TheGuidesTableIsARealRun) {
  const ProgramRun run =
      run_program_on(read_file(fs::path(WLM_SOURCE_DIR) / "examples" / "small.deck"), {"--tsv"});
  int shown = 0;
  for (const fs::path& guide : guide_files(WLM_SOURCE_DIR)) {
    std::string trouble;
    const std::vector<GuideBlock> blocks = fenced_blocks(read_file(guide), trouble);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      // A table right after the commands that write it is a recipe's
      // (guide_recipes_test.cpp runs those).
      if (blocks[i].info != "tsv" || (i > 0 && blocks[i - 1].info == "sh")) continue;
      ++shown;
      EXPECT_EQ(blocks[i].text, run.out) << guide.filename() << " line " << blocks[i].line;
    }
  }
  EXPECT_GT(shown, 0) << "the guides show no ```tsv block";
}

}  // namespace
