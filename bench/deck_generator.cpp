// Writes a deterministic, realistic deck to standard output:
//   deck_generator SEED BYTES [--loanwords on|off] [--min-words N]
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "deck_generation.hpp"
#include "write_unbuffered.hpp"

namespace {

// Prints the usage line and returns 2, the exit status for every bad or missing argument.
int usage() {
  std::fputs("usage: deck_generator SEED BYTES [--loanwords on|off] [--min-words N]\n", stderr);
  return 2;
}

template <typename T>
bool parse_number(std::string_view text, T& value) {
  // The end check rejects trailing text, so "10k" fails even though from_chars reads 10 from it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  wlm::bench::DeckOptions options;
  if (!parse_number(argv[1], options.seed) || !parse_number(argv[2], options.target_bytes)) return usage();
  for (int i = 3; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Options come in pairs, so an option at the end with no value is a usage error.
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
    // After the first failed write, ok stays false. Generation still runs to the end, but later
    // pieces are dropped.
    if (ok) ok = wlm::bench::write_unbuffered(piece);
  });
  if (!ok) {
    std::perror("deck_generator: write");
    return 1;
  }
  return 0;
}
