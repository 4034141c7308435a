// The record units on bytes in memory: records read from a string as from a
// regular file (the Ctrl-Z blocks counted from its first byte), output and
// diagnostic appended to strings, no console mode whatever start() is asked.
#include <gtest/gtest.h>

#include <string>

#include "records/failure/failure.hpp"
#include "records/io/record_units.hpp"

namespace wlm {
namespace {

struct MemoryRun {
  std::string out;
  std::string err;
  int status = 0;
  std::string records;  // the records read, each followed by '|'
};

// Reads every record of `input` into `records` and writes each as a report
// record, with start() called as a program would, until the input ends.
MemoryRun read_and_echo(const std::string& input) {
  MemoryRun r;
  RecordUnits units;
  units.attach_memory(input, r.out, r.err);
  units.start();
  r.status = run_to_end(units, [&](RecordUnits& u) {
    for (;;) {
      u.input.begin_read();
      std::string record = " ";
      for (int c; (c = u.input.next_input_char()) != kEndOfRecord;) record.push_back(static_cast<char>(c));
      u.input.end_input_record();
      r.records += record.substr(1) + "|";
      write_output_record(u.output, record);
    }
  });
  return r;
}

TEST(MemoryUnits, RecordsInAndOut) {
  const MemoryRun r = read_and_echo("abc\r\ndef\nlast");
  EXPECT_EQ(r.records, "abc|def|last|");
  EXPECT_EQ(r.out, "abc\r\ndef\r\nlast\r\n") << "no line end before a read: no console mode";
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "\r\nrun-time error F6501: READ(CON)\r\n- end of input in line 4\r\n");
}

TEST(MemoryUnits, CtrlZBlocksCountFromTheFirstByte) {
  std::string input(129, 'a');
  input += "\x1A\n\n";  // the third-last byte of the first block of 132
  input += "more\n";
  const MemoryRun r = read_and_echo(input);
  EXPECT_EQ(r.records, "") << "the block fails before any of its bytes is delivered";
  EXPECT_NE(r.err.find("F6501"), std::string::npos);
  EXPECT_NE(r.err.find("Ctrl-Z at byte 130"), std::string::npos) << r.err;
}

TEST(MemoryUnits, TheFailureIsKept) {
  std::string out;
  std::string err;
  RecordUnits units;
  units.attach_memory("", out, err);
  const int status = run_to_end(units, [](RecordUnits&) {
    fail_run(FailureCode::F6103, StatementKind::Read, "invalid real number in line 7");
  });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(units.failure.ended);
  EXPECT_EQ(units.failure.code, FailureCode::F6103);
  EXPECT_EQ(units.failure.kind, StatementKind::Read);
  EXPECT_EQ(units.failure.message, "invalid real number in line 7");
  units.attach_memory("", out, err);
  EXPECT_FALSE(units.failure.ended) << "a new run starts without one";
}

}  // namespace
}  // namespace wlm
