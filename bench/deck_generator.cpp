// Writes a deterministic, realistic deck to standard output:
//   deck_generator SEED BYTES [--loanwords on|off] [--min-words N]
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "deck_generation.hpp"

namespace {

int usage() {
  std::fputs("usage: deck_generator SEED BYTES [--loanwords on|off] [--min-words N]\n", stderr);
  return 2;
}

template <typename T>
bool parse_number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(1, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  wlm::bench::DeckOptions options;
  if (!parse_number(argv[1], options.seed) || !parse_number(argv[2], options.target_bytes)) return usage();
  for (int i = 3; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string_view value = argv[++i];
    if (arg == "--loanwords" && (value == "on" || value == "off")) {
      options.loanwords = value == "on";
    } else if (arg == "--min-words" && parse_number(value, options.minimum_words)) {
    } else {
      return usage();
    }
  }
  bool ok = true;
  wlm::bench::generate_deck(options, [&ok](std::string_view piece) {
    if (ok) ok = write_all(piece);
  });
  if (!ok) {
    std::perror("deck_generator: write");
    return 1;
  }
  return 0;
}
