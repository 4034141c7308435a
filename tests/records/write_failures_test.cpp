// The program on standard streams that refuse it: output that cannot be
// written, input that cannot be read. Each case runs the built program as a
// child process on a small deck.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace {

using namespace std::string_literals;

const std::string kWorkedDeck = WLM_SOURCE_DIR "/tests/decks/report_worked_example.deck";

// What the program writes for the worked deck when standard output is a file.
std::string worked_report() {
  return "1 SYNONYMS,   2 WORDS, DATE > 1700\r\n\r\n"
         "ISO\tLANGUAGE" + std::string(32, ' ') + "\t    MWL\t     SR\t     NW\r\n\r\n" +
         "kit\tTikapa" + std::string(36, ' ') + "\t  3.500\t      6\t      2\r\n" +
         "Stop - Program terminated.\r\n\r\n";
}

using wlm::testing::high_fd;

// Runs the program with the given descriptors as standard input and output
// (-1: closed).
wlm::testing::ProgramRun run_program(int in, int out, rlim_t file_size_limit) {
  wlm::testing::ProgramSetup setup;
  setup.input_fd = in;
  setup.output_fd = out;
  setup.file_size_limit = file_size_limit;
  setup.limit = std::chrono::seconds(10);
  return wlm::testing::run_program(setup);
}

int memory_output() { return high_fd(::memfd_create("wlm-out", MFD_ALLOW_SEALING)); }

// The same file opened anew with other flags (read only, append mode); the
// descriptor given is closed.
int reopened(int fd, int flags) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  const int again = high_fd(::open(path.c_str(), flags));
  ::close(fd);
  return again;
}

enum class Output { DevFull, SealedMemory, SizeLimitedMemory, PipeWithoutReader, Closed, ReadOnly, Memory };
enum class Input { WorkedDeck, Directory, Closed };

struct StreamCase {
  const char* name;
  Input input;
  Output output;
  int status;
  const char* code;         // "" after a normal end
  const char* kind;
  bool check_output;        // the output is a memory file whose bytes are known
  std::string output_bytes;
};

TEST(RefusingStreams, DiagnosticsAndStatus) {
  const StreamCase cases[] = {
      {"output a full device", Input::WorkedDeck, Output::DevFull, 1, "F6422", "WRITE", false, ""},
      {"output write-sealed", Input::WorkedDeck, Output::SealedMemory, 1, "F6421", "WRITE", true,
       ""},
      // The limit cuts the third record after its line end and two letters;
      // the rest of that record fails, the part written is cut out of the
      // file again, and the run's end closes the line before it.
      {"output over the file size limit", Input::WorkedDeck, Output::SizeLimitedMemory, 1, "F6422",
       "WRITE", true, worked_report().substr(0, 36) + "\r\n"},
      {"output a pipe without reader", Input::WorkedDeck, Output::PipeWithoutReader, 0, "", "",
       false, ""},
      {"output closed", Input::WorkedDeck, Output::Closed, 1, "F6422", "WRITE", false, ""},
      {"output opened for reading only", Input::WorkedDeck, Output::ReadOnly, 1, "F6422", "WRITE", true, ""},
      {"input a directory", Input::Directory, Output::Memory, 1, "F6500", "READ", true, ""},
      {"input closed", Input::Closed, Output::Memory, 1, "F6500", "READ", true, ""},
      {"both fine", Input::WorkedDeck, Output::Memory, 0, "", "", true, worked_report()},
  };
  for (const StreamCase& c : cases) {
    int in = -1;
    if (c.input == Input::WorkedDeck) in = high_fd(::open(kWorkedDeck.c_str(), O_RDONLY));
    if (c.input == Input::Directory) {
      in = high_fd(::open(WLM_SOURCE_DIR "/tests", O_RDONLY | O_DIRECTORY));
    }
    ASSERT_TRUE(c.input == Input::Closed || in >= 0) << c.name << ": " << std::strerror(errno);

    int out = -1;
    int pipe_fds[2] = {-1, -1};
    rlim_t limit = RLIM_INFINITY;
    switch (c.output) {
      case Output::DevFull:
        out = high_fd(::open("/dev/full", O_WRONLY));
        break;
      case Output::SealedMemory:
        out = memory_output();
        EXPECT_EQ(::fcntl(out, F_ADD_SEALS, F_SEAL_WRITE), 0) << std::strerror(errno);
        break;
      case Output::SizeLimitedMemory:
        out = memory_output();
        limit = 40;
        break;
      case Output::PipeWithoutReader:
        ASSERT_EQ(::pipe(pipe_fds), 0);
        ::close(pipe_fds[0]);
        out = high_fd(pipe_fds[1]);
        break;
      case Output::Closed:
        break;
      case Output::ReadOnly:
        out = reopened(memory_output(), O_RDONLY);
        break;
      case Output::Memory:
        out = memory_output();
        break;
    }
    ASSERT_TRUE(c.output == Output::Closed || out >= 0) << c.name << ": " << std::strerror(errno);

    const wlm::testing::ProgramRun end = run_program(in, out, limit);
    ASSERT_FALSE(end.timed_out) << c.name;
    EXPECT_TRUE(end.exited) << c.name << ": signal " << end.signal;
    EXPECT_EQ(end.status, c.status) << c.name;
    if (c.check_output) {
      EXPECT_EQ(wlm::testing::read_back(out), c.output_bytes) << c.name;
    }
    if (*c.code == '\0') {
      EXPECT_EQ(end.err, "") << c.name;
    } else {
      // Exactly one frame: CR LF, the head line, "- ", a one-line message, CR LF.
      const std::string head = "\r\nrun-time error "s + c.code + ": " + c.kind + "(CON)\r\n- ";
      EXPECT_EQ(end.err.substr(0, head.size()), head) << c.name << ": " << end.err;
      ASSERT_GT(end.err.size(), head.size() + 2) << c.name;
      EXPECT_EQ(end.err.substr(end.err.size() - 2), "\r\n") << c.name;
      EXPECT_EQ(end.err.find_first_of("\r\n", head.size()), end.err.size() - 2)
          << c.name << ": " << end.err;
    }
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
  }
}

