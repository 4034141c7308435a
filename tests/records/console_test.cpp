// The program at a terminal: standard input (and mostly standard output) on
// a pseudo-terminal in canonical mode, lines typed through its master side.
// At a console the extra line ends of an input statement and the limits of
// a typed line apply.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/program_run.hpp"

namespace {

using namespace std::string_literals;

const std::string kStop = "Stop - Program terminated.";
const std::string kTitles =
    "ISO\tLANGUAGE" + std::string(32, ' ') + "\t    MWL\t     SR\t     NW";

std::string header_line(const char* minimum) {
  return "1 SYNONYMS,   "s + minimum + " WORDS, DATE > 1700";
}

// The report header as the four records put it on a terminal: the line of
// the last empty record is still open.
std::string header(const char* minimum) {
  return header_line(minimum) + "\r\n\r\n" + kTitles + "\r\n";
}

using wlm::testing::high_fd;

using wlm::testing::ProgramRun;

// Types `typed` at a fresh terminal and runs the program on it. Standard
// error is a pipe; standard output is the terminal or, when output_on_terminal
// is false, another pipe.
ProgramRun run_at_console(const std::string& typed, bool output_on_terminal) {
  ProgramRun run;
  int master = high_fd(::posix_openpt(O_RDWR | O_NOCTTY));
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ADD_FAILURE() << "cannot create a pseudo-terminal: " << std::strerror(errno);
    return run;
  }
  const char* name = ::ptsname(master);
  int slave = name ? high_fd(::open(name, O_RDWR | O_NOCTTY)) : -1;
  termios mode{};
  if (slave < 0 || ::tcgetattr(slave, &mode) != 0) {
    ADD_FAILURE() << "cannot open the terminal: " << std::strerror(errno);
    ::close(master);
    return run;
  }
  mode.c_lflag |= ICANON;
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  EXPECT_EQ(::tcsetattr(slave, TCSANOW, &mode), 0);

  wlm::testing::ProgramSetup setup;
  setup.input_fd = slave;
  setup.output_fd = output_on_terminal ? slave : wlm::testing::kCollect;
  setup.terminal = master;
  setup.typed = typed;
  setup.close_after_start = {slave};
  setup.limit = std::chrono::seconds(5);
  run = wlm::testing::run_program(setup);
  ::close(master);
  return run;
}

// The deck with one language whose report is worked out by hand below.
std::vector<std::string> worked_deck() {
  return {
      "     3     2  1700     0",                      // line 1
      "(I3)",                                         // 2
      "  1", "  2", "  0",                            // 3-5
      "p", "a", "t", "i", "k", "",                    // 6-11: the alphabet
      "separator",                                    // 12
      "Tikapa{ any text",                             // 13
      " 1                        1000         kit",   // 14
      "1 hand\tpa\"ta",                               // 15
      "2 eye\tkit, tik",                              // 16
      "3 ear\ttaki",                                  // 17
      "",                                             // 18: ends the run
  };
}

const std::string kTikapaLine =
    "kit\tTikapa" + std::string(36, ' ') + "\t  3.500\t      6\t      2";

std::vector<std::string> with_line(std::vector<std::string> deck, std::size_t line,
                                   const std::string& text) {
  deck[line - 1] = text;
  return deck;
}

std::string typed_lines(const std::vector<std::string>& deck) {
  std::string typed;
  for (const std::string& line : deck) typed += line + "\n";
  return typed;
}

std::vector<std::string> two_languages() {
  return {
      "     3     1  1700     0", "(I3)", "  1", "  2", "  0",
      "p", "a", "t", "i", "k", "", "separator",
      "Tikapa{",
      " 1                        1000         kit",
      "1 hand\tpa\"ta",
      "Kapi",
      " 1                        1000         kap",
      "2 eye\tkapi",
      "",
  };
}

struct ConsoleCase {
  const char* name;
  std::string typed;
  bool output_on_terminal;
  std::string output;     // on the terminal, or on standard output's pipe
  int status;
  const char* code;       // "" after a normal end
  long long line;         // the input line the diagnostic names
};

