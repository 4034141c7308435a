// Deterministic, realistic input decks for benchmarks and tests.
//
// A deck made here has the layout a linguist's deck has: the parameter line,
// the meaning-list format "(I3)", the meaning list, an alphabet of 40 symbols
// (one per line, in column 1) ended by a blank line, a separator line, then
// language records and a last line with a blank in column 1.
//
// Each language has a name line ("Name{any text"), a data line (class in
// columns 1-2, coordinates in 3-18, population right-aligned in 19-30, a
// catalogue code in 31-39, ISO code in 40-42) and one word line per meaning
// 1..100 (a few absent, as in real lists). About one language in ten has a
// population in the range the date filter skips. Word entries use modifiers
// (" and *), joins (~ and $) drawn from fixed pools so that the number of
// distinct composite sequences stays below two thousand, synonyms after ", ",
// missing entries XXX and loanword marks %. Four meanings of the hundred are
// left out of the meaning list, so their word lines are ignored.
//
// The same seed and options always give the same bytes, on every platform:
// the generator uses its own random numbers, no library distribution.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::bench {

struct DeckOptions {
  std::uint64_t seed = 1;
  std::uint64_t target_bytes = 1 << 20;  // the deck stops after the first language that reaches it
  bool loanwords = true;                 // the loanword switch of the parameter line
  std::int32_t minimum_words = 30;       // the minimum word count of the parameter line
};

namespace detail {

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // Uniform in 0..n-1 (n > 0); the tiny bias of the modulo does not matter here.
  std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(next() % n); }

  // True with a probability of per_mille / 1000.
  bool chance(std::uint32_t per_mille) { return below(1000) < per_mille; }

  // Skewed towards small indices: a few pool entries are common, most are rare.
  std::uint32_t skewed_below(std::uint32_t n) {
    const std::uint64_t a = below(n);
    const std::uint64_t b = below(n);
    return static_cast<std::uint32_t>(a < b ? a : b);
  }

 private:
  std::uint64_t state_;
};

// 40 one-character symbols: consonants, then vowels. None of them is a
// character that the entry notation treats specially.
inline constexpr std::string_view kConsonants = "pbtdkgqGmnNszSZxhlrwyjcCTLfv8457!";
inline constexpr std::string_view kVowels = "aeiouE3";

inline constexpr std::array<std::string_view, 100> kGlosses = {
    "I",      "you",   "we",     "this",     "that",   "who",    "what",   "not",    "all",    "many",
    "one",    "two",   "big",    "long",     "small",  "woman",  "man",    "person", "fish",   "bird",
    "dog",    "louse", "tree",   "seed",     "leaf",   "root",   "bark",   "skin",   "flesh",  "blood",
    "bone",   "grease", "egg",   "horn",     "tail",   "feather", "hair",  "head",   "ear",    "eye",
    "nose",   "mouth", "tooth",  "tongue",   "claw",   "foot",   "knee",   "hand",   "belly",  "neck",
    "breast", "heart", "liver",  "drink",    "eat",    "bite",   "see",    "hear",   "know",   "sleep",
    "die",    "kill",  "swim",   "fly",      "walk",   "come",   "lie",    "sit",    "stand",  "give",
    "say",    "sun",   "moon",   "star",     "water",  "rain",   "stone",  "sand",   "earth",  "cloud",
    "smoke",  "fire",  "ash",    "burn",     "path",   "mountain", "red",  "green",  "yellow", "white",
    "black",  "night", "hot",    "cold",     "full",   "new",    "good",   "round",  "dry",    "name"};

inline constexpr std::size_t kPairPoolSize = 1200;
inline constexpr std::size_t kTriplePoolSize = 600;
inline constexpr std::int32_t kDateLimit = 1700;
inline constexpr std::size_t kFlushSize = 1 << 16;

class DeckWriter {
 public:
  DeckWriter(const DeckOptions& options, const std::function<void(std::string_view)>& sink)
      : options_(options), sink_(sink), random_(options.seed) {
    for (char c : kConsonants) alphabet_.push_back(c);
    for (char c : kVowels) alphabet_.push_back(c);
    build_pools();
  }

