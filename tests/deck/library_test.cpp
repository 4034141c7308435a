// The core as a library, used in the test process without a child: a deck in
// memory gives in every mode the very bytes, status and diagnostic that the
// program gives on descriptors; the failure that ended a run is handed back;
// rows go to a handler as the table writes them, with the deck lines they
// come from.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "deck/library.hpp"
#include "support/program_run.hpp"
#include "support/shown_bytes.hpp"
#include "support/table_rows.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

// Each mode is paired with the option the program takes for it. The report's option is empty, and
// the check below turns that into a run with no argument at all.
const struct {
  const char* option;
  wlm::RunMode mode;
} kModes[] = {{"", wlm::RunMode::Report},
              {"--check", wlm::RunMode::Check},
              {"--tsv", wlm::RunMode::Table},
              {"--entries", wlm::RunMode::Entries}};

// Only the mode and the handler are set; every other request field keeps its default. With no
// handler the rows stay in the output text, which RowsToAHandlerAreTheTablesRows compares against.
wlm::RunResult run_in_memory(const std::string& deck, wlm::RunMode mode, wlm::RowHandler rows = nullptr) {
  wlm::RunRequest request;
  request.mode = mode;
  request.rows = std::move(rows);
  return wlm::run_deck(deck, request);
}

// Only entries directly in the folder with the extension ".deck" are taken, in the order the
// directory yields them. Subfolders are not entered.
std::vector<fs::path> decks_in(const fs::path& folder) {
  std::vector<fs::path> decks;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".deck") decks.push_back(entry.path());
  }
  return decks;
}

std::vector<fs::path> every_deck() {
  std::vector<fs::path> decks;
  // tests/decks/check is listed on its own because decks_in does not descend into tests/decks.
  for (const char* folder : {"examples", "tests/decks", "tests/decks/check"}) {
    const std::vector<fs::path> more = decks_in(fs::path(WLM_SOURCE_DIR) / folder);
    decks.insert(decks.end(), more.begin(), more.end());
  }
  return decks;
}

// The diagnostic's code and kind: "\r\nrun-time error F6501: READ(CON)\r\n- ...".
std::pair<std::string, std::string> code_and_kind(const std::string& diagnostic) {
  const std::string head = "\r\nrun-time error ";
  // A diagnostic that does not start with the head gives two empty strings.
  if (diagnostic.rfind(head, 0) != 0) return {};
  // The code is the five characters after the head, e.g. "F6501".
  const std::string code = diagnostic.substr(head.size(), 5);
  // The kind starts seven characters past the head, skipping the code and ": ", and ends before
  // the first '(' or '\r'. For "F6501: READ(CON)\r\n" it gives "READ".
  std::string kind = diagnostic.substr(head.size() + 7, diagnostic.find_first_of("(\r", head.size() + 7) - head.size() - 7);
  return {code, kind};
}

TEST(Library, EveryDeckInEveryModeGivesWhatTheProgramGives) {
  const std::vector<fs::path> decks = every_deck();
  // With fewer decks, a wrong source folder would let the loop below pass with almost nothing
  // compared.
  ASSERT_GT(decks.size(), 100u);
  for (const fs::path& path : decks) {
    const std::string deck = read_file(path);
    for (const auto& m : kModes) {
      SCOPED_TRACE(path.filename().string() + " " + m.option);
      const ProgramRun program = run_program_on(deck, m.option[0] == '\0' ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{m.option});
      const wlm::RunResult library = run_in_memory(deck, m.mode);
      ASSERT_FALSE(program.timed_out);
      EXPECT_EQ(library.status, program.status);
      // The comparison is written as == so that a failure prints both outputs through shown()
      // instead of the raw bytes.
      EXPECT_TRUE(library.output == program.out) << shown(library.output) << "\n" << shown(program.out);
      EXPECT_EQ(shown(library.diagnostic), shown(program.err));
      // The failure handed back is the one the diagnostic names.
      EXPECT_EQ(library.failure.has_value(), !library.diagnostic.empty());
      if (library.failure) {
        const auto [code, kind] = code_and_kind(library.diagnostic);
        EXPECT_EQ(library.failure->code, code);
        EXPECT_EQ(library.failure->kind, kind);
        // The message stands as its own line of the diagnostic, after "- " and between CR LF
        // pairs.
        EXPECT_NE(library.diagnostic.find("\r\n- " + library.failure->message + "\r\n"), std::string::npos);
      }
    }
  }
}

