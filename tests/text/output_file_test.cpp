// The one rule of both companion programs for a write that fails: a
// regular file the bytes began at the end of is cut back to where they
// began, so that no output cut short is left; a reader that has gone is no
// failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.hpp"
#include "text/output_file.hpp"

namespace {

namespace fs = std::filesystem;

// The test process under a file-size limit, a write beyond it failing with
// EFBIG instead of the signal; both as before once it ends.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit limit = old_limit_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_limit_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_limit_{};
  void (*old_handler_)(int);
};

TEST(WholeWrite, AFileCutShortIsCutBackWhereTheBytesBeganAtItsEnd) {
  const fs::path path = fs::temp_directory_path() / ("wlm_whole_write_" + std::to_string(::getpid()));
  constexpr rlim_t kLimit = 4096;
  const std::string bytes(3 * kLimit, 'x');
  const std::string earlier = "earlier output\n";
  const std::string long_before(2 * kLimit, 'b');
  struct Case {
    const char* what;
    std::string before;
    int flags;
    bool at_end;         // the write begins at the file's end
    bool taken_back;
    std::string after;   // the file after the failed write
  };
  const std::vector<Case> cases = {
      {"an empty file", "", O_WRONLY | O_TRUNC, true, true, ""},
      {"behind earlier bytes", earlier, O_WRONLY, true, true, earlier},
      {"in append mode", earlier, O_WRONLY | O_APPEND, true, true, earlier},
      {"over bytes already there: they are not the write's own", long_before, O_WRONLY, false, false,
       std::string(kLimit, 'x') + std::string(kLimit, 'b')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(path, std::ios::binary) << c.before;
    const int fd = ::open(path.c_str(), c.flags | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    if (c.at_end && (c.flags & O_APPEND) == 0) ::lseek(fd, 0, SEEK_END);
    wlm::text::WholeWrite outcome;
    {
      const FileSizeLimit limit(kLimit);
      outcome = wlm::text::write_whole(fd, bytes);
    }
    ::close(fd);
    EXPECT_EQ(outcome.error, EFBIG);
    EXPECT_EQ(outcome.written, kLimit - (c.at_end ? c.before.size() : 0));
    EXPECT_EQ(outcome.taken_back, c.taken_back);
    EXPECT_EQ(wlm::testing::read_file(path), c.after);
  }
  fs::remove(path);
}

TEST(WholeWrite, AReaderThatHasGoneIsNoFailureAFullDeviceIs) {
  const auto old_handler = std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  EXPECT_FALSE(wlm::text::write_whole(ends[1], "the deck").failed());
  ::close(ends[1]);
  std::signal(SIGPIPE, old_handler);

  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const wlm::text::WholeWrite outcome = wlm::text::write_whole(full, "the deck");
  ::close(full);
  EXPECT_EQ(outcome.error, ENOSPC);
  EXPECT_EQ(outcome.written, 0u);
  EXPECT_FALSE(outcome.taken_back);
}

}  // namespace
