// Language statistics and the language line.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "report/report_header.hpp"
#include "report/statistics.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

std::array<unsigned char, kLanguageNameLength> name_of(const std::string& text) {
  std::array<unsigned char, kLanguageNameLength> name;
  name.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < name.size(); ++i) {
    name[i] = static_cast<unsigned char>(text[i]);
  }
  return name;
}

struct Entry {
  std::vector<SegmentCode> codes;
};

// The report's layouts, parsed once for these tests.
const ReportLayouts& layouts() {
  static const ReportLayouts parsed;
  return parsed;
}

// Feeds the entries, finishes the language as the record walk does (the
// language line, then the statistics cleared) and returns what reached
// standard output.
std::string report_of(const std::vector<Entry>& entries, std::int32_t minimum,
                      LanguageStatistics* after = nullptr) {
  LanguageStatistics stats;
  const auto iso = std::array<unsigned char, 3>{'a', 'b', 'c'};
  const auto name = name_of("Tikapa");
  testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
    for (const Entry& e : entries) {
      add_entry(stats, e.codes);
    }
    finish_language(u.output, layouts(), stats, iso.data(), name.data(), minimum);
    clear_statistics(stats);
  });
  if (after != nullptr) {
    after->nw = stats.nw;
    after->segment_sum = stats.segment_sum;
  }
  EXPECT_EQ(r.status, -1) << r.err;
  return r.out;
}

std::string line(const std::string& mwl, const std::string& sr, const std::string& nw) {
  return "abc\tTikapa" + std::string(36, ' ') + "\t" + mwl + "\t" + sr + "\t" + nw;
}

TEST(FinishLanguage, ThresholdAndMeasures) {
  const std::vector<Entry> two = {{{1, 7, 3, 2}}, {{5, 4, 3}}};
  struct Case {
    std::vector<Entry> entries;
    std::int32_t minimum;
    std::string out;
  } cases[] = {
      {two, 2, line("  3.500", "      6", "      2")},           // NW equal to the minimum
      {two, 3, ""},                                             // one below
      {two, 0, line("  3.500", "      6", "      2")},           // a minimum of 0 reports it
      {two, -5, line("  3.500", "      6", "      2")},
      {{}, 0, ""},                                              // NW 0 is never reported
      {{}, -1, ""},
      {{{{}}, {{}}}, 0, ""},                                    // empty entries count nothing
      {{{{2}}, {{}}, {{2, 2}}}, 1, line("  1.500", "      1", "      2")},  // an empty entry adds 0 to the sum
      {{{{5000, 123456789012LL}}, {{5000}}}, 1, line("  1.500", "      2", "      2")},  // every code counts
      {{{{1, 2, 3}}, {{1, 2, 3}}, {{1, 2, 4}}}, 1, line("  3.000", "      4", "      3")},
      // Codes beyond the stamps made so far, in the middle of an entry and
      // after codes seen before in it.
      {{{{1, 2}}, {{5, 5000, 5, 2, 70000000000LL, 5000}}}, 1, line("  4.000", "      5", "      2")},
      {{{{0, -3, 0}}}, 1, line("  3.000", "      1", "      1")},  // a negative code counts as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(report_of(c.entries, c.minimum), c.out) << "minimum " << c.minimum;
  }
}

TEST(FinishLanguage, ClearsTheStatisticsWhetherReportedOrNot) {
  for (std::int32_t minimum : {1, 100}) {
    LanguageStatistics after;
    after.nw = -1;
    report_of({{{1, 2}}, {{3}}}, minimum, &after);
    EXPECT_EQ(after.nw, 0);
    EXPECT_EQ(after.segment_sum, 0);
  }
  // Codes of one language do not count for the next.
  LanguageStatistics stats;
  const auto iso = std::array<unsigned char, 3>{'x', 'y', 'z'};
  const auto name = name_of("N");
  testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
    const SegmentCode first[] = {1, 2, 123456789012LL};
    const SegmentCode second[] = {123456789012LL};
    add_entry(stats, first);
    finish_language(u.output, layouts(), stats, iso.data(), name.data(), 1);
    clear_statistics(stats);
    add_entry(stats, second);
    finish_language(u.output, layouts(), stats, iso.data(), name.data(), 1);
  });
  const std::string pad(41, ' ');
  EXPECT_EQ(r.out, "xyz\tN" + pad + "\t  3.000\t      3\t      1\r\nxyz\tN" + pad + "\t  1.000\t      1\t      1");
}

TEST(FinishLanguage, CountsTooWideForTheirFieldsPrintAsAsterisks) {
  LanguageStatistics stats;
  stats.nw = 3000000000LL;
  stats.segment_sum = 6000000000LL;
  const auto iso = std::array<unsigned char, 3>{'b', 'i', 'g'};
  const auto name = name_of("Many");
  testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) { finish_language(u.output, layouts(), stats, iso.data(), name.data(), 1); });
  EXPECT_EQ(r.out, "big\tMany" + std::string(38, ' ') + "\t  2.000\t      0\t*******");
}

// The segment sum stays exact past 2^24: a float sum of 7.5 million entries
// of three segments drifted to a mean of 2.915.
TEST(FinishLanguage, MeanOfMillionsOfEntries) {
  LanguageStatistics stats;
  const SegmentCode three[] = {1, 2, 3};
  const SegmentCode four[] = {1, 2, 3, 4};
  for (int i = 0; i < 7500000; ++i) add_entry(stats, three);
  EXPECT_EQ(stats.segment_sum, 22500000);
  const auto iso = std::array<unsigned char, 3>{'m', 'n', 'y'};
  const auto name = name_of("Many");
  testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
    finish_language(u.output, layouts(), stats, iso.data(), name.data(), 1);
    clear_statistics(stats);
    for (int i = 0; i < 7500000; ++i) add_entry(stats, i % 2 == 0 ? std::span<const SegmentCode>(three) : four);
    finish_language(u.output, layouts(), stats, iso.data(), name.data(), 1);
  });
  const std::string pad(38, ' ');
  EXPECT_EQ(r.out, "mny\tMany" + pad + "\t  3.000\t      3\t7500000\r\nmny\tMany" + pad + "\t  3.500\t      4\t7500000");
}

TEST(ReportHeader, FourRecordsOrFiveWithLoanwords) {
  const std::string titles = "ISO\tLANGUAGE" + std::string(32, ' ') + "\t    MWL\t     SR\t     NW";
  struct Case {
    std::int32_t minimum, date, loanwords;
    std::string out;
  } cases[] = {
      {2, 1700, 0, "1 SYNONYMS,   2 WORDS, DATE > 1700\r\n\r\n" + titles + "\r\n"},
      {10, 500, 1, "1 SYNONYMS,  10 WORDS, DATE >  500\r\nLOANWORDS EXCLUDED\r\n\r\n" + titles + "\r\n"},
      {12345, 123456, 0, "1 SYNONYMS,**** WORDS, DATE >*****\r\n\r\n" + titles + "\r\n"},
      {-100, -10000, -1, "1 SYNONYMS,-100 WORDS, DATE >*****\r\nLOANWORDS EXCLUDED\r\n\r\n" + titles + "\r\n"},
  };
  for (const Case& c : cases) {
    testing::RunResult r =
        testing::run_in_process("", [&](RecordUnits& u) { write_report_header(u.output, layouts(), 1, c.minimum, c.date, c.loanwords); });
    EXPECT_EQ(r.out, c.out);
  }
}

}  // namespace
}  // namespace wlm
