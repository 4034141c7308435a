// The program's own part: its output written whole or not at all, and
// its help and version where they cannot be written.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// Under a file-size limit the write fails: the message says so and the
// bytes written are taken back, so no deck cut mid-line is left.
TEST(Program, FailedWriteLeavesNoDeck) {
  const WordListFiles files(small_word_list());
  const std::string output = files.path("deck.out");
  wlm::testing::ProgramSetup setup;
  setup.program = WLMEASURE_CLDF_BINARY;
  setup.args = {files.path("cldf-metadata.json")};
  setup.output_fd = wlm::testing::high_fd(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
  setup.file_size_limit = 100;
  const ChildRun run = run_child(setup);
  ::close(setup.output_fd);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "wlmeasure-cldf: cannot write the deck to standard output: File too large; the 100 bytes written are "
            "taken back\n");
  EXPECT_EQ(wlm::testing::read_file(output), "");
}

TEST(Program, HelpAndVersionOnAFullDevice) {
  for (const char* option : {"--help", "--version"}) {
    wlm::testing::ProgramSetup setup;
    setup.program = WLMEASURE_CLDF_BINARY;
    setup.args = {option};
    setup.output_fd = wlm::testing::high_fd(::open("/dev/full", O_WRONLY));
    ASSERT_GE(setup.output_fd, 0) << std::strerror(errno);
    const ChildRun run = run_child(setup);
    ::close(setup.output_fd);
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.err,
              "wlmeasure-cldf: cannot write to standard output: No space left on device; nothing was written\n")
        << option;
  }
}

}  // namespace
}  // namespace cldf_test
