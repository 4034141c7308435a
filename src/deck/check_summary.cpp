// The end of --check: the lines the run never read, the findings and the
// summary on standard output, and the exit status.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <array>
#include <string>

#include "deck/check_mode.hpp"
#include "records/io/output_unit.hpp"

namespace wlm {
namespace {

constexpr int kFindingsStatus = 1;

// The expected layout of a data line, shown once when one looked moved.
constexpr std::string_view kDataLineRuler =
    "  the data line's columns:\n"
    "           1         2         3         4\n"
    "  123456789012345678901234567890123456789012\n"
    "  cc................pppppppppppp.........iii\n"
    "  cc class (a number or blanks), p population or date (a number, right-aligned),\n"
    "  iii ISO code; the run does not read the dotted columns\n";

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// A line after the run's end, judged by its look alone, byte by byte.
struct UnreadLine {
  std::size_t length = 0;
  std::array<unsigned char, 3> first{};  // columns 1-3
  bool tab_after_column_1 = false;
  bool text = false;

  void add(unsigned char c) {
    if (length < first.size()) first[length] = c;
    if (c == '\t' && length > 0) tab_after_column_1 = true;
    if (c != ' ' && c != '\t' && c != '\r') text = true;
    ++length;
  }
  unsigned char column(std::size_t i) const { return i < length && i < first.size() ? first[i] : ' '; }
  // Leading digits that make a meaning number above 0, and a TAB after the gloss.
  bool is_word_line() const {
    bool above_zero = false;
    for (std::size_t i = 0; i < first.size() && is_digit(column(i)); ++i) above_zero = above_zero || column(i) != '0';
    return above_zero && tab_after_column_1;
  }
  // Text that begins with neither a digit nor a blank.
  bool could_be_name_line() const { return text && !is_digit(column(0)) && column(0) != ' ' && column(0) != '\t'; }
  // A class field of blanks and digits, and more text.
  bool could_be_data_line() const {
    return text && (column(0) == ' ' || is_digit(column(0))) && (column(1) == ' ' || is_digit(column(1)));
  }
};

// "1 line", "3 lines".
std::string counted(std::int64_t count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

void add_count(std::string& out, std::string_view what, std::int64_t count) {
  out += "  ";
  out += what;
  out += ": " + std::to_string(count) + "\n";
}

// Writes all of the text to standard output. A reader that has gone is no
// failure; any other failed write is, told on standard error.
bool write_all(int fd, int error_fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n < 0 && errno == EPIPE) return true;
    const std::string message = std::string("wlmeasure --check: cannot write the findings: ") +
                                (n == 0 ? "no byte was taken" : std::strerror(errno)) + "\n";
    write_ignoring_errors(error_fd, message.data(), message.size());
    return false;
  }
  return true;
}

}  // namespace

void CheckMode::count_lines_never_read(const LineBuffer& end_line) {
  // At a terminal the rest is what is still to be typed.
  if (in_.is_console()) return;
  std::array<unsigned char, 4096> piece;
  std::int64_t lines = 0;
  std::int64_t word_lines = 0;
  std::int64_t languages = 0;  // a name line with a data line after it
  UnreadLine current;
  bool after_name = false;
  const auto line_done = [&] {
    ++lines;
    if (current.is_word_line()) ++word_lines;
    if (after_name && current.could_be_data_line()) ++languages;
    after_name = current.could_be_name_line();
    current = UnreadLine{};
  };
  for (;;) {
    const std::size_t size = in_.unread_input(piece.data(), piece.size(), true);
    if (size == 0) break;
    for (std::size_t i = 0; i < size; ++i) {
      if (piece[i] == '\n') {
        line_done();
      } else {
        current.add(piece[i]);
      }
    }
  }
  if (current.length > 0) line_done();
  counts_.lines_never_read = lines;
  if (word_lines == 0 && languages == 0) return;  // notes after the end line
  const std::string_view end_text(reinterpret_cast<const char*>(end_line.data()), kLineColumns);
  const auto width = static_cast<std::int64_t>(without_trailing_blanks(end_text).size());
  const std::string what = width == 0 ? "an empty line" : "the line " + shown_line(end_text) + ", whose column 1 is blank,";
  findings_.add(FindingKind::LinesNeverRead, record_line_, 1, std::max<std::int64_t>(1, width),
                what + " where a name line may stand; the run ends here and never reads the " + counted(lines, "line") +
                    " after it, among them " + counted(languages, "name line") + " with a data line after it and " +
                    counted(word_lines, "word line"));
}

int CheckMode::finish(int run_status) {
  std::string out;
  findings_.write_lines(out);
  out += "summary:\n";
  out += run_status == 0 ? "  the run ends normally at line " + std::to_string(record_line_) + "\n"
                         : "  the run fails (see the diagnostic on standard error)\n";
  const CheckCounts& c = counts_;
  add_count(out, "languages read", c.languages_read);
  add_count(out, "languages reported", c.languages_reported);
  add_count(out, "languages skipped by the date filter", c.languages_skipped);
  add_count(out, "languages under the minimum word count", c.languages_under_minimum);
  add_count(out, "languages without an ISO code", c.languages_without_code);
  add_count(out, "word lines counted", c.word_lines_counted);
  add_count(out, "word lines not selected", c.word_lines_not_selected);
  add_count(out, "word lines missing", c.word_lines_missing);
  add_count(out, "lines never read after the run's end", c.lines_never_read);
  out += "  characters that are no symbol, in counted entries:";
  bool any = false;
  for (std::size_t b = 0; b < c.no_symbol_bytes.size(); ++b) {
    if (c.no_symbol_bytes[b] == 0) continue;
    out += any ? ", " : " ";
    out += shown_byte(static_cast<unsigned char>(b));
    out += " ";
    out += std::to_string(c.no_symbol_bytes[b]);
    any = true;
  }
  out += any ? "\n" : " none\n";
  if (c.percent_entries > 0) {
    out += "  entries holding \"%\" while the loanword switch is off: " + std::to_string(c.percent_entries) +
           " (the run counts them as ordinary words)\n";
  }
  if (const std::string beyond = findings_.not_written(); !beyond.empty()) {
    out += "  findings not written, beyond " + std::to_string(kFindingsWrittenPerKind) + " of a kind:\n" + beyond;
  }
  if (findings_.count(FindingKind::DataLineMoved) > 0) out += kDataLineRuler;
  const bool written = write_all(output_fd_, error_fd_, out);
  return run_status != 0 || findings_.any() || !written ? kFindingsStatus : 0;
}

}  // namespace wlm