  void write() {
    control_block();
    std::uint64_t language = 0;
    do {
      language_record(language++);
    } while (written_ + buffer_.size() < options_.target_bytes);
    buffer_ += " \n";  // a blank in column 1 ends the run
    flush();
  }

 private:
  // One symbol, sometimes with a modifier after it.
  std::string segment(bool vowel) {
    std::string s(1, vowel ? kVowels[random_.below(static_cast<std::uint32_t>(kVowels.size()))]
                           : kConsonants[random_.below(static_cast<std::uint32_t>(kConsonants.size()))]);
    if (random_.chance(40)) s += '"';
    else if (random_.chance(20)) s += '*';
    return s;
  }

  void build_pools() {
    pairs_.reserve(kPairPoolSize);
    for (std::size_t i = 0; i < kPairPoolSize; ++i) {
      pairs_.push_back(segment(random_.chance(300)) + segment(random_.chance(400)) + "~");
    }
    triples_.reserve(kTriplePoolSize);
    for (std::size_t i = 0; i < kTriplePoolSize; ++i) {
      triples_.push_back(segment(false) + segment(random_.chance(300)) + segment(true) + "$");
    }
    for (std::size_t i = 0; i < excluded_.size(); ++i) {
      do {
        excluded_[i] = 1 + random_.below(100);
      } while (!selected_before(excluded_[i], i));
    }
  }

  // True when none of the first `n` left-out meanings is `meaning`.
  bool selected_before(std::uint32_t meaning, std::size_t n) const {
    for (std::size_t i = 0; i < n; ++i) {
      if (excluded_[i] == meaning) return false;
    }
    return true;
  }

  bool selected(std::uint32_t meaning) const { return selected_before(meaning, excluded_.size()); }

