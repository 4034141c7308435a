// The three-record example: what reaches standard output byte for byte.
#include <gtest/gtest.h>

#include "records/failure.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

TEST(RecordLayer, ThreeRecordsThenStop) {
  testing::RunResult r = testing::run_in_process("", [] {
    write_output_record(" A");
    write_output_record("");
    write_output_record(" BC");
    stop_run();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A\r\n\r\nBC\r\nStop - Program terminated.\r\n\r\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace wlm
