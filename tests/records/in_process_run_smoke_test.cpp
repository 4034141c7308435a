// The three-record example: what reaches standard output byte for byte.
#include <gtest/gtest.h>

#include "records/failure/failure.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

TEST(RecordLayer, ThreeRecordsThenStop) {
  testing::RunResult r = testing::run_in_process("", [](RecordUnits& u) {
    write_output_record(u.output, " A");
    write_output_record(u.output, "");
    write_output_record(u.output, " BC");
    return stop_run(u.output);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A\r\n\r\nBC\r\nStop - Program terminated.\r\n\r\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace wlm