TEST(Console, TypedDecks) {
  const std::vector<std::string> deck = worked_deck();
  const std::string no_report = typed_lines(with_line(deck, 1, "     3     3  1700     0"));
  const ConsoleCase cases[] = {
      // The first input statement after the header ends its open line; the
      // language line follows the last input statement, so the stop message
      // gets a line end in front and one more behind.
      {"last language reported", typed_lines(deck), true,
       header("2") + "\r\n" + kTikapaLine + "\r\n" + kStop + "\r\n\r\n", 0, "", 0},
      // No record after the last input statement: no line is open when the
      // run stops.
      {"last language not reported", no_report, true, header("3") + "\r\n" + kStop + "\r\n", 0,
       "", 0},
      {"last language not reported, output to a pipe", no_report, false,
       header("3") + "\r\n" + kStop + "\r\n\r\n", 0, "", 0},
      {"two languages reported", typed_lines(two_languages()), true,
       header("1") + "\r\n" + "kit\tTikapa" + std::string(36, ' ') + "\t  4.000\t      4\t      1" +
           "\r\nkap\tKapi" + std::string(38, ' ') + "\t  4.000\t      4\t      1\r\n" + kStop +
           "\r\n\r\n",
       0, "", 0},
      {"typed line of 130 characters", typed_lines(with_line(deck, 12, std::string(130, 's'))),
       true, header("2") + "\r\n" + kTikapaLine + "\r\n" + kStop + "\r\n\r\n", 0, "", 0},
      {"typed line of 131 characters", typed_lines(with_line(deck, 12, std::string(131, 's'))),
       true, header("2") + "\r\n", 1, "F6407", 12},
      {"typed line of 131 characters, output to a pipe",
       typed_lines(with_line(deck, 12, std::string(131, 's'))), false, header("2") + "\r\n", 1,
       "F6407", 12},
      {"typed line of 130 characters, the last a Ctrl-Z",
       typed_lines(with_line(deck, 12, std::string(129, 's') + "\x1a")), true, header("2") + "\r\n",
       1, "F6501", 12},
      {"typed line of 131 characters, the last a Ctrl-Z",
       typed_lines(with_line(deck, 12, std::string(130, 's') + "\x1a")), true, header("2") + "\r\n",
       1, "F6407", 12},
      // The statement that meets the Ctrl-Z has already ended the open
      // header line, but the line stays pending: the run's end adds one more.
      {"alphabet line ending with Ctrl-Z", typed_lines(with_line(deck, 6, "p\x1a")), true,
       header("2") + "\r\n\r\n", 1, "F6501", 6},
      {"alphabet line ending with Ctrl-Z, output to a pipe",
       typed_lines(with_line(deck, 6, "p\x1a")), false, header("2") + "\r\n", 1, "F6501", 6},
      {"separator ending with Ctrl-Z", typed_lines(with_line(deck, 12, "separator\x1a")), true,
       header("2") + "\r\n", 1, "F6501", 12},
      // End of file typed inside a line hands the line over in two reads;
      // it is still one typed line, and it ends with Ctrl-Z.
      {"line ending with Ctrl-Z handed over in two reads",
       typed_lines(with_line(deck, 12, "separator\x1a\x04")), true, header("2") + "\r\n", 1,
       "F6501", 12},
      {"Ctrl-Z alone", typed_lines(with_line(deck, 12, "\x1a")), true, header("2") + "\r\n", 1,
       "F6501", 12},
      {"Ctrl-Z inside a line is an ordinary byte",
       typed_lines(with_line(deck, 12, "sepa\x1arator")), true,
       header("2") + "\r\n" + kTikapaLine + "\r\n" + kStop + "\r\n\r\n", 0, "", 0},
      {"end of input typed before the last line",
       typed_lines(std::vector<std::string>(deck.begin(), deck.end() - 1)) + "\x04", true,
       header("2") + "\r\n", 1, "F6501", 18},
  };
  for (const ConsoleCase& c : cases) {
    const ProgramRun r = run_at_console(c.typed, c.output_on_terminal);
    ASSERT_FALSE(r.timed_out) << c.name;
    EXPECT_TRUE(r.exited) << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(c.output_on_terminal ? r.screen : r.out, c.output) << c.name;
    if (!c.output_on_terminal) {
      EXPECT_EQ(r.screen, "") << c.name;
    }
    if (*c.code == '\0') {
      EXPECT_EQ(r.err, "") << c.name;
      continue;
    }
    const std::string head = "\r\nrun-time error "s + c.code + ": READ(CON)\r\n- ";
    ASSERT_GT(r.err.size(), head.size() + 2) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.substr(0, head.size()), head) << c.name;
    EXPECT_EQ(r.err.substr(r.err.size() - 2), "\r\n") << c.name;
    const std::string message = r.err.substr(head.size(), r.err.size() - head.size() - 2);
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << c.name;
    const std::string word = "line " + std::to_string(c.line);
    std::size_t at = message.find(word);
    EXPECT_TRUE(at != std::string::npos &&
                (at + word.size() == message.size() || !std::isdigit(static_cast<unsigned char>(
                                                            message[at + word.size()]))))
        << c.name << ": " << message;
  }
}

}  // namespace
