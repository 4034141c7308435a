// Byte behaviour of the record layer: carriage control on output, records and
// line ends on input, the Ctrl-Z block rule on files and pipes, and the two
// ways a run ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "records/failure/failure.hpp"
#include "records/edit/float_checks.hpp"
#include "records/notation/format.hpp"
#include "records/statements/formatted_io.hpp"
#include "records/io/record_units.hpp"
#include "support/in_process_run.hpp"

namespace wlm {
namespace {

using namespace std::string_literals;

const std::string kStop = "Stop - Program terminated.";

// One whole diagnostic frame on standard error, taken apart.
struct Frame {
  // True only when the text parsed and the message holds no CR or LF; a second frame appended to
  // the first makes it false.
  bool ok = false;
  std::string code;
  // Everything between the code and the "- " line, colon included, such as ": READ(CON)".
  std::string kind;
  std::string message;
};

// Expects standard error to be exactly one frame: CR LF, "run-time error ", a five-character code,
// the kind up to CR LF "- ", the message, then a closing CR LF. For example, "\r\nrun-time error
// F6501: READ(CON)\r\n- m\r\n" has its opening end at 17 and code_end at 22, giving code "F6501",
// kind ": READ(CON)" and message "m". Any other shape gives a Frame whose ok is false.
Frame parse_frame(const std::string& err) {
  static const std::string kOpen = "\r\nrun-time error ";
  Frame f;
  if (err.compare(0, kOpen.size(), kOpen) != 0) return f;
  // The code is taken as exactly five characters, with no check of what they are.
  std::size_t code_end = kOpen.size() + 5;
  std::size_t head_end = err.find("\r\n- ", code_end);
  // Six bytes cover the four-byte separator plus the closing CR LF, so an empty message still
  // parses.
  if (head_end == std::string::npos || err.size() < head_end + 6) return f;
  if (err.compare(err.size() - 2, 2, "\r\n") != 0) return f;
  f.code = err.substr(kOpen.size(), 5);
  f.kind = err.substr(code_end, head_end - code_end);
  f.message = err.substr(head_end + 4, err.size() - 2 - (head_end + 4));
  // A message that spans lines means something else was written after the frame.
  f.ok = f.message.find_first_of("\r\n") == std::string::npos;
  return f;
}

// The message names input line n (and not, say, line n0).
bool names_line(const std::string& message, long long n) {
  const std::string word = "line " + std::to_string(n);
  for (std::size_t at = message.find(word); at != std::string::npos;
       at = message.find(word, at + 1)) {
    std::size_t after = at + word.size();
    if (after == message.size() || message[after] < '0' || message[after] > '9') return true;
  }
  return false;
}

// One input statement that takes its data byte by byte.
std::string read_by_bytes(InputUnit& in) {
  // The loop relies on next_input_char returning kEndOfRecord at the record's end instead of a
  // byte value.
  in.begin_read();
  std::string data;
  for (int c = in.next_input_char(); c != kEndOfRecord; c = in.next_input_char()) {
    data.push_back(static_cast<char>(c));
  }
  // Ending the record moves to the next one; the input tests expect any bytes the loop never saw,
  // such as those after a CR, to be dropped here.
  in.end_input_record();
  return data;
}

// One input statement that takes its data five bytes at a time.
std::string read_in_pieces(InputUnit& in) {
  in.begin_read();
  std::string data;
  unsigned char piece[5];
  for (;;) {
    // A short count means the record ended. A record of exactly ten bytes takes three calls: five,
    // five and zero.
    std::size_t n = in.take_input_chars(piece, sizeof piece);
    data.append(reinterpret_cast<const char*>(piece), n);
    if (n < sizeof piece) break;
  }
  in.end_input_record();
  return data;
}

// Pairs a label for failure messages with a way of reading one record, so each input case runs
// through both access paths and must give the same records.
struct Reader {
  const char* name;
  std::string (*read)(InputUnit&);
};

constexpr Reader kReaders[] = {{"byte by byte", read_by_bytes}, {"in pieces", read_in_pieces}};

// Runs body with the given descriptors as the standard streams; gives the
// status the run ended with, or -1 when body returned.
int run_attached(int input_fd, int output_fd, int error_fd, const std::function<void(RecordUnits&)>& body) {
  // The units are shared between runs, so they are attached to the test's descriptors and started
  // before every body.
  RecordUnits& units = testing::shared_units();
  units.attach(input_fd, output_fd, error_fd);
  units.start();
  // The cases in this file expect -1 when body returns, 0 after stop_run and 1 after a failure.
  const int status = run_to_end(units, body);
  // Puts back the process's own descriptors 0, 1 and 2, because callers close the descriptors they
  // passed once this returns.
  units.attach(0, 1, 2);
  return status;
}

// Runs body with the given descriptor on standard input and memory files on
// standard output and standard error.
testing::RunResult run_with_input_fd(int input_fd, const std::function<void(RecordUnits&)>& body) {
  // Both memory files are read back and closed here; input_fd stays open and belongs to the
  // caller.
  int out = testing::memory_file("");
  int err = testing::memory_file("");
  testing::RunResult r;
  r.status = run_attached(input_fd, out, err, body);
  r.out = testing::read_back(out);
  r.err = testing::read_back(err);
  ::close(out);
  ::close(err);
  return r;
}

// A pipe whose writer hands the bytes over in pieces of a given size and lets
// the reader take each piece before the next one goes in, so the reads of
// the stream return those pieces and not 132-byte blocks.
class PipeFeeder {
 public:
  // If the pipe cannot be made, the test is marked failed and read_fd_ stays -1, with no thread
  // started.
  PipeFeeder(const std::string& bytes, std::size_t piece) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "pipe2: " << std::strerror(errno);
      return;
    }
    read_fd_ = fds[0];
    write_fd_ = fds[1];
    // The thread gets its own copy of bytes and piece, so the caller's string may go away at once.
    thread_ = std::thread([this, bytes, piece] { feed(bytes, piece); });
  }
  PipeFeeder(const PipeFeeder&) = delete;
  PipeFeeder& operator=(const PipeFeeder&) = delete;
  // Setting stop_ first ends both of the feeder's loops, so the join cannot wait on a reader that
  // has stopped reading; the write end is closed by feed itself.
  ~PipeFeeder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (read_fd_ >= 0) ::close(read_fd_);
  }
  int read_fd() const { return read_fd_; }

 private:
  // Writes one piece, then polls FIONREAD every 50 microseconds until the pipe is empty before
  // writing the next. With piece 133 and 400 bytes, the reader sees 133, 133, 133 and 1.
  void feed(const std::string& bytes, std::size_t piece) {
    std::size_t done = 0;
    while (done < bytes.size() && !stop_) {
      std::size_t n = std::min(piece, bytes.size() - done);
      ssize_t w = ::write(write_fd_, bytes.data() + done, n);
      // A failed or zero write ends feeding; the close below still runs, so the reader then sees
      // end of input.
      if (w <= 0) break;
      done += static_cast<std::size_t>(w);
      while (!stop_) {
        int waiting = 0;
        // An ioctl error counts the same as an empty pipe and moves on to the next piece.
        if (::ioctl(read_fd_, FIONREAD, &waiting) != 0 || waiting == 0) break;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }
    ::close(write_fd_);
  }

  int read_fd_ = -1;
  int write_fd_ = -1;
  // Atomic because the destructor sets it on the test thread while feed reads it on its own
  // thread.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// ---------------------------------------------------------------------------
// Output records.

struct OutputCase {
  const char* name;
  // Written in order within one run, each through write_output_record.
  std::vector<std::string> records;
  // All of standard output at the end of the run.
  std::string expected;
};

// The first byte of each record is carriage control, and a record's line end is held back until
// the next record decides it. A blank leaves a held line to be ended with CR LF, "0" adds one more
// line, "+" returns with a bare CR, "1" emits the form-feed sequence, and other bytes, TAB
// included, act as blank. An empty record ends any held line and holds a new empty one, so " A"
// then "" gives "A\r\n".
TEST(OutputRecords, CarriageControlAndPendingLine) {
  // 301 bytes, more than 132, to show a long record is not split.
  const std::string long_text = std::string(300, 'x') + "y";
  const OutputCase cases[] = {
      {"blank first: starts at the first byte", {" A"}, "A"},
      {"zero first, pending line off", {"0A"}, "\r\nA"},
      {"plus first, pending line off", {"+A"}, "\rA"},
      {"one first, pending line off", {"1A"}, "\r\n\f\r \rA"},
      {"other character first, pending line off", {"xA"}, "A"},
      {"TAB first, pending line off", {"\tA"}, "A"},
      {"empty record first", {""}, ""},
      {"control character alone", {" "}, ""},
      {"blank, pending line on", {" A", " B"}, "A\r\nB"},
      {"zero, pending line on", {" A", "0B"}, "A\r\n\r\nB"},
      {"plus, pending line on", {" A", "+B"}, "A\rB"},
      {"one, pending line on", {" A", "1B"}, "A\r\n\f\r \rB"},
      {"TAB as control character, pending line on", {" A", "\tB"}, "A\r\nB"},
      {"empty record, pending line on", {" A", ""}, "A\r\n"},
      {"two empty records, pending line on", {" A", "", ""}, "A\r\n\r\n"},
      {"empty record first, then a record", {"", " B"}, "\r\nB"},
      {"plus after plus", {"+A", "+B"}, "\rA\rB"},
      {"one after one", {"1A", "1B"}, "\r\n\f\r \rA\r\n\f\r \rB"},
      {"TAB, NUL and high bytes unchanged", {" a\tb\0\x80\xff"s}, "a\tb\0\x80\xff"s},
      {"line ends inside a record unchanged", {" a\r\nb\n"}, "a\r\nb\n"},
      {"record longer than 132 written whole", {" " + long_text}, long_text},
      {"long record, pending line on", {" A", "0" + long_text}, "A\r\n\r\n" + long_text},
  };
  for (const OutputCase& c : cases) {
    testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
      for (const std::string& record : c.records) write_output_record(u.output, record);
    });
    // -1: the body returned, with no stop and no failure, and nothing was added after the last
    // record.
    EXPECT_EQ(r.status, -1) << c.name;
    EXPECT_EQ(r.out, c.expected) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

// A record far larger than the pipe, on a non-blocking pipe drained slowly:
// partial writes and "try again" go on until every byte is out.
TEST(OutputRecords, LargeRecordThroughAFullNonBlockingPipe) {
  int fds[2];
  // Pipe size and the non-blocking flag are set on the write end, so the writer meets a full pipe
  // and sees partial writes and EAGAIN.
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  ::fcntl(fds[1], F_SETPIPE_SZ, 4096);
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  std::string received;
  // Sleeping 200 microseconds after each 1000-byte read keeps the pipe full for most of the write.
  std::thread drain([&] {
    char buf[1000];
    for (;;) {
      ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      received.append(buf, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::string text(100000, 'q');
  // Every 97th byte becomes a letter, so a chunk written twice, dropped or out of order changes
  // the text. For example, i = 97 gives 'a' + 19, that is 't'.
  for (std::size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
  int in = testing::memory_file("");
  int err = testing::memory_file("");
  int status = run_attached(in, fds[1], err, [&](RecordUnits& u) {
    write_output_record(u.output, " A");
    write_output_record(u.output, " " + text);
  });
  ::close(fds[1]);
  drain.join();
  ::close(fds[0]);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(received, "A\r\n" + text);
  EXPECT_EQ(testing::read_back(err), "");
  ::close(in);
  ::close(err);
}

// ---------------------------------------------------------------------------
// Ending the run.

struct EndingCase {
  const char* name;
  std::string input;
  // Returns the status the body hands back. The failure bodies have no return statement and depend
  // on fail_run ending the run.
  std::function<int(RecordUnits&)> body;
  int status;
  std::string out;
  std::string err;
};

// Stop and failure differ in where text goes. Stop writes the message on standard output after
// ending any held line, with CR LF CR LF after it when a record was written and a single CR LF
// when none was. A failure ends the held line on standard output and puts a single frame on
// standard error. Even after "+A", stop still ends the line with CR LF.
TEST(RunEnd, StopAndFailureFrames) {
  const EndingCase cases[] = {
      {"three records then stop", "",
       [](RecordUnits& u) {
         write_output_record(u.output, " A");
         write_output_record(u.output, "");
         write_output_record(u.output, " BC");
         return stop_run(u.output);
       },
       0, "A\r\n\r\nBC\r\n" + kStop + "\r\n\r\n", ""},
      {"stop with nothing written", "", [](RecordUnits& u) { return stop_run(u.output); }, 0, kStop + "\r\n", ""},
      {"stop after a read: no console, so the line is still pending", "x\n",
       [](RecordUnits& u) {
         write_output_record(u.output, " A");
         // The input is not a console, so reading does not end the held "A" line; stop_run ends
         // it.
         read_by_bytes(u.input);
         return stop_run(u.output);
       },
       0, "A\r\n" + kStop + "\r\n\r\n", ""},
      {"stop after a plus record", "",
       [](RecordUnits& u) {
         write_output_record(u.output, "+A");
         return stop_run(u.output);
       },
       0, "\rA\r\n" + kStop + "\r\n\r\n", ""},
      {"read failure frame, nothing written", "",
       [](RecordUnits&) -> int { fail_run(FailureCode::F6501, StatementKind::Read, "end of input in line 1"); }, 1, "",
       "\r\nrun-time error F6501: READ(CON)\r\n- end of input in line 1\r\n"},
      {"write failure frame ends the pending line", "",
       [](RecordUnits& u) -> int {
         write_output_record(u.output, " A");
         fail_run(FailureCode::F6422, StatementKind::Write, "full");
       },
       1, "A\r\n", "\r\nrun-time error F6422: WRITE(CON)\r\n- full\r\n"},
      {"math failure frame keeps the report", "",
       [](RecordUnits& u) -> int {
         write_output_record(u.output, " A");
         write_output_record(u.output, "0B");
         fail_run(FailureCode::M6104, StatementKind::Math, "floating-point error: overflow");
       },
       1, "A\r\n\r\nB\r\n", "\r\nrun-time error M6104: MATH\r\n- floating-point error: overflow\r\n"},
      {"failure after an empty record", "",
       [](RecordUnits& u) -> int {
         write_output_record(u.output, "");
         fail_run(FailureCode::F6500, StatementKind::Read, "m");
       },
       1, "\r\n", "\r\nrun-time error F6500: READ(CON)\r\n- m\r\n"},
  };
  for (const EndingCase& c : cases) {
    testing::RunResult r = testing::run_in_process(c.input, c.body);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

// Standard output refuses writes once a record is out: the failure that ends
// the run stands alone, although the pending line's end cannot be written.
TEST(RunEnd, FailingWritesAfterTheFailureAreNotReported) {
  // after_seal runs once standard output refuses writes; head is the start the frame must have.
  struct Case {
    const char* name;
    std::function<void(RecordUnits&)> after_seal;
    const char* head;
  };
  const Case cases[] = {
      {"record refused", [](RecordUnits& u) { write_output_record(u.output, " B"); },
       "\r\nrun-time error F6421: WRITE(CON)\r\n- "},
      {"end of input", [](RecordUnits& u) { read_by_bytes(u.input); }, "\r\nrun-time error F6501: READ(CON)\r\n- "},
      {"stop message refused", [](RecordUnits& u) { stop_run(u.output); }, "\r\nrun-time error F6421: WRITE(CON)\r\n- "},
  };
  for (const Case& c : cases) {
    int in = testing::memory_file("");
    // A memfd only takes seals when created with MFD_ALLOW_SEALING, so the usual memory file
    // cannot be used for standard output here.
    int out = ::memfd_create("wlm-sealed", MFD_ALLOW_SEALING);
    int err = testing::memory_file("");
    int status = run_attached(in, out, err, [&](RecordUnits& u) {
      write_output_record(u.output, " A");
      // After this seal every further write to standard output fails, including the held line's CR
      // LF.
      ASSERT_EQ(::fcntl(out, F_ADD_SEALS, F_SEAL_WRITE), 0);
      c.after_seal(u);
    });
    EXPECT_EQ(status, 1) << c.name;
    // Only the first record's text, with no line end, since the end of the held line could not be
    // written.
    EXPECT_EQ(testing::read_back(out), "A") << c.name;
    Frame f = parse_frame(testing::read_back(err));
    // ok being true shows the failed attempt to end the line added no second frame.
    EXPECT_TRUE(f.ok) << c.name;
    // Only the head is compared; the message text is left free.
    EXPECT_EQ(testing::read_back(err).substr(0, std::strlen(c.head)), c.head) << c.name;
    ::close(in);
    ::close(out);
    ::close(err);
  }
}

struct DivideCase {
  double a;
  double b;
  // An empty code selects the success branch below.
  const char* code;     // "" when the division succeeds
  const char* what;     // the message's last words after a failure
  float quotient;       // the result when it succeeds
};

// The quotient of two doubles is checked as a float. The expectations are: 0/0 is invalid (M6101),
// a finite number over zero is divide by zero (M6103), and a result past the float range is
// overflow (M6104). Denormal results and underflow to zero are not failures.
TEST(RunEnd, CheckedDivision) {
  const DivideCase cases[] = {
      {0.0, 0.0, "M6101", "invalid", 0.0f},
      {-0.0, 0.0, "M6101", "invalid", 0.0f},
      {1.0, 0.0, "M6103", "divide by zero", 0.0f},
      {-7.0, 0.0, "M6103", "divide by zero", 0.0f},
      {1e38, 1e-38, "M6104", "overflow", 0.0f},
      {-3e38, 0.5, "M6104", "overflow", 0.0f},
      {0x1.ffffffp127, 1.0, "M6104", "overflow", 0.0f},  // rounds up to infinity
      {0x1.fffffefp127, 1.0, "", "", FLT_MAX},            // rounds down to the largest float
      {7.0, 2.0, "", "", 3.5f},
      {-9.0, 4.0, "", "", -2.25f},
      {0.0, 5.0, "", "", 0.0f},
      {0x1p-140, 1.0, "", "", 0x1p-140f},  // a denormal result is no failure
      {1e-50, 1.0, "", "", 0.0f},          // nor is underflow to zero
  };
  for (const DivideCase& c : cases) {
    const std::string name = std::to_string(c.a) + " / " + std::to_string(c.b);
    // Starts at -1 so a quotient never assigned cannot pass as 0.
    float q = -1.0f;
    testing::RunResult r = testing::run_in_process("", [&](RecordUnits& u) {
      write_output_record(u.output, " R");
      q = checked_divide(c.a, c.b);
    });
    if (*c.code != '\0') {
      EXPECT_EQ(r.status, 1) << name;
      // A failure ends the held "R" line with CR LF before the frame.
      EXPECT_EQ(r.out, "R\r\n") << name;
      EXPECT_EQ(r.err, "\r\nrun-time error "s + c.code + ": MATH\r\n- floating-point error: " +
                           c.what + "\r\n")
          << name;
    } else {
      EXPECT_EQ(r.status, -1) << name;
      // A body that returns leaves "R" without a line end.
      EXPECT_EQ(r.out, "R") << name;
      EXPECT_EQ(q, c.quotient) << name;
    }
  }
}

// ---------------------------------------------------------------------------
// Input records.

struct InputCase {
  const char* name;
  std::string input;
  // Statements run; the last ones may hit the end of input.
  int statements;
  // The failing statement's result is never pushed, so this holds only completed records.
  std::vector<std::string> records;  // what the statements before the end got
  long long end_line;                // 0: no end; else F6501 naming this line
};

TEST(InputRecords, RecordsAndLineEnds) {
  const std::string long_line(300, 'x');
  const std::string huge_line(200000, 'h');
  const InputCase cases[] = {
      {"bytes after a CR are never delivered", "abc\rdef\nghi\n", 2, {"abc", "ghi"}, 0},
      {"LF-only lines", "ab\ncd\n", 2, {"ab", "cd"}, 0},
      {"CR LF lines", "ab\r\ncd\r\n", 2, {"ab", "cd"}, 0},
      {"mixed line ends", "ab\r\ncd\nef\r\n", 3, {"ab", "cd", "ef"}, 0},
      {"CR-only lines are one record", "ab\rcd\ref\r", 2, {"ab"}, 2},
      {"last line without LF is complete", "ab\ncd", 3, {"ab", "cd"}, 3},
      {"last line ends in CR alone", "ab\ncd\r", 3, {"ab", "cd"}, 3},
      {"empty input ends the first statement", "", 1, {}, 1},
      {"one empty line", "\n", 2, {""}, 2},
      {"empty records", "a\n\n\r\nb\n", 4, {"a", "", "", "b"}, 0},
      {"LF ends the input: no extra record", "ab\n", 2, {"ab"}, 2},
      {"TAB, NUL, Ctrl-Z and high bytes delivered", "a\tb\0\x1a\x80\xff\n"s, 1,
       {"a\tb\0\x1a\x80\xff"s}, 0},
      {"record longer than a block", long_line + "\ny\n", 2, {long_line, "y"}, 0},
      {"record longer than a read", huge_line + "\nz\n", 2, {huge_line, "z"}, 0},
      {"skipped bytes after a CR span blocks", "ab\r" + long_line + "\nz\n", 2, {"ab", "z"}, 0},
      {"input ends behind a CR", "ab\r", 2, {"ab"}, 2},
  };
  // Every case runs with both readers, so whole-record and piecewise access must agree byte for
  // byte.
  for (const Reader& reader : kReaders) {
    for (const InputCase& c : cases) {
      const std::string name = std::string(c.name) + ", " + reader.name;
      std::vector<std::string> got;
      testing::RunResult r = testing::run_in_process(c.input, [&](RecordUnits& u) {
        for (int i = 0; i < c.statements; ++i) got.push_back(reader.read(u.input));
      });
      EXPECT_EQ(got, c.records) << name;
      EXPECT_EQ(r.out, "") << name;
      // 0 means every statement completed, so nothing may reach standard error.
      if (c.end_line == 0) {
        EXPECT_EQ(r.status, -1) << name;
        EXPECT_EQ(r.err, "") << name;
        continue;
      }
      EXPECT_EQ(r.status, 1) << name;
      Frame f = parse_frame(r.err);
      EXPECT_TRUE(f.ok) << name << ": " << r.err;
      EXPECT_EQ(f.code, "F6501") << name;
      EXPECT_EQ(f.kind, ": READ(CON)") << name;
      // The message must name the line the failing statement was on, which is one past the last
      // complete record.
      EXPECT_TRUE(names_line(f.message, c.end_line)) << name << ": " << f.message;
    }
  }
}

// On "abc\rdef\ngh\n", the CR makes every later next_input_char of the statement return
// kEndOfRecord again. Only end_input_record moves on, skipping "def" and the LF. The record number
// counts the record being read: 1 before and during the first statement, 2 after it, 3 after the
// second.
TEST(InputRecords, EndOfRecordRepeatsUntilTheRecordIsEnded) {
  std::vector<int> first;
  std::vector<int> second;
  std::vector<long long> numbers;
  testing::RunResult r = testing::run_in_process("abc\rdef\ngh\n", [&](RecordUnits& u) {
    numbers.push_back(u.input.input_record_number());
    u.input.begin_read();
    for (int i = 0; i < 6; ++i) first.push_back(u.input.next_input_char());
    numbers.push_back(u.input.input_record_number());
    u.input.end_input_record();
    numbers.push_back(u.input.input_record_number());
    u.input.begin_read();
    for (int i = 0; i < 3; ++i) second.push_back(u.input.next_input_char());
    u.input.end_input_record();
    numbers.push_back(u.input.input_record_number());
  });
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(first, (std::vector<int>{'a', 'b', 'c', kEndOfRecord, kEndOfRecord, kEndOfRecord}));
  EXPECT_EQ(second, (std::vector<int>{'g', 'h', kEndOfRecord}));
  EXPECT_EQ(numbers, (std::vector<long long>{1, 1, 2, 3}));
}

// Whatever a format uses, each statement consumes its whole record, CR LF included, so the next
// statement always starts at "xyz". "(400A1)" gets the 11 bytes of the record and then 389 blanks.
// "(A1,A1)" ends after its single item, and "(5X)" with no items still consumes its record.
TEST(InputRecords, EveryStatementConsumesWholeRecords) {
  struct Case {
    const char* format;
    std::int32_t length;  // bytes per character item
    std::int32_t count;   // character items; 0 for a statement without items
    std::string kept;
  };
  const Case cases[] = {
      {"(A3)", 3, 1, "abc"},
      {"(3A1)", 1, 3, "abc"},
      {"(400A1)", 1, 400, "abcdefgh\tij" + std::string(389, ' ')},
      {"(A1,A1)", 1, 1, "a"},
      {"(5X)", 1, 0, ""},
  };
  for (const Case& c : cases) {
    // Filled with '?' so any byte the statement never stored shows up.
    std::string kept(static_cast<std::size_t>(c.length * c.count), '?');
    std::string next(3, '?');
    testing::RunResult r = testing::run_in_process("abcdefgh\tij\r\nxyz\n", [&](RecordUnits& u) {
      auto* dest = reinterpret_cast<unsigned char*>(kept.data());
      const InputItem items[] = {character_items(dest, c.length, c.count)};
      // A span of length 0 when count is 0 gives the statement no items at all.
      read_formatted(u.input, prepare_format(c.format), std::span<const InputItem>(items, c.count > 0 ? 1 : 0));
      const InputItem rest[] = {character_item(reinterpret_cast<unsigned char*>(next.data()), 3)};
      read_formatted(u.input, prepare_format("(A3)"), rest);
    });
    EXPECT_EQ(r.status, -1) << c.format << ": " << r.err;
    EXPECT_EQ(kept, c.kept) << c.format;
    EXPECT_EQ(next, "xyz") << c.format;
  }
}

// ---------------------------------------------------------------------------
// The Ctrl-Z block rule. The streams are lines of seven letters and an LF, so
// line j occupies bytes 8j-8 to 8j-1; the blocks are bytes 0-131, 132-263,
// 264-395 and so on.

struct CtrlZCase {
  // Each case builds a stream of whole lines, an optional tail and one Ctrl-Z. good_records is the
  // number of reads that succeed before the next read fails with F6501.
  const char* name;
  int lines;             // lines of eight bytes
  std::string tail;      // bytes after them
  int ctrl_z_at;         // offset given a Ctrl-Z, or -1
  int good_records;      // records read before the run ends with F6501
};

const CtrlZCase kCtrlZCases[] = {
    {"third-last byte of the first block", 50, "", 129, 0},
    {"third-last of the second block: the record crossing into it fails", 50, "", 261, 16},
    {"third-last of the third block: the record ending at the block end is read", 50, "", 393, 33},
    {"third-last of the last, shorter piece", 50, "", 397, 49},
    {"second-last of a block is ordinary", 50, "", 130, 50},
    {"fourth-last of a block is ordinary", 50, "", 128, 50},
    {"first byte of a block is ordinary", 50, "", 132, 50},
    {"second-last of the last piece is ordinary", 50, "", 398, 50},
    {"size a multiple of 132, Ctrl-Z in the last block", 33, "", 261, 16},
    {"size a multiple of 132, Ctrl-Z in the first block", 33, "", 129, 0},
    {"size a multiple of 132, no Ctrl-Z", 33, "", -1, 33},
    {"last piece of two bytes", 33, "\x1a\n", -1, 34},
    {"last piece of three bytes starting with Ctrl-Z", 33, "\x1a" "a\n", -1, 33},
    {"last piece without LF, Ctrl-Z third-last", 33, "\x1a" "ab", -1, 33},
    {"whole stream of three bytes", 0, "\x1a" "a\n", -1, 0},
    {"whole stream of two bytes", 0, "\x1a\n", -1, 1},
};

// Line j's letters start at 'a' + j, so neighbouring lines differ. None of the offsets in the
// table is of the form 8j - 1, so the Ctrl-Z never replaces an LF.
std::string ctrl_z_stream(const CtrlZCase& c) {
  std::string s;
  for (int j = 1; j <= c.lines; ++j) {
    for (int i = 0; i < 7; ++i) s.push_back(static_cast<char>('a' + (j + i) % 26));
    s.push_back('\n');
  }
  s += c.tail;
  if (c.ctrl_z_at >= 0) s[static_cast<std::size_t>(c.ctrl_z_at)] = '\x1a';
  return s;
}

// The records of a stream, as its lines without their LF.
std::vector<std::string> first_records(const std::string& stream, int count) {
  std::vector<std::string> records;
  std::size_t from = 0;
  while (static_cast<int>(records.size()) < count && from < stream.size()) {
    std::size_t lf = stream.find('\n', from);
    if (lf == std::string::npos) lf = stream.size();
    records.push_back(stream.substr(from, lf - from));
    from = lf + 1;
  }
  return records;
}

void check_ctrl_z_run(const CtrlZCase& c, const std::string& source,
                      const std::vector<std::string>& got, const testing::RunResult& r) {
  const std::string name = std::string(c.name) + ", " + source;
  // The expected records come from the stream itself, so a Ctrl-Z inside a good record must be
  // delivered unchanged.
  EXPECT_EQ(got, first_records(ctrl_z_stream(c), c.good_records)) << name;
  EXPECT_EQ(r.status, 1) << name;
  EXPECT_EQ(r.out, "") << name;
  Frame f = parse_frame(r.err);
  EXPECT_TRUE(f.ok) << name << ": " << r.err;
  EXPECT_EQ(f.code, "F6501") << name;
  EXPECT_EQ(f.kind, ": READ(CON)") << name;
  // The failing read is on line good_records + 1.
  EXPECT_TRUE(names_line(f.message, c.good_records + 1)) << name << ": " << f.message;
}

TEST(CtrlZBlocks, OnAFile) {
  for (const Reader& reader : kReaders) {
    for (const CtrlZCase& c : kCtrlZCases) {
      std::vector<std::string> got;
      testing::RunResult r = testing::run_in_process(ctrl_z_stream(c), [&](RecordUnits& u) {
        // One read more than the good records; that last read ends the run before its push, so got
        // holds only the good records.
        for (int i = 0; i <= c.good_records; ++i) got.push_back(reader.read(u.input));
      });
      check_ctrl_z_run(c, std::string("file, ") + reader.name, got, r);
    }
  }
}

TEST(CtrlZBlocks, OnAPipeWhateverPiecesItDelivers) {
  // Sizes below, just above and at twice 132, plus 1 and 1000, so results match the file only if
  // block positions count from the stream's first byte and not from where each read starts.
  const std::size_t pieces[] = {1, 50, 131, 133, 264, 1000};
  for (std::size_t piece : pieces) {
    for (const CtrlZCase& c : kCtrlZCases) {
      std::vector<std::string> got;
      PipeFeeder feeder(ctrl_z_stream(c), piece);
      testing::RunResult r = run_with_input_fd(feeder.read_fd(), [&](RecordUnits& u) {
        for (int i = 0; i <= c.good_records; ++i) got.push_back(read_by_bytes(u.input));
      });
      check_ctrl_z_run(c, "pipe pieces of " + std::to_string(piece), got, r);
    }
  }
}

// A record that runs into a Ctrl-Z block delivers its bytes of the earlier
// block first; the run ends when the statement needs the next byte.
TEST(CtrlZBlocks, RecordInProgressDeliversBytesBeforeTheBlock) {
  // The first record takes bytes 0 to 2, so the second starts at byte 3 and runs into the second
  // block.
  std::string stream = "ab\n" + std::string(300, 'z');
  stream[132 + 129] = '\x1a';  // third-last byte of the second block
  std::string first;
  int taken = 0;
  testing::RunResult r = testing::run_in_process(stream, [&](RecordUnits& u) {
    first = read_by_bytes(u.input);
    // No end_input_record follows, because the run ends inside next_input_char.
    u.input.begin_read();
    while (u.input.next_input_char() != kEndOfRecord) ++taken;
  });
  EXPECT_EQ(first, "ab");
  EXPECT_EQ(taken, 129);  // bytes 3 to 131
  EXPECT_EQ(r.status, 1);
  Frame f = parse_frame(r.err);
  EXPECT_EQ(f.code, "F6501");
  EXPECT_TRUE(names_line(f.message, 2)) << f.message;
}

// ---------------------------------------------------------------------------
// Units re-attached for a new run keep nothing of the run before: whatever
// state the first run left (a record half read, a line pending, a failure
// begun), the second reads its own input from record 1 and writes its own
// report from a fresh line.

TEST(ReattachedUnits, NothingOfTheRunBeforeRemains) {
  struct Case {
    const char* name;
    std::string input;
    std::function<void(RecordUnits&)> first_run;
  };
  // Each first run leaves a different state behind: a record half read with a line held, records
  // consumed, a failure frame written, or a record kept after a move to the left.
  const Case cases[] = {
      {"record half read, line pending", "abcdef\nsecond\n",
       [](RecordUnits& u) {
         write_output_record(u.output, " A");
         u.input.begin_read();
         u.input.next_input_char();
       }},
      {"whole records read", "one\ntwo\n",
       [](RecordUnits& u) {
         read_by_bytes(u.input);
         read_by_bytes(u.input);
       }},
      {"failure at the end of input", "",
       [](RecordUnits& u) {
         write_output_record(u.output, " A");
         read_by_bytes(u.input);
       }},
      {"record kept for a move to the left", "12345\n",
       [](RecordUnits& u) {
         std::int32_t v = 0;
         const InputItem items[] = {integer_item(v)};
         read_formatted(u.input, std::string_view("(I3,TL2,I1,TL1,5X)"), items);
       }},
  };
  for (const Case& c : cases) {
    // The first run's result is ignored; only what the shared units carry into the next run
    // matters.
    testing::run_in_process(c.input, c.first_run);
    std::int64_t record = 0;
    std::string first;
    const testing::RunResult r = testing::run_in_process("xyz\n", [&](RecordUnits& u) {
      // Taken before any statement, so it must already be back at 1.
      record = u.input.input_record_number();
      first = read_by_bytes(u.input);
      write_output_record(u.output, " B");
    });
    EXPECT_EQ(record, 1) << c.name;
    EXPECT_EQ(first, "xyz") << c.name;
    EXPECT_EQ(r.status, -1) << c.name;
    // "B" with no CR LF before it shows no held line came over from the first run.
    EXPECT_EQ(r.out, "B") << c.name;
    EXPECT_EQ(r.err, "") << c.name;
  }
}

}  // namespace
}  // namespace wlm
