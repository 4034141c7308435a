// The least work any reader of a deck must do per line, as a yardstick for
// the program's own speed: read standard input in 1 MiB blocks, find line
// ends, take the meaning number, find the entry after the TAB, look every
// byte of it up in the symbol table, and keep per-language counts. It
// prints one line per language that the date filter keeps and that has at
// least the minimum word count of counted entries (so it writes about as many
// lines as wlmeasure's report has): name, counted entries, symbols found.
//
//   baseline_reader [--write-per-line]
//
// By default the lines go through the C library's output buffer, so a few
// write calls carry them all. With --write-per-line each line is handed to
// the system in its own write(2) call as soon as it is complete, the rule
// wlmeasure's report follows; both modes write the same bytes.
//
// It trusts its input: the control block is taken as the benchmark decks
// write it (one meaning number per line, one symbol per line).
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "write_unbuffered.hpp"

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

enum class Stage { Parameters, Format, Meanings, Alphabet, Separator, Records, DataLine, Done };

struct Reader {
  bool write_per_line = false;
  bool write_failed = false;
  std::string out;  // the report line being built
  Stage stage = Stage::Parameters;
  std::array<bool, 1000> selected{};
  std::array<std::uint8_t, 256> symbol{};  // 1 for a symbol of the alphabet
  std::string name;
  std::int64_t entries = 0;
  std::int64_t symbols = 0;
  bool language_open = false;
  bool language_dated_out = false;  // its population lies in -date..-2
  std::int64_t minimum_words = 0;
  std::int64_t date_limit = 0;

  // The blank-padded, possibly signed whole number in columns from..from+width-1
  // (1-based); 0 when they are blank or past the line's end.
  static std::int64_t field_number(const char* line, std::size_t size, std::size_t from, std::size_t width) {
    std::int64_t n = 0;
    bool negative = false;
    for (std::size_t i = from - 1; i < size && i < from - 1 + width; ++i) {
      if (line[i] == '-') negative = true;
      if (line[i] >= '0' && line[i] <= '9') n = 10 * n + (line[i] - '0');
    }
    return negative ? -n : n;
  }

  static int leading_number(const char* line, std::size_t size) {
    int n = 0;
    for (std::size_t i = 0; i < size && i < 3; ++i) {
      const unsigned char c = static_cast<unsigned char>(line[i]);
      if (c < '0' || c > '9') break;
      n = 10 * n + (c - '0');
    }
    return n;
  }

  void finish_language() {
    if (language_open && !language_dated_out && entries > 0 && entries >= minimum_words) write_line();
    entries = 0;
    symbols = 0;
    language_open = false;
  }

  void write_line() {
    out.assign(name);
    out += '\t';
    out += std::to_string(entries);
    out += '\t';
    out += std::to_string(symbols);
    out += '\n';
    if (write_per_line) {
      if (!write_failed && !wlm::bench::write_unbuffered(out)) write_failed = true;
    } else {
      std::fwrite(out.data(), 1, out.size(), stdout);
    }
  }

  void word_line(int meaning, const char* line, std::size_t size) {
    if (!selected[static_cast<std::size_t>(meaning)]) return;
    const char* tab = static_cast<const char*>(std::memchr(line, '\t', size));
    if (tab == nullptr) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(tab + 1);
    const unsigned char* end = reinterpret_cast<const unsigned char*>(line + size);
    std::int64_t found = 0;
    for (; p < end; ++p) found += symbol[*p];
    if (found > 0) ++entries;
    symbols += found;
  }

  void line(const char* line, std::size_t size) {
    if (size > 0 && line[size - 1] == '\r') --size;
    switch (stage) {
      case Stage::Parameters:
        minimum_words = field_number(line, size, 7, 6);
        date_limit = field_number(line, size, 13, 6);
        stage = Stage::Format;
        return;
      case Stage::Format: stage = Stage::Meanings; return;
      case Stage::Meanings: {
        std::size_t i = 0;
        while (i < size && line[i] == ' ') ++i;
        const int n = leading_number(line + i, size - i);
        if (n == 0) {
          stage = Stage::Alphabet;
        } else {
          selected[static_cast<std::size_t>(n)] = true;
        }
        return;
      }
      case Stage::Alphabet:
        if (size == 0 || line[0] == ' ') {
          stage = Stage::Separator;
        } else {
          symbol[static_cast<unsigned char>(line[0])] = 1;
        }
        return;
      case Stage::Separator: stage = Stage::Records; return;
      case Stage::DataLine: {
        const std::int64_t population = field_number(line, size, 19, 12);
        language_dated_out = population <= -2 && population >= -date_limit;
        stage = Stage::Records;
        return;
      }
      case Stage::Done: return;
      case Stage::Records: break;
    }
    const int meaning = leading_number(line, size);
    if (meaning > 0) return word_line(meaning, line, size);
    finish_language();
    if (size == 0 || line[0] == ' ') {
      stage = Stage::Done;
      return;
    }
    const char* brace = static_cast<const char*>(std::memchr(line, '{', size));
    name.assign(line, brace ? static_cast<std::size_t>(brace - line) : size);
    language_open = true;
    stage = Stage::DataLine;
  }
};

}  // namespace

int main(int argc, char** argv) {
  Reader reader;
  if (argc == 2 && std::string_view(argv[1]) == "--write-per-line") {
    reader.write_per_line = true;
  } else if (argc != 1) {
    std::fputs("usage: baseline_reader [--write-per-line] < DECK\n", stderr);
    return 2;
  }
  std::vector<char> buffer(2 * kBlockSize);
  std::size_t begin = 0;  // first byte of the line not yet handled
  std::size_t end = 0;    // bytes held
  for (;;) {
    if (buffer.size() - end < kBlockSize) {
      std::memmove(buffer.data(), buffer.data() + begin, end - begin);
      end -= begin;
      begin = 0;
      if (buffer.size() - end < kBlockSize) buffer.resize(end + kBlockSize);  // a very long line
    }
    const ssize_t n = ::read(0, buffer.data() + end, kBlockSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::perror("baseline_reader: read");
      return 1;
    }
    if (n == 0) break;
    end += static_cast<std::size_t>(n);
    for (;;) {
      const char* from = buffer.data() + begin;
      const char* lf = static_cast<const char*>(std::memchr(from, '\n', end - begin));
      if (lf == nullptr) break;
      reader.line(from, static_cast<std::size_t>(lf - from));
      begin += static_cast<std::size_t>(lf - from) + 1;
    }
  }
  if (begin < end) reader.line(buffer.data() + begin, end - begin);
  reader.finish_language();
  if (reader.write_failed || std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("baseline_reader: write");
    return 1;
  }
  return 0;
}
