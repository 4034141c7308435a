// Writes to standard output that fail on demand, in the test process: the
// output unit writes through a function that gives a chosen error at a
// chosen call. Two records, then the stop: the calls are "A" (0), "\r\nBC"
// (1), the line end before the stop message (2), the stop message (3) and
// the line end after it (4).
#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>

#include "records/failure/failure.hpp"
#include "support/failing_writes.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

using testing::kNothingWritten;

constexpr std::string_view kWhole = "A\r\nBC\r\nStop - Program terminated.\r\n\r\n";

struct InjectedCase {
  const char* name;
  std::size_t fail_at;
  int error;
  unsigned partial;  // 256ths of the failing call's bytes that go out first
  bool once;
  int status;
  std::string_view out;
  std::string_view diagnostic;  // "" after a normal end
};

const InjectedCase kCases[] = {
    // The part of "\r\nBC" that went out is cut out of the file again; the
    // line end the run's end writes fails as well and is not reported again.
    {"EIO in a record", 1, EIO, 128, false, 1, "A",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- cannot write standard output: Input/output error (report record 2)\r\n"},
    {"ENOSPC in a record", 1, ENOSPC, 0, false, 1, "A",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- standard output is full: No space left on device (report record 2)\r\n"},
    {"EDQUOT in a record", 1, EDQUOT, 0, false, 1, "A",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- standard output is full: Disk quota exceeded (report record 2)\r\n"},
    {"EBADF in a record", 1, EBADF, 0, false, 1, "A",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- cannot write standard output: Bad file descriptor (report record 2)\r\n"},
    {"EINVAL in the first record", 0, EINVAL, 0, false, 1, "",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- cannot write standard output: Invalid argument (report record 1)\r\n"},
    {"a write that takes nothing", 1, kNothingWritten, 0, false, 1, "A",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- standard output took no byte (report record 2)\r\n"},
    {"EPERM", 1, EPERM, 0, false, 1, "A",
     "\r\nrun-time error F6421: WRITE(CON)\r\n- writing to standard output is refused: Operation not permitted (report record 2)\r\n"},
    {"EACCES", 1, EACCES, 0, false, 1, "A",
     "\r\nrun-time error F6421: WRITE(CON)\r\n- writing to standard output is refused: Permission denied (report record 2)\r\n"},
    // Failing once: the run's end closes the line before the record cut back.
    {"EIO once in a record", 1, EIO, 128, true, 1, "A\r\n",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- cannot write standard output: Input/output error (report record 2)\r\n"},
    {"EIO in the line end before the stop message", 2, EIO, 128, false, 1, "A\r\nBC",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- cannot write standard output: Input/output error (the line end of report record 2)\r\n"},
    {"EIO in the stop message", 3, EIO, 100, false, 1, "A\r\nBC\r\n",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- cannot write standard output: Input/output error (the stop message)\r\n"},
    {"EIO in the last line end", 4, EIO, 0, false, 1, "A\r\nBC\r\nStop - Program terminated.\r\n",
     "\r\nrun-time error F6422: WRITE(CON)\r\n- cannot write standard output: Input/output error (the line end of report record 2)\r\n"},
    // A reader that has gone ends nothing; what was written stays.
    {"EPIPE", 1, EPIPE, 128, false, 0, "A\r\n", ""},
    // Retried.
    {"EINTR", 1, EINTR, 128, false, 0, kWhole, ""},
    {"EAGAIN", 3, EAGAIN, 0, false, 0, kWhole, ""},
};

TEST(InjectedWriteFailures, ReportedOnceAndCutBack) {
  for (const InjectedCase& c : kCases) {
    testing::FailingWrites writes;
    writes.fail_at = c.fail_at;
    writes.error = c.error;
    writes.partial = c.partial;
    writes.once = c.once;
    const testing::RunResult r = testing::run_in_process(
        "", [&writes](RecordUnits& u) { writes.attach(u.output); },
        [](RecordUnits& u) {
          write_output_record(u.output, " A");
          write_output_record(u.output, " BC");
          return stop_run(u.output);
        });
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.diagnostic) << c.name;
  }
}

// Memory that runs out anywhere in a run ends it like any failure: the
// diagnostic names the input line, and the report so far is ended.
TEST(OutOfMemory, EndsTheRunWithItsDiagnostic) {
  const testing::RunResult r = testing::run_in_process("line one\n", [](RecordUnits& u) {
    write_output_record(u.output, " A");
    throw std::bad_alloc();
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "A\r\n");
  EXPECT_EQ(r.err, "\r\nrun-time error F6700: MEMORY\r\n- out of memory in line 1\r\n");
}

}  // namespace
}  // namespace wlm