  void put_number(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) buffer_.append(width - digits.size(), ' ');
    buffer_ += digits;
  }

  void control_block() {
    put_number(1, 6);
    put_number(options_.minimum_words, 6);
    put_number(kDateLimit, 6);
    put_number(options_.loanwords ? 1 : 0, 6);
    buffer_ += "\n(I3)\n";
    for (std::uint32_t meaning = 1; meaning <= 100; ++meaning) {
      if (!selected(meaning)) continue;
      put_number(meaning, 3);
      buffer_ += '\n';
    }
    buffer_ += "  0\n";
    for (char symbol : alphabet_) {
      buffer_ += symbol;
      buffer_ += '\n';
    }
    buffer_ += "\n------------------------------ word lists ------------------------------\n";
  }

  std::string language_name(std::uint64_t index) {
    static constexpr std::string_view kOnsets = "ptkbdgmnslrwyh";
    static constexpr std::string_view kNuclei = "aeiou";
    std::string name;
    const std::uint32_t syllables = 2 + random_.below(3);
    for (std::uint32_t i = 0; i < syllables; ++i) {
      char onset = kOnsets[random_.below(static_cast<std::uint32_t>(kOnsets.size()))];
      if (i == 0) onset = static_cast<char>(onset - 'a' + 'A');
      name += onset;
      name += kNuclei[random_.below(static_cast<std::uint32_t>(kNuclei.size()))];
    }
    name += '_';
    name += std::to_string(index);
    return name;
  }

  void data_line() {
    put_number(1 + random_.below(12), 2);
    // Columns 3-18: latitude and longitude, passed over by the program.
    buffer_ += "  ";
    put_number(static_cast<std::int64_t>(random_.below(180)) - 90, 6);
    put_number(static_cast<std::int64_t>(random_.below(360)) - 180, 8);
    // Columns 19-30: the population. One language in ten lies in -D..-2,
    // which the date filter skips; -1, blank and very old dates are kept.
    const std::uint32_t kind = random_.below(100);
    if (kind < 10) {
      put_number(-2 - static_cast<std::int64_t>(random_.below(kDateLimit - 1)), 12);
    } else if (kind < 14) {
      put_number(-1, 12);
    } else if (kind < 18) {
      buffer_.append(12, ' ');
    } else if (kind < 20) {
      put_number(-2000 - static_cast<std::int64_t>(random_.below(5000)), 12);
    } else {
      put_number(static_cast<std::int64_t>(random_.below(1000)) *
                     static_cast<std::int64_t>(1 + random_.below(100000)),
                 12);
    }
    // Columns 31-39: a catalogue code; 40-42: the ISO code.
    buffer_ += "   ";
    for (int i = 0; i < 3; ++i) buffer_ += static_cast<char>('a' + random_.below(26));
    buffer_ += "   ";
    for (int i = 0; i < 3; ++i) buffer_ += static_cast<char>('a' + random_.below(26));
    buffer_ += '\n';
  }

  // One synonym: two to seven units, each a symbol or a pooled join.
  std::string synonym() {
    std::string s;
    const std::uint32_t units = 2 + random_.below(6);
    for (std::uint32_t u = 0; u < units; ++u) {
      const std::uint32_t kind = random_.below(100);
      if (kind < 8) {
        s += pairs_[random_.skewed_below(static_cast<std::uint32_t>(pairs_.size()))];
      } else if (kind < 11) {
        s += triples_[random_.skewed_below(static_cast<std::uint32_t>(triples_.size()))];
      } else {
        s += segment(u % 2 == 1);
      }
      if (kind < 11 && random_.chance(30)) s += '"';
    }
    if (random_.chance(40)) s.insert(random_.below(static_cast<std::uint32_t>(s.size() + 1)), 1, '%');
    return s;
  }

  void word_line(std::uint32_t meaning) {
    std::string number = std::to_string(meaning);
    buffer_ += number;
    buffer_.append(4 - number.size(), ' ');
    buffer_ += kGlosses[meaning - 1];
    buffer_ += '\t';
    if (random_.chance(70)) {
      buffer_ += "XXX";
    } else {
      const std::uint32_t roll = random_.below(100);
      const std::uint32_t synonyms = roll < 75 ? 1 : roll < 95 ? 2 : 3;
      for (std::uint32_t k = 0; k < synonyms; ++k) {
        if (k > 0) buffer_ += ", ";
        buffer_ += synonym();
      }
    }
    buffer_ += " //\n";
  }

  void language_record(std::uint64_t index) {
    buffer_ += language_name(index);
    buffer_ += "{Family.Genus|Region@";
    buffer_ += std::to_string(index % 97);
    buffer_ += "}\n";
    data_line();
    // Most lists are nearly complete; one in ten is short.
    const std::uint32_t present = random_.chance(100) ? 200 + random_.below(400) : 960;
    for (std::uint32_t meaning = 1; meaning <= 100; ++meaning) {
      if (random_.below(1000) < present) word_line(meaning);
    }
    if (buffer_.size() >= kFlushSize) flush();
  }

  void flush() {
    written_ += buffer_.size();
    sink_(buffer_);
    buffer_.clear();
  }

  const DeckOptions& options_;
  const std::function<void(std::string_view)>& sink_;
  Random random_;
  std::string alphabet_;
  std::vector<std::string> pairs_;
  std::vector<std::string> triples_;
  std::array<std::uint32_t, 4> excluded_{};
  std::string buffer_;
  std::uint64_t written_ = 0;
};

}  // namespace detail

// Writes a deck of about options.target_bytes bytes (never fewer; one
// language more at most) to sink, in pieces of about 64 KiB.
inline void generate_deck(const DeckOptions& options, const std::function<void(std::string_view)>& sink) {
  detail::DeckWriter writer(options, sink);
  writer.write();
}

// The whole deck as one string (small decks for tests).
inline std::string generate_deck(const DeckOptions& options) {
  std::string deck;
  generate_deck(options, [&deck](std::string_view piece) { deck += piece; });
  return deck;
}

}  // namespace wlm::bench
