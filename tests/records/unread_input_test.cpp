// A look at the input that no statement has taken yet changes nothing the
// statements read, nor where or how they fail; taking the rest passes over
// it without record rules or failures.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "records/io/record_units.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

using namespace std::string_literals;

constexpr std::size_t kLook = 402;

// Every record read as 400 columns until the run ends; with `look`, the next
// record's raw bytes are looked at before each statement.
struct Reading {
  testing::RunResult result;
  std::vector<std::string> records;
  std::vector<std::string> looks;
};

Reading read_all(const std::string& input, bool look) {
  Reading r;
  r.result = testing::run_in_process(input, [&](RecordUnits& units) {
    for (;;) {
      if (look) {
        std::array<unsigned char, kLook> raw{};
        const std::size_t n = units.input.unread_input(raw.data(), raw.size());
        r.looks.emplace_back(reinterpret_cast<const char*>(raw.data()), n);
      }
      std::array<unsigned char, 400> columns{};
      const std::size_t n = units.input.read_record_columns(columns.data(), columns.size());
      r.records.emplace_back(reinterpret_cast<const char*>(columns.data()), n);
    }
  });
  return r;
}

TEST(UnreadInput, LookingAheadChangesNothingTheStatementsRead) {
  // After "short\n", a Ctrl-Z at byte 262, the third-last of the second block.
  const std::string ctrl_z_record = std::string(255, 'a') + "\x1a" + "bc";
  const std::string inputs[] = {
      "abc\ndef\n",
      "abc\r\ndef\rghi\njkl",                    // CR LF, a lone CR, a last line without LF
      "short\n" + ctrl_z_record + "\nmore\n",     // the block rule fails at the second record
      "x\n" + std::string(1000, 'y') + "\n\n",   // a record longer than the look
      "",
  };
  int failures = 0;
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.substr(0, 20));
    const Reading plain = read_all(input, false);
    const Reading looked = read_all(input, true);
    failures += plain.result.err.find("Ctrl-Z") != std::string::npos;
    EXPECT_EQ(looked.result.status, plain.result.status);
    EXPECT_EQ(looked.result.err, plain.result.err);
    EXPECT_EQ(looked.records, plain.records);
  }
  EXPECT_EQ(failures, 1) << "the block rule ends one of the readings";
}

TEST(UnreadInput, ShowsTheNextRecordRawUpToItsLineFeed) {
  const Reading r = read_all("ab\rc\nde\n"s + std::string(500, 'f') + "\n", true);
  ASSERT_GE(r.looks.size(), 3u);
  EXPECT_EQ(r.looks[0], "ab\rc\n");
  EXPECT_EQ(r.records[0], "ab");
  EXPECT_EQ(r.looks[1], "de\n");
  EXPECT_EQ(r.looks[2], std::string(kLook, 'f'));
}

TEST(UnreadInput, TakingPassesOverTheRestWithoutRules) {
  std::string taken;
  // The first record and the start of the rest fill the first 132-byte
  // block; every later block would fail the Ctrl-Z rule.
  const std::string first = std::string(120, 'a') + "\n";
  const std::string rest = "ok\n"s + std::string(10, 'x') + "\n" + std::string(300, '\x1a') + "\n\nlast";
  const testing::RunResult r = testing::run_in_process(first + rest, [&](RecordUnits& units) {
    std::array<unsigned char, 400> columns{};
    units.input.read_record_columns(columns.data(), columns.size());
    std::array<unsigned char, 64> piece{};
    while (const std::size_t n = units.input.take_unread_input(piece.data(), piece.size(), -1).size) {
      taken.append(reinterpret_cast<const char*>(piece.data()), n);
    }
  });
  EXPECT_EQ(r.status, -1) << r.err;
  EXPECT_EQ(taken, rest);
}

}  // namespace
}  // namespace wlm
