// A group that only moves may carry a repeat count of two thousand million;
// the passes that can no longer change anything are skipped. Skipping must
// give exactly what performing every pass gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/failure/failure.hpp"
#include "records/statements/formatted_io.hpp"
#include "records/io/record_units.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

const char* const kBodies[] = {
    "1X",     "2X,TL1",   "T5,T3",   "3X,TL2,1X", "TL1",     "T2,3X",  "BZ,1X",
    "(2X),TL1", "1X,T1", "TR2,TL3", "SP,2X",     "T1,3X,TL1", "1P,TL1,2X", "0X",
};

std::string grouped(const std::string& body, int repeat) {
  return "(" + std::to_string(repeat) + "(" + body + "),I3)";
}

std::string expanded(const std::string& body, int repeat) {
  std::string f = "(";
  for (int i = 0; i < repeat; ++i) f += body + ",";
  return f + "I3)";
}

std::string read_with(const std::string& format, const std::string& record) {
  std::int32_t value = -1;
  testing::RunResult r = testing::run_in_process(record + "\n", [&](RecordUnits& u) {
    const InputItem items[] = {integer_item(value)};
    read_formatted(u.input, prepare_format(format), items);
  });
  return std::to_string(value) + "/" + std::to_string(r.status) + r.err;
}

std::string write_with(const std::string& format) {
  std::string f = format;
  f.replace(f.size() - 4, 3, "'x'");  // the literal shows where the walk stands
  testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) { write_formatted(u.output, prepare_format(f), {}); });
  return r.out;
}

TEST(RepeatedMoves, SkippingPassesGivesWhatEveryPassGives) {
  const std::string record = " 1 2 3 4 5 6 7 8 9 0123456789";
  for (const char* body : kBodies) {
    for (int repeat = 1; repeat <= 40; ++repeat) {
      EXPECT_EQ(read_with(grouped(body, repeat), record), read_with(expanded(body, repeat), record))
          << body << " x" << repeat;
      EXPECT_EQ(write_with(grouped(body, repeat)), write_with(expanded(body, repeat)))
          << body << " x" << repeat;
    }
  }
}

TEST(RepeatedMoves, HugeRepeatCountsEndAtOnce) {
  struct Case {
    const char* format;
    std::int32_t value;
  } cases[] = {
      {"(2147483647(2147483647(1X)),I3)", 0},  // the move runs past the end of the record
      {"(2147483647(2X,TL1),I3)", 0},
      {"(2147483647(T5,T3),I3)", 345},
      {"(2147483647(1X,TL1),I3)", 123},
      {"(2147483647(BZ),I3)", 123},
  };
  for (const Case& c : cases) {
    std::int32_t value = -1;
    testing::RunResult r = testing::run_in_process("123456789\n", [&](RecordUnits& u) {
      const InputItem items[] = {integer_item(value)};
      read_formatted(u.input, prepare_format(c.format), items);
    });
    EXPECT_EQ(value, c.value) << c.format;
    EXPECT_EQ(r.status, -1) << c.format << r.err;
  }
}

}  // namespace
}  // namespace wlm
