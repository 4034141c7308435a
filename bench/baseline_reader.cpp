// The least work any reader of a deck must do per line, as a yardstick for
// the program's own speed: read standard input in 1 MiB blocks, find line
// ends, take the meaning number, find the entry after the TAB, look every
// byte of it up in the symbol table, and keep per-language counts. It
// prints one line per language: name, counted entries, symbols found.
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
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

enum class Stage { Parameters, Format, Meanings, Alphabet, Separator, Records, DataLine, Done };

struct Reader {
  Stage stage = Stage::Parameters;
  std::array<bool, 1000> selected{};
  std::array<std::uint8_t, 256> symbol{};  // 1 for a symbol of the alphabet
  std::string name;
  std::int64_t entries = 0;
  std::int64_t symbols = 0;
  bool language_open = false;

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
    if (language_open && entries > 0) {
      std::printf("%s\t%lld\t%lld\n", name.c_str(), static_cast<long long>(entries),
                  static_cast<long long>(symbols));
    }
    entries = 0;
    symbols = 0;
    language_open = false;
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
      case Stage::Parameters: stage = Stage::Format; return;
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
      case Stage::DataLine: stage = Stage::Records; return;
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

int main() {
  std::vector<char> buffer(2 * kBlockSize);
  std::size_t begin = 0;  // first byte of the line not yet handled
  std::size_t end = 0;    // bytes held
  Reader reader;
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
  return 0;
}
