// The line buffer's layout "(400A1)" is read by copying the record straight
// in; any other layout goes through format control one field at a time.
// Both must fill the line buffer identically, record for record, up to the
// end of input. "(T1,400A1)" describes the same columns, but a tab keeps
// it from the copy and from the plain steps, so it takes the general walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../../bench/deck_generation.hpp"
#include "limits.hpp"
#include "records/notation/format.hpp"
#include "records/statements/formatted_io.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

using Record = std::array<unsigned char, kLineColumns>;

struct Reading {
  std::vector<Record> records;
  std::vector<std::int64_t> record_numbers;  // what each statement returned
  testing::RunResult result;
};

// Reads records under `format_text` until the run ends.
Reading read_every_record(const std::string& deck, std::string_view format_text) {
  Reading r;
  const RecordFormat format = prepare_format(format_text);
  r.result = testing::run_in_process(deck, [&](RecordUnits& u) {
    for (;;) {
      Record record;
      record.fill(0xA5);  // a column the statement leaves alone shows up
      const InputItem columns[] = {character_items(record.data(), 1, kLineColumns)};
      r.record_numbers.push_back(read_formatted(u.input, format, columns));
      r.records.push_back(record);
    }
  });
  return r;
}

std::string show(const Record& record) {
  std::string text(record.begin(), record.end());
  const std::size_t last = text.find_last_not_of(' ');
  text.resize(last == std::string::npos ? 0 : last + 1);
  return text;
}

// Reads the deck both ways and checks that they agree; returns the fast
// path's reading for further checks.
Reading expect_same_reading(const std::string& deck, const std::string& label) {
  Reading fast = read_every_record(deck, "(400A1)");
  Reading general = read_every_record(deck, "(T1,400A1)");
  EXPECT_EQ(fast.result.status, 1) << label;
  EXPECT_EQ(general.result.status, 1) << label;
  EXPECT_NE(fast.result.err.find("F6501"), std::string::npos) << label << ": " << fast.result.err;
  EXPECT_EQ(fast.result.err, general.result.err) << label;
  EXPECT_EQ(fast.result.out, general.result.out) << label;
  EXPECT_EQ(fast.record_numbers, general.record_numbers) << label;
  EXPECT_EQ(fast.records.size(), general.records.size()) << label;
  const std::size_t n = std::min(fast.records.size(), general.records.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (fast.records[i] != general.records[i]) {
      ADD_FAILURE() << label << ": record " << i + 1 << " differs\n  fast:    \"" << show(fast.records[i])
                    << "\"\n  general: \"" << show(general.records[i]) << "\"";
      break;
    }
  }
  return fast;
}

// What the line buffer must hold for each line of a deck that has no Ctrl-Z:
// the line up to its CR or LF, cut after 400 columns, filled with blanks.
std::vector<Record> expected_records(const std::string& deck) {
  std::vector<Record> records;
  std::size_t from = 0;
  while (from < deck.size()) {
    std::size_t lf = deck.find('\n', from);
    if (lf == std::string::npos) lf = deck.size();
    std::string_view line = std::string_view(deck).substr(from, lf - from);
    line = line.substr(0, std::min(line.find('\r'), line.size()));
    Record record;
    record.fill(' ');
    std::copy_n(line.begin(), std::min<std::size_t>(line.size(), kLineColumns), record.begin());
    records.push_back(record);
    from = lf + 1;
  }
  return records;
}

TEST(GeneratedDecks, DecksOfTheDeckTestsReadAlikeBothWays) {
  const std::filesystem::path folder = std::filesystem::path(WLM_SOURCE_DIR) / "tests" / "decks";
  std::vector<std::filesystem::path> decks;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".deck") decks.push_back(entry.path());
  }
  std::sort(decks.begin(), decks.end());
  ASSERT_FALSE(decks.empty()) << "no decks in " << folder;
  for (const auto& path : decks) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    expect_same_reading(bytes.str(), path.filename().string());
  }
}

// Generated decks, also rewritten so that the record rules get exercised:
// CR LF line ends, a last line without its LF, lines longer than 400 columns.
struct Variant {
  const char* name;
  std::uint64_t seed;
  bool loanwords;
  bool crlf;
  bool drop_final_lf;
  bool long_lines;
};

std::string rewrite(const std::string& deck, const Variant& v) {
  std::string out;
  std::size_t from = 0;
  std::size_t line = 0;
  while (from < deck.size()) {
    std::size_t lf = deck.find('\n', from);
    if (lf == std::string::npos) lf = deck.size();
    out.append(deck, from, lf - from);
    if (v.long_lines && ++line % 37 == 0) {
      // a tail that runs well past column 400, with blanks and TABs in it
      for (int k = 0; k < 60; ++k) out += "pataka \tki";
    }
    out += v.crlf ? "\r\n" : "\n";
    from = lf + 1;
  }
  if (v.drop_final_lf) out.resize(out.size() - (v.crlf ? 2 : 1));
  return out;
}

TEST(GeneratedDecks, GeneratedDecksReadAlikeBothWaysAndAsWritten) {
  const Variant variants[] = {
      {"plain", 1, true, false, false, false},
      {"loanwords off", 2, false, false, false, false},
      {"CR LF line ends", 3, true, true, false, false},
      {"no LF after the last line", 4, true, false, true, false},
      {"CR LF, no line end after the last line", 5, true, true, true, false},
      {"lines past column 400", 6, true, false, false, true},
  };
  for (const Variant& v : variants) {
    bench::DeckOptions options;
    options.seed = v.seed;
    options.target_bytes = 40000;
    options.loanwords = v.loanwords;
    const std::string deck = rewrite(bench::generate_deck(options), v);
    const Reading fast = expect_same_reading(deck, v.name);
    const std::vector<Record> expected = expected_records(deck);
    ASSERT_EQ(fast.records.size(), expected.size()) << v.name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(show(fast.records[i]), show(expected[i])) << v.name << ": record " << i + 1;
      ASSERT_EQ(fast.records[i], expected[i]) << v.name << ": record " << i + 1;
      ASSERT_EQ(fast.record_numbers[i], static_cast<std::int64_t>(i + 1)) << v.name;
    }
  }
}

// The generator is deterministic: the same options give the same bytes, and
// a deck reaches its target size, ending with a line whose column 1 is blank.
TEST(GeneratedDecks, GeneratorIsDeterministic) {
  bench::DeckOptions options;
  options.seed = 9;
  options.target_bytes = 20000;
  const std::string first = bench::generate_deck(options);
  EXPECT_EQ(first, bench::generate_deck(options));
  EXPECT_GE(first.size(), options.target_bytes);
  EXPECT_EQ(first.substr(first.size() - 2), " \n");
  options.seed = 10;
  EXPECT_NE(first, bench::generate_deck(options));
}

}  // namespace
}  // namespace wlm