// A file over its size limit: the record cut short is taken out of the file
// again only when it began at the file's end and nothing else lies behind it.
struct CutBackCase {
  const char* name;
  std::string before;  // the file's bytes before the run
  int flags;           // how standard output is opened on it (at its start)
  rlim_t limit;
  std::string after;
};

TEST(RefusingStreams, RecordCutShortIsCutBack) {
  const std::string report = worked_report();
  const std::string others(100, 'x');
  const CutBackCase cases[] = {
      {"append mode", "earlier\r\n", O_WRONLY | O_APPEND, 9 + 40, "earlier\r\n" + report.substr(0, 36) + "\r\n"},
      // The limit stops the third record at byte 40, inside bytes already in
      // the file: they are not this run's to take away.
      {"bytes of another writer behind", others, O_WRONLY, 40, report.substr(0, 40) + others.substr(40)},
  };
  for (const CutBackCase& c : cases) {
    const int file = memory_output();
    ASSERT_GE(file, 0) << std::strerror(errno);
    ASSERT_EQ(::write(file, c.before.data(), c.before.size()), static_cast<ssize_t>(c.before.size()));
    const int out = high_fd(::open(("/proc/self/fd/" + std::to_string(file)).c_str(), c.flags));
    ASSERT_GE(out, 0) << std::strerror(errno);
    const int in = high_fd(::open(kWorkedDeck.c_str(), O_RDONLY));
    const wlm::testing::ProgramRun end = run_program(in, out, c.limit);
    EXPECT_EQ(end.status, 1) << c.name;
    EXPECT_EQ(end.err.substr(0, 38), "\r\nrun-time error F6422: WRITE(CON)\r\n- ") << c.name;
    EXPECT_EQ(wlm::testing::read_back(file), c.after) << c.name;
    ::close(in);
    ::close(out);
    ::close(file);
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define WLM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WLM_UNDER_ASAN 1
#endif
#endif

// A meaning-list line of 32 MiB read to its end under a format that may move
// back: its characters are kept, and 32 MiB of address space cannot hold them.
TEST(OutOfMemory, LongLineKeptForAMoveToTheLeft) {
#ifdef WLM_UNDER_ASAN
  GTEST_SKIP() << "the address sanitizer cannot start under a small address-space limit";
#endif
  constexpr std::size_t kColumns = std::size_t{32} << 20;
  const std::string deck = "     1     1  1700     0\n(T" + std::to_string(kColumns + 1) + ",I3)\n" +
                           std::string(kColumns, ' ') + "  1\n  0\n";
  wlm::testing::ProgramSetup setup;
  setup.input_fd = high_fd(wlm::testing::memory_file(deck));
  setup.address_space_limit = rlim_t{32} << 20;
  setup.limit = std::chrono::seconds(20);
  const wlm::testing::ProgramRun end = wlm::testing::run_program(setup);
  ::close(setup.input_fd);
  EXPECT_TRUE(end.exited) << "signal " << end.signal;
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.err,
            "\r\nrun-time error F6700: MEMORY\r\n"
            "- out of memory keeping the characters of line 3 for a move to the left\r\n");
}

// --help and --version whose text cannot be written say so in one line.
TEST(RefusingStreams, HelpAndVersionOnAFullDevice) {
  for (const char* option : {"--help", "--version"}) {
    wlm::testing::ProgramSetup setup;
    setup.args = {option};
    setup.output_fd = high_fd(::open("/dev/full", O_WRONLY));
    ASSERT_GE(setup.output_fd, 0) << std::strerror(errno);
    setup.limit = std::chrono::seconds(10);
    const wlm::testing::ProgramRun end = wlm::testing::run_program(setup);
    ::close(setup.output_fd);
    EXPECT_EQ(end.status, 1) << option;
    EXPECT_EQ(end.err, "wlmeasure: cannot write to standard output: No space left on device\n") << option;
  }
}

}  // namespace