// The deck's line `number`, counted from 1.
std::string deck_line(const std::string& deck, std::int64_t number) {
  const std::vector<std::string> lines = split(deck, '\n');
  // A number outside 1..size gives an empty string, so a bad line number fails the comparisons
  // instead of indexing out of range.
  return number >= 1 && number <= static_cast<std::int64_t>(lines.size()) ? lines[static_cast<std::size_t>(number - 1)]
                                                                          : "";
}

std::string joined(const wlm::Row& row) {
  std::string text;
  // Fields are tab-joined and the row ends in '\n', so the concatenated rows must equal the text
  // output after its header.
  for (std::size_t i = 0; i < row.fields.size(); ++i) text += (i > 0 ? "\t" : "") + std::string(row.fields[i]);
  return text + "\n";
}

// A handler gets the table's rows, field by field, and the output holds none;
// each row names the deck lines of its name line and its word line.
TEST(Library, RowsToAHandlerAreTheTablesRows) {
  for (const fs::path& path : decks_in(fs::path(WLM_SOURCE_DIR) / "examples")) {
    const std::string deck = read_file(path);
    for (const wlm::RunMode mode : {wlm::RunMode::Table, wlm::RunMode::Entries}) {
      SCOPED_TRACE(path.filename().string() + (mode == wlm::RunMode::Table ? " table" : " entries"));
      const wlm::RunResult text = run_in_memory(deck, mode);
      std::string rows;
      std::size_t count = 0;
      const wlm::RunResult handed = run_in_memory(deck, mode, [&](const wlm::Row& row) {
        ++count;
        rows += joined(row);
        EXPECT_EQ(row.fields.size(), wlm::table_columns(mode).size());
        // Field 1 holds the language name as the table quotes it; its unquoted form must start the
        // name line.
        const std::string name = unquoted_field(std::string(row.fields[1]));
        // Rows with a language line of 0 or less are not checked against the deck.
        if (row.language_line > 0) {
          EXPECT_EQ(deck_line(deck, row.language_line).substr(0, name.size()), name);
        }
        if (mode == wlm::RunMode::Table) {
          // A table row points at its own name line. An entry row points at a later word line,
          // whose leading digits are the meaning field; e.g. "12 hand\t…" gives "12".
          EXPECT_EQ(row.deck_line, row.language_line);
        } else {
          EXPECT_GT(row.deck_line, row.language_line);
          const std::string meaning(row.fields[2]);
          const std::string line = deck_line(deck, row.deck_line);
          EXPECT_EQ(line.substr(0, line.find_first_not_of("0123456789")), meaning) << line;
        }
      });
      EXPECT_EQ(handed.status, text.status);
      // With a handler the output stays empty, header included.
      EXPECT_EQ(handed.output, "");
      std::string header;
      for (const std::string_view column : wlm::table_columns(mode)) {
        header += (header.empty() ? "" : "\t") + std::string(column);
      }
      EXPECT_EQ(text.output, header + "\n" + rows);
      // The examples must yield rows, or the comparison above would only check the header.
      EXPECT_GT(count, 0u);
    }
  }
}

