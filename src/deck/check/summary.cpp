// The end of --check: the lines the run never read, the findings and the
// summary on standard output, and the exit status.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <string>

#include "deck/check/mode.hpp"
#include "deck/deck_lines.hpp"
#include "words/entry_notation.hpp"

namespace wlm {
namespace {

// The exit status when the run failed or any finding was made; 0 otherwise.
constexpr int kFindingsStatus = 1;

// A line after the run's end, judged by its look alone, byte by byte.
struct UnreadLine {
  std::size_t length = 0;
  // Only the first three bytes are kept, blank-filled, which is enough for a meaning number and
  // the class field.
  std::array<unsigned char, kMeaningNumberDigits> first{' ', ' ', ' '};  // columns 1-3
  bool tab_after_column_1 = false;
  bool text = false;

  void add(unsigned char c) {
    if (length < first.size()) first[length] = c;
    // Set by a kGlossEnd in any column but the first.
    if (c == kGlossEnd && length > 0) tab_after_column_1 = true;
    // A line of only blanks, TABs and CRs has no text, so it cannot look like a name or data line.
    if (c != ' ' && c != '\t' && c != '\r') text = true;
    ++length;
  }
  // A meaning number above 0, and a TAB after the gloss.
  bool is_word_line() const { return read_meaning_number(first.data()).value > 0 && tab_after_column_1; }
  // Text that begins with neither a digit nor a blank.
  bool could_be_name_line() const {
    return text && !is_decimal_digit(first[0]) && first[0] != ' ' && first[0] != '\t';
  }
  // A class field of blanks and digits, and more text.
  bool could_be_data_line() const {
    // Every column of the class field must be a blank or a digit; a line with only blanks there
    // still passes if it has text later.
    for (int c = kClassField.first; c <= kClassField.last; ++c) {
      const unsigned char b = first[static_cast<std::size_t>(c - 1)];
      if (b != ' ' && !is_decimal_digit(b)) return false;
    }
    return text;
  }
};
static_assert(kClassField.last <= kMeaningNumberDigits, "the class field lies within the columns kept");

// "1 line", "3 lines".
std::string counted(std::int64_t count, std::string_view thing) {
  // Adds "s" for every count but 1, zero included: "0 lines".
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// One line of the summary, made without allocating: after a failure memory
// may be what ran out. The longest line (every byte no symbol) fits.
class SummaryLine {
 public:
  static constexpr std::size_t kRoom = 8192;

  SummaryLine& operator<<(std::string_view text) {
    // Text beyond kRoom is cut off without notice; the static_assert below keeps the longest
    // summary line within the room.
    const std::size_t n = std::min(text.size(), kRoom - size_);
    std::copy_n(text.data(), n, bytes_.data() + size_);
    size_ += n;
    return *this;
  }
  SummaryLine& operator<<(std::int64_t value) {
    // 24 bytes hold any int64, 19 digits and a sign, so the result code can be dropped.
    std::array<char, 24> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ec;
    return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
  }
  std::string_view text() const { return {bytes_.data(), size_}; }

 private:
  // Left uninitialised; only the first size_ bytes are ever read.
  std::array<char, kRoom> bytes_;
  std::size_t size_ = 0;
};
// The worst case of the bytes line: a 64-byte prefix and, for each of the 256 byte values, a
// separator, the shown byte, a blank and a count of up to 20 digits.
static_assert(64 + 256 * (2 + kShownByteBytes + 2 + 1 + 20) < SummaryLine::kRoom);

// The data line's columns as a ruler: tens, units, and what each column holds.
constexpr int kRulerColumns = kIsoCodeField.last;
// which 0 gives the tens row, 1 the units row, and any other value the field letters; column 20,
// for example, gives '2', then '0', then the letter of its field.
constexpr std::array<char, kRulerColumns> ruler_line(int which) {
  std::array<char, kRulerColumns> line{};
  for (int c = 1; c <= kRulerColumns; ++c) {
    char& at = line[static_cast<std::size_t>(c - 1)];
    if (which == 0) {
      at = c % 10 == 0 ? static_cast<char>('0' + c / 10) : ' ';
    } else if (which == 1) {
      at = static_cast<char>('0' + c % 10);
    } else {
      const auto in = [c](Columns f) { return c >= f.first && c <= f.last; };
      at = in(kClassField) ? 'c' : in(kPopulationField) ? 'p' : in(kIsoCodeField) ? 'i' : '.';
    }
  }
  return line;
}
constexpr std::array<std::array<char, kRulerColumns>, 3> kRuler = {ruler_line(0), ruler_line(1), ruler_line(2)};
constexpr std::string_view kRulerLegend =
    "  cc class (a number or blanks), p population or date (a number, right-aligned),\n"
    "  iii ISO code; the run does not read the dotted columns\n";

}  // namespace

// Reads what follows the run's end line and sorts it line by line, then reports the end line as a
// finding when word lines or name lines with a data line after them lie beyond it.
void CheckMode::count_lines_never_read(const LineBuffer& end_line) {
  // A regular file is read to its end; from a pipe or a terminal no more
  // than a fixed amount, for no longer than a fixed time.
  const bool bounded = !in_.reads_regular_file();
  // Taken once, so the time limit covers the whole look and not each read.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kUnreadLookMilliseconds);
  std::array<unsigned char, 4096> piece;
  std::int64_t looked = 0;
  std::int64_t lines = 0;
  std::int64_t word_lines = 0;
  std::int64_t languages = 0;  // a name line with a data line after it
  UnreadLine current;
  bool after_name = false;
  // A data-like line counts a language only right after a name-like line; any other line breaks
  // the pair.
  const auto line_done = [&] {
    ++lines;
    if (current.is_word_line()) ++word_lines;
    if (after_name && current.could_be_data_line()) ++languages;
    after_name = current.could_be_name_line();
    current = UnreadLine{};
  };
  LookAfterEnd look = LookAfterEnd::ToTheEnd;
  for (;;) {
    std::size_t want = piece.size();
    // An unbounded look passes -1, with no time limit set here.
    int wait = -1;
    if (bounded) {
      if (looked >= kUnreadLookBytes) {
        look = LookAfterEnd::ByteLimit;
        break;
      }
      // Clamps the read so that looked never passes kUnreadLookBytes: with 100 bytes left, at most
      // 100 are asked for.
      want = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(want), kUnreadLookBytes - looked));
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // After the deadline the wait is 0 rather than negative.
      wait = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    const InputUnit::UnreadPiece got = in_.take_unread_input(piece.data(), want, wait);
    // Zero bytes mean the input ended or, when waited_out is set, nothing came in time.
    if (got.size == 0) {
      if (got.waited_out) look = LookAfterEnd::WaitLimit;
      break;
    }
    looked += static_cast<std::int64_t>(got.size);
    for (std::size_t i = 0; i < got.size; ++i) {
      // Only LF ends a line; a CR stays in the line but does not count as text.
      if (piece[i] == '\n') {
        line_done();
      } else {
        current.add(piece[i]);
      }
    }
  }
  // A last line with no LF still counts.
  if (current.length > 0) line_done();
  counts_.lines_never_read = lines;
  counts_.look_after_end = look;
  // Lines after the end that look like neither word lines nor languages are only counted in the
  // summary, with no finding.
  if (word_lines == 0 && languages == 0) return;  // notes after the end line
  const std::string_view end_text(reinterpret_cast<const char*>(end_line.data()), kLineColumns);
  const auto width = static_cast<std::int64_t>(without_trailing_blanks(end_text).size());
  // Width 0 means the end line is all blanks and is called an empty line.
  const std::string what = width == 0 ? "an empty line" : "the line " + shown_line(end_text) + ", whose column 1 is blank,";
  // After a byte or time limit the counts are lower bounds.
  const std::string_view how_many = look == LookAfterEnd::ToTheEnd ? "the " : "at least ";
  // Marks columns 1 to the last non-blank one, and at least column 1.
  findings_.add(FindingKind::LinesNeverRead, record_line_, 1, std::max<std::int64_t>(1, width),
                what + " where a name line may stand; the run ends here and never reads " + std::string(how_many) +
                    counted(lines, "line") + " after it, among them " + counted(languages, "name line") + " with a data line after it and " +
                    counted(word_lines, "word line"));
}

int CheckMode::finish(RunEnd end) {
  // Findings come before the summary so that the summary closes the output.
  for (const std::string& line : findings_.lines()) out_.write_plain_line(line);
  write_summary(end);
  // A normal run with no findings returns 0.
  return end == RunEnd::Failed || findings_.any() ? kFindingsStatus : 0;
}

// Each line of the summary is one write, so that a failing write leaves
// whole lines; none allocates.
void CheckMode::write_summary(RunEnd end) {
  const auto write = [this](const SummaryLine& line) { out_.write_plain_line(line.text()); };
  const auto count = [&](std::string_view what, std::int64_t n) {
    SummaryLine line;
    write(line << "  " << what << ": " << n << "\n");
  };
  out_.write_plain_line("summary:\n");
  {
    SummaryLine line;
    if (end == RunEnd::Normal) {
      line << "  the run ends normally at line " << record_line_ << "\n";
    } else {
      line << "  the run fails (see the diagnostic on standard error)\n";
    }
    write(line);
  }
  const CheckCounts& c = counts_;
  count("languages read", c.languages_read);
  count("languages reported", c.languages_reported);
  count("languages skipped by the date filter", c.languages_skipped);
  count("languages under the minimum word count", c.languages_under_minimum);
  count("languages without an ISO code", c.languages_without_code);
  count("word lines counted", c.word_lines_counted);
  count("word lines not selected", c.word_lines_not_selected);
  count("word lines missing", c.word_lines_missing);
  {
    SummaryLine line;
    line << "  lines never read after the run's end: ";
    // NotLooked prints the plain count, just as ToTheEnd does.
    switch (c.look_after_end) {
      case LookAfterEnd::NotLooked:
      case LookAfterEnd::ToTheEnd: line << c.lines_never_read; break;
      case LookAfterEnd::ByteLimit:
        line << "at least " << c.lines_never_read << " (stopped looking after " << kUnreadLookBytes << " bytes)";
        break;
      case LookAfterEnd::WaitLimit:
        line << "at least " << c.lines_never_read << " (stopped looking after " << std::int64_t{kUnreadLookMilliseconds}
             << " milliseconds)";
        break;
    }
    write(line << "\n");
  }
  {
    SummaryLine line;
    line << "  characters that are no symbol, in counted entries:";
    bool any = false;
    // Bytes are listed in ascending byte order.
    for (std::size_t b = 0; b < c.no_symbol_bytes.size(); ++b) {
      if (c.no_symbol_bytes[b] == 0) continue;
      line << (any ? ", " : " ") << shown_byte(static_cast<unsigned char>(b)).text() << " " << c.no_symbol_bytes[b];
      any = true;
    }
    write(line << (any ? "\n" : " none\n"));
  }
  // The line is left out when no such entry was found.
  if (c.percent_entries > 0) {
    SummaryLine line;
    write(line << "  entries holding \"%\" while the loanword switch is off: " << c.percent_entries
               << " (the run counts them as ordinary words)\n");
  }
  bool beyond = false;
  for (std::size_t k = 0; k < kFindingKinds; ++k) {
    const auto kind = static_cast<FindingKind>(k);
    // Only the findings of a kind past kFindingsWrittenPerKind are listed here: 12 of a kind with
    // 10 written gives 2.
    const std::int64_t more = findings_.count(kind) - static_cast<std::int64_t>(kFindingsWrittenPerKind);
    if (more <= 0) continue;
    // The heading is written once, before the first kind that has findings left over.
    if (!beyond) {
      SummaryLine line;
      write(line << "  findings not written, beyond " << std::int64_t{kFindingsWrittenPerKind} << " of a kind:\n");
      beyond = true;
    }
    SummaryLine line;
    write(line << "    " << finding_kind_name(kind) << ": " << more << "\n");
  }
  // The column ruler is shown only when some data line was found out of its columns.
  if (findings_.count(FindingKind::DataLineMoved) > 0) {
    out_.write_plain_line("  the data line's columns:\n");
    for (const std::array<char, kRulerColumns>& ruler : kRuler) {
      SummaryLine line;
      const std::string_view text(ruler.data(), ruler.size());
      // Trailing blanks are cut, so the tens row ends at its last digit.
      write(line << "  " << text.substr(0, text.find_last_not_of(' ') + 1) << "\n");
    }
    // The legend is split at its first newline so that each write holds one line.
    out_.write_plain_line(kRulerLegend.substr(0, kRulerLegend.find('\n') + 1));
    out_.write_plain_line(kRulerLegend.substr(kRulerLegend.find('\n') + 1));
  }
}

}  // namespace wlm
