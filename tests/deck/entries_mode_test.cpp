// `wlmeasure --entries`: one row per selected word line the run segments,
// in deck order. Per reported language its counted rows number NW and their
// segments sum to NW x MWL; the rows name the language as the table does;
// a failing run fails as the report does and keeps the rows it reached.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "deck/library.hpp"
#include "support/memory_files.hpp"
#include "support/program_run.hpp"
#include "support/shown_bytes.hpp"
#include "support/table_rows.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

constexpr std::string_view kEntriesHeader = "iso\tlanguage\tmeaning\tsegments\tcounted\tloan\tloan_rewritten\n";

struct LanguageFigures {
  std::int64_t counted = 0;
  std::int64_t segments = 0;
  std::int64_t loans = 0;
};

// The rows a run hands to a handler, by the name line of their language.
std::map<std::int64_t, std::vector<std::vector<std::string>>> rows_by_language(const std::string& deck,
                                                                               wlm::RunMode mode) {
  std::map<std::int64_t, std::vector<std::vector<std::string>>> rows;
  wlm::RunRequest request;
  request.mode = mode;
  request.rows = [&](const wlm::Row& row) {
    rows[row.language_line].emplace_back(row.fields.begin(), row.fields.end());
  };
  wlm::run_deck(deck, request);
  return rows;
}

// Every deck the project ships: per reported language, its counted entries
// number NW, their segments sum to NW x MWL before rounding (and to its
// segment_tokens), and its rows with loan_rewritten 1 number loan_entries;
// every row of every language is counted exactly when it has segments.
TEST(EntriesMode, EveryDeckAgreesWithTheReport) {
  std::size_t languages = 0;
  for (const char* folder : {"examples", "tests/decks"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(WLM_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".deck") continue;
      SCOPED_TRACE(entry.path().filename().string());
      const std::string deck = read_file(entry.path());
      const auto table = rows_by_language(deck, wlm::RunMode::Table);
      const auto entries = rows_by_language(deck, wlm::RunMode::Entries);
      std::map<std::int64_t, LanguageFigures> figures;
      for (const auto& [line, rows] : entries) {
        for (const std::vector<std::string>& row : rows) {
          ASSERT_EQ(row.size(), 7u);
          EXPECT_EQ(row[4], row[3] == "0" ? "0" : "1") << "counted exactly when it has segments";
          LanguageFigures& f = figures[line];
          f.counted += row[4] == "1";
          f.segments += std::stoll(row[3]);
          f.loans += row[6] == "1";
        }
      }
      for (const auto& [line, rows] : table) {
        ASSERT_EQ(rows.size(), 1u);
        const std::vector<std::string>& language = rows[0];
        const LanguageFigures& f = figures[line];
        EXPECT_EQ(std::to_string(f.counted), language[4]) << "NW";
        EXPECT_LE(std::fabs(static_cast<double>(f.segments) / static_cast<double>(f.counted) - std::stod(language[2])),
                  0.0005 + 1e-9)
            << "MWL " << language[2] << " from " << f.segments << " segments";
        EXPECT_EQ(std::to_string(f.segments), language[11]) << "segment_tokens";
        EXPECT_EQ(std::to_string(f.loans), language[9]) << "loan_entries";
        // The same language in both tables.
        const std::vector<std::string>& first_entry = entries.at(line).front();
        EXPECT_EQ(first_entry[0], language[0]);
        EXPECT_EQ(first_entry[1], language[1]);
        ++languages;
      }
    }
  }
  EXPECT_GT(languages, 100u);
}

// The run's program writes the table of entries as text. `loan`: the form
// the entry counts, or counting none its first, is marked; `loan_rewritten`:
// the exclusion changed what the entry counts.
TEST(EntriesMode, TheLoanDeckRowByRow) {
  const ProgramRun on = run_program_on(std::string(kLoanDeck), {"--entries"});
  EXPECT_EQ(on.status, 0);
  EXPECT_EQ(on.err, "");
  EXPECT_EQ(on.out, std::string(kEntriesHeader) +
                        "qtv\tTavoro\t1\t0\t0\t1\t1\n"  // pata%: missing, its first form marked
                        "qtv\tTavoro\t2\t3\t1\t0\t0\n"  // kit, tik%: cut at the comma, kit counts as before
                        "qtv\tTavoro\t3\t3\t1\t0\t1\n"  // kit%, tik: tik takes its place
                        "qtv\tTavoro\t4\t2\t1\t0\t0\n"  // pa, ti, ka%: the mark is never seen
                        "qtv\tTavoro\t5\t0\t0\t0\t0\n"  // XXX
                        "qtv\tTavoro\t6\t0\t0\t1\t1\n"  // pa%ti%, ka: two marks, missing
                        "qnk\tNakeli\t1\t4\t1\t0\t0\n"
                        "qnk\tNakeli\t2\t3\t1\t0\t0\n");
  std::string deck(kLoanDeck);
  deck.replace(deck.find("     1\n"), 7, "     0\n");
  const ProgramRun off = run_program_on(deck, {"--entries"});
  EXPECT_EQ(off.out, std::string(kEntriesHeader) +
                         "qtv\tTavoro\t1\t4\t1\t1\t0\n"  // % is no symbol: passed over; the form is marked
                         "qtv\tTavoro\t2\t3\t1\t0\t0\n"
                         "qtv\tTavoro\t3\t3\t1\t1\t0\n"
                         "qtv\tTavoro\t4\t2\t1\t0\t0\n"
                         "qtv\tTavoro\t5\t0\t0\t0\t0\n"
                         "qtv\tTavoro\t6\t4\t1\t1\t0\n"
                         "qnk\tNakeli\t1\t4\t1\t0\t0\n"
                         "qnk\tNakeli\t2\t3\t1\t0\t0\n");
}