TEST(Library, TheFailureThatEndedTheRun) {
  const struct {
    const char* what;
    std::string deck;
    std::string code, kind, message_start;
  } cases[] = {
      {"empty", "", "F6501", "READ", "end of input in line 1"},
      {"no end line", std::string(kLoanDeck.substr(0, kLoanDeck.size() - 1)), "F6501", "READ", "end of input in line"},
      {"a bad parameter line", "     1    x1  1700     0\n", "F6101", "READ", ""},
      {"minimum word count 0", "     1     0  1700     0\n(I3)\n  1\n  0\np\n\nsep\nA\n\n1 x\tp\n\n", "", "", ""},
  };
  // A case with an empty code is a deck that must run without a failure in every mode.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& m : kModes) {
      const wlm::RunResult r = run_in_memory(c.deck, m.mode);
      if (c.code.empty()) {
        EXPECT_FALSE(r.failure.has_value()) << r.diagnostic;
        continue;
      }
      ASSERT_TRUE(r.failure.has_value());
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.failure->code, c.code);
      EXPECT_EQ(r.failure->kind, c.kind);
      // rfind at position 0 tests for a prefix; an empty message_start accepts any message.
      EXPECT_EQ(r.failure->message.rfind(c.message_start, 0), 0u) << r.failure->message;
    }
  }
  // A normal run hands back no failure and no diagnostic, so the failures above come from their
  // decks.
  const wlm::RunResult normal = run_in_memory(std::string(kLoanDeck), wlm::RunMode::Report);
  EXPECT_EQ(normal.status, 0);
  EXPECT_FALSE(normal.failure.has_value());
  EXPECT_EQ(normal.diagnostic, "");
}

// Memory that a handler cannot get ends the run as memory running out does;
// any other exception reaches the caller. The run before it stands.
TEST(Library, WhatAHandlerThrows) {
  const std::string deck(kLoanDeck);
  const wlm::RunResult out_of_memory =
      run_in_memory(deck, wlm::RunMode::Entries, [](const wlm::Row& row) {
        // The bad_alloc is thrown on the entry row whose meaning field is "3". The run turns it
        // into F6700 and names that entry's word line, 21.
        if (row.fields[2] == "3") throw std::bad_alloc();
      });
  EXPECT_EQ(out_of_memory.status, 1);
  ASSERT_TRUE(out_of_memory.failure.has_value());
  EXPECT_EQ(out_of_memory.failure->code, "F6700");
  EXPECT_EQ(out_of_memory.failure->message, "out of memory counting the word entry of line 21")
      << "the word line of meaning 3";

  // Any exception other than bad_alloc leaves run_deck and reaches the caller unchanged.
  EXPECT_THROW(run_in_memory(deck, wlm::RunMode::Table, [](const wlm::Row&) { throw std::runtime_error("stop"); }),
               std::runtime_error);
  // The library is whole after that.
  EXPECT_EQ(run_in_memory(deck, wlm::RunMode::Table).status, 0);
}

TEST(Library, ColumnsAndTextFields) {
  EXPECT_EQ(wlm::table_columns(wlm::RunMode::Report).size(), 0u);
  EXPECT_EQ(wlm::table_columns(wlm::RunMode::Check).size(), 0u);
  ASSERT_EQ(wlm::table_columns(wlm::RunMode::Entries).size(), 7u);
  EXPECT_EQ(wlm::table_columns(wlm::RunMode::Entries)[2], "meaning");
  EXPECT_EQ(wlm::table_columns(wlm::RunMode::Entries).back(), "loan_rewritten");
  ASSERT_EQ(wlm::table_columns(wlm::RunMode::Table).size(), 16u);
  EXPECT_EQ(wlm::table_columns(wlm::RunMode::Table)[9], "loan_entries");
  EXPECT_EQ(wlm::table_columns(wlm::RunMode::Table).back(), "entropy");
  // The input is the 8 bytes a, NUL, b, ", c, ", tab, d. NUL and tab become blanks, each quote is
  // doubled, and the whole field is wrapped in quotes.
  EXPECT_EQ(wlm::table_text(std::string("a\0b\"c\"\td", 8)), "\"a b\"\"c\"\" d\"");
}

}  // namespace
