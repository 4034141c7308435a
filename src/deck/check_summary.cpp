// The end of --check: the lines the run never read, the findings and the
// summary on standard output, and the exit status.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "deck/check_mode.hpp"
#include "records/record_streams.hpp"
#include "records/stream_state.hpp"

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

bool is_blank_byte(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A name line begins with something other than a digit or a blank.
bool looks_like_name(unsigned char first) { return !is_blank_byte(first) && (first < '0' || first > '9'); }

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
bool write_all(std::string_view text) {
  const int fd = detail::stream_state().output_fd;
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
    detail::write_ignoring_errors(detail::stream_state().error_fd, message.data(), message.size());
    return false;
  }
  return true;
}

}  // namespace

void CheckMode::count_lines_never_read(const LineBuffer& end_line) {
  // At a terminal the rest is what is still to be typed.
  if (detail::stream_state().input_console) return;
  std::array<unsigned char, 4096> piece;
  std::int64_t lines = 0;
  std::int64_t with_text = 0;
  std::int64_t names = 0;
  bool line_open = false;
  bool text = false;
  for (;;) {
    const std::size_t size = unread_input(piece.data(), piece.size(), true);
    if (size == 0) break;
    if (!line_open) {
      ++lines;
      if (looks_like_name(piece[0])) ++names;
    }
    for (std::size_t i = 0; i < size && !text; ++i) text = !is_blank_byte(piece[i]);
    line_open = piece[size - 1] != '\n';
    if (!line_open) {
      if (text) ++with_text;
      text = false;
    }
  }
  if (line_open && text) ++with_text;
  counts_.lines_never_read = lines;
  if (with_text == 0) return;
  const std::string_view end_text(reinterpret_cast<const char*>(end_line.data()), kLineColumns);
  const auto width = static_cast<std::int64_t>(without_trailing_blanks(end_text).size());
  const std::string what = width == 0 ? "an empty line" : "the line " + shown_line(end_text) + ", whose column 1 is blank,";
  findings_.add(FindingKind::LinesNeverRead, record_line_, 1, std::max<std::int64_t>(1, width),
                what + " where a name line may stand; the run ends here and never reads the " + counted(lines, "line") +
                    " after it (" + counted(with_text, "line") + " with text, " + counted(names, "name line") +
                    " among them by the look of it)");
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
  const bool written = write_all(out);
  return run_status != 0 || findings_.any() || !written ? kFindingsStatus : 0;
}

}  // namespace wlm