// A data line with the population right-aligned in columns 19-30 and the ISO
// code in columns 40-42.
std::string data_line(const std::string& population, const std::string& iso) {
  return " 1" + std::string(28 - population.size(), ' ') + population + std::string(9, ' ') + iso + "\n";
}

// Which lines give rows, and how each names its language: word lines before
// the first name line have none; a skipped language and unselected meanings
// give no row; names keep commas, quotes and non-ASCII letters.
TEST(EntriesMode, WhichLinesGiveRowsAndHowTheyNameTheLanguage) {
  const std::string deck =
      "     1     1  1700     0\n(I3)\n  1\n  2\n  0\np\na\nt\ni\nk\n\nseparator\n"
      "1 hand\tpa\n"
      "Ab,cd{ a comment\n" + data_line("1000", "qaa") +
      "1 hand\tpata\n3 ear\ttik\n2 eye\tXXX\n150 many\tpa\n"
      "Say\"a\"\n" + data_line("", "qab") +
      "1 hand\tkit\n"
      "Old\n" + data_line("-1000", "qac") +
      "1 hand\tkit\n2 eye\tkit\n"
      "Z\xC3\xBCrich\n" + data_line("1000", std::string("\0ad", 3)) +
      "2 eye\ttaki\n"
      "\n";
  const ProgramRun run = run_program_on(deck, {"--entries"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(shown(run.out), shown(std::string(kEntriesHeader) +
                                  "\t\t1\t2\t1\t0\t0\n"
                                  "qaa\tAb,cd\t1\t4\t1\t0\t0\n"
                                  "qaa\tAb,cd\t2\t0\t0\t0\t0\n"
                                  "qab\t\"Say\"\"a\"\"\"\t1\t3\t1\t0\t0\n"
                                  "ad\tZ\xC3\xBCrich\t2\t4\t1\t0\t0\n"));
}

// A failing run gives the report's diagnostic and status, and the rows of
// every word line it reached, the language that was never finished among them.
TEST(EntriesMode, AFailingRunKeepsTheRowsItReached) {
  const std::string deck(kLoanDeck.substr(0, kLoanDeck.size() - 1));  // no end line
  const ProgramRun entries = run_program_on(deck, {"--entries"});
  const ProgramRun report = run_program_on(deck, {});
  EXPECT_EQ(entries.status, 1);
  EXPECT_EQ(entries.err, report.err);
  EXPECT_NE(entries.err.find("F6501"), std::string::npos);
  const std::vector<std::vector<std::string>> rows = table_rows(entries.out);
  ASSERT_EQ(rows.size(), 8u) << entries.out;
  EXPECT_EQ(rows.back()[1], "Nakeli");
}

// A long table is written a batch of rows at a time; a disk that fills, or a
// file-size limit, fails the run as the report does, and the file keeps
// whole rows only.
TEST(EntriesMode, ALongTableUnderAFileSizeLimitKeepsWholeRows) {
  std::string deck = "     1     1     0     0\n(I3)\n  1\n  2\n  0\np\na\nt\n\nseparator\n";
  for (int language = 0; language < 400; ++language) {
    deck += "L" + std::to_string(language) + "\n" + data_line("", "qaa");
    for (int word = 0; word < 50; ++word) deck += "1 hand\tpata\n2 eye\tta\n";
  }
  deck += "\n";
  const ProgramRun whole = run_program_on(deck, {"--entries"});
  ASSERT_EQ(whole.status, 0) << whole.err;
  EXPECT_EQ(table_rows(whole.out).size(), 400u * 100u);

  const fs::path file = fs::temp_directory_path() / ("wlm-entries-" + std::to_string(::getpid()));
  const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(out, 0);
  ProgramSetup setup;
  setup.args = {"--entries"};
  setup.input_fd = memory_file(deck);
  setup.output_fd = out;
  setup.file_size_limit = 200000;
  const ProgramRun limited = run_program(setup);
  ::close(setup.input_fd);
  ::close(out);
  const std::string written = read_file(file);
  fs::remove(file);
  EXPECT_EQ(limited.status, 1);
  EXPECT_NE(limited.err.find("F6422"), std::string::npos) << limited.err;
  ASSERT_FALSE(written.empty());
  EXPECT_LE(written.size(), 200000u);
  EXPECT_EQ(written.back(), '\n');
  EXPECT_EQ(whole.out.substr(0, written.size()), written);
}

}  // namespace
