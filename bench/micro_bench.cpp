// Micro-benchmarks of the operations every word line goes through.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "deck_generation.hpp"
#include "records/notation/format.hpp"
#include "records/statements/formatted_io.hpp"
#include "records/io/record_units.hpp"
#include "report/statistics.hpp"
#include "words/alphabet.hpp"
#include "words/composite_codes.hpp"
#include "words/line_buffer.hpp"
#include "words/segmentation.hpp"

namespace {

// A deck of about 4 MB, made once.
const std::string& sample_deck() {
  // This is built on the first call only, with a fixed seed and a 4 MiB target, so every benchmark
  // works on the same bytes.
  static const std::string deck = [] {
    wlm::bench::DeckOptions options;
    options.seed = 42;
    options.target_bytes = 4 << 20;
    return wlm::bench::generate_deck(options);
  }();
  return deck;
}

std::vector<std::string_view> deck_lines(const std::string& deck) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  // Splits on LF. A last line without an LF is still taken, but a final LF adds no empty line.
  while (from < deck.size()) {
    std::size_t lf = deck.find('\n', from);
    if (lf == std::string::npos) lf = deck.size();
    lines.push_back(std::string_view(deck).substr(from, lf - from));
    from = lf + 1;
  }
  return lines;
}

// Pads with blanks to kLineColumns and cuts longer text, so every line has the full fixed width.
wlm::LineBuffer line_of(std::string_view text) {
  wlm::LineBuffer line;
  line.fill(' ');
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), wlm::kLineColumns), line.begin());
  return line;
}

// The word lines of the sample deck and its alphabet.
struct WordLines {
  wlm::SymbolAlphabet alphabet;
  std::vector<wlm::LineBuffer> lines;
};

const WordLines& word_lines() {
  static const WordLines words = [] {
    WordLines w;
    bool in_alphabet = false;
    bool in_records = false;
    // Lines up to the "  0" that ends the meaning list are skipped. After it, each line's first
    // byte is added as a symbol until a blank or empty line. From then on, only lines starting
    // with 1..9 are kept.
    for (std::string_view text : deck_lines(sample_deck())) {
      if (in_records) {
        if (!text.empty() && text[0] >= '1' && text[0] <= '9') w.lines.push_back(line_of(text));
      } else if (in_alphabet) {
        if (text.empty() || text[0] == ' ') {
          in_records = true;
        } else {
          wlm::add_symbol(w.alphabet, static_cast<unsigned char>(text[0]));
        }
      } else if (text == "  0") {
        in_alphabet = true;
      }
    }
    return w;
  }();
  return words;
}

int memory_file(const std::string& bytes) {
  // An anonymous in-memory file lets the reader use a real descriptor without touching the disk.
  // The loop below handles partial writes, and any failure aborts.
  const int fd = ::memfd_create("wlm-bench", 0);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  return fd;
}

int null_output() {
  // Opened on the first call, then shared by every caller and never closed.
  static const int fd = ::open("/dev/null", O_WRONLY);
  return fd;
}

// Reads the sample deck line by line under `format`, starting over at its
// end (the rewind is not timed).
void read_lines(benchmark::State& state, std::string_view format_text) {
  const std::string& deck = sample_deck();
  // The deck ends with an LF, so every line, the last included, is counted.
  const auto line_count = static_cast<std::int64_t>(std::count(deck.begin(), deck.end(), '\n'));
  const int fd = memory_file(deck);
  const wlm::RecordFormat format = wlm::prepare_format(format_text);
  wlm::RecordUnits units;
  wlm::LineBuffer line;
  const wlm::InputItem columns[] = {wlm::character_items(line.data(), 1, wlm::kLineColumns)};
  std::int64_t left = 0;
  for (auto _ : state) {
    // Once every line has been read, the file is rewound and the units are attached and started
    // again. This happens outside the timing, and left is reset to the full count.
    if (left == 0) {
      state.PauseTiming();
      ::lseek(fd, 0, SEEK_SET);
      units.attach(fd, null_output(), null_output());
      units.start();
      left = line_count;
      state.ResumeTiming();
    }
    // Each iteration reads exactly one line.
    wlm::read_formatted(units.input, format, columns);
    benchmark::DoNotOptimize(line.data());
    --left;
  }
  // The bytes per iteration are the mean line length, deck size divided by line count. For
  // example, 4194304 bytes over 50000 lines counts about 83 bytes per iteration.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(deck.size()) / line_count);
  ::close(fd);
}

void BM_ReadLine(benchmark::State& state) { read_lines(state, "(400A1)"); }
BENCHMARK(BM_ReadLine);

// The same line through the general format control (a tab keeps a format
// from the straight paths), for comparison.
void BM_ReadLineGeneralPath(benchmark::State& state) { read_lines(state, "(T1,400A1)"); }
BENCHMARK(BM_ReadLineGeneralPath);

void BM_SegmentEntry(benchmark::State& state) {
  const WordLines& words = word_lines();
  const bool loanwords = state.range(0) != 0;
  wlm::CompositeTables tables;
  tables.reset(words.alphabet.count);
  wlm::SegmentedEntry entry;
  std::size_t next = 0;
  for (auto _ : state) {
    // The copy is inside the timed loop, so its cost is part of each measurement.
    wlm::LineBuffer line = words.lines[next];  // loanword exclusion may rewrite it
    wlm::segment_entry(line, words.alphabet, loanwords, tables, entry);
    benchmark::DoNotOptimize(entry.count);
    if (++next == words.lines.size()) next = 0;
  }
}
// Runs twice: with loanword exclusion off (0) and on (1).
BENCHMARK(BM_SegmentEntry)->ArgName("loanwords")->Arg(0)->Arg(1);

// Lookups of already known sequences, the common case once a run is under way.
void BM_PairLookup(benchmark::State& state) {
  const auto distinct = static_cast<std::size_t>(state.range(0));
  wlm::bench::detail::Random random(7);
  std::vector<std::pair<wlm::SegmentCode, wlm::SegmentCode>> pairs;
  // Codes are drawn at random from 1..120, so a pair can repeat. The tables may then hold fewer
  // pairs than the argument.
  for (std::size_t i = 0; i < distinct; ++i) pairs.emplace_back(1 + random.below(120), 1 + random.below(120));
  wlm::CompositeTables tables;
  tables.reset(40);
  // The first call for each pair enters it, so the timed loop below only meets pairs already held.
  for (const auto& [a, b] : pairs) tables.pair(a, b);
  // 65536 is a power of two, so masking with size minus one wraps next from 65535 to 0.
  std::vector<std::size_t> order(1 << 16);
  for (std::size_t& i : order) i = random.below(static_cast<std::uint32_t>(distinct));
  std::size_t next = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[order[next]];
    benchmark::DoNotOptimize(tables.pair(a, b));
    next = (next + 1) & (order.size() - 1);
  }
  // Reports how many distinct pairs the tables really hold, which repeats can push below the
  // argument.
  state.counters["pairs"] = static_cast<double>(tables.pair_count());
}
BENCHMARK(BM_PairLookup)->Arg(500)->Arg(2000)->Arg(8000);

void BM_TripleLookup(benchmark::State& state) {
  const auto distinct = static_cast<std::size_t>(state.range(0));
  wlm::bench::detail::Random random(11);
  struct Triple {
    wlm::SegmentCode a, b, c;
  };
  std::vector<Triple> triples;
  for (std::size_t i = 0; i < distinct; ++i) {
    triples.push_back({1 + random.below(120), 1 + random.below(120), 1 + random.below(120)});
  }
  wlm::CompositeTables tables;
  tables.reset(40);
  // As with pairs, every triple is entered before timing, and repeated draws collapse into one
  // entry.
  for (const Triple& t : triples) tables.triple(t.a, t.b, t.c);
  std::vector<std::size_t> order(1 << 16);
  for (std::size_t& i : order) i = random.below(static_cast<std::uint32_t>(distinct));
  std::size_t next = 0;
  for (auto _ : state) {
    const Triple& t = triples[order[next]];
    benchmark::DoNotOptimize(tables.triple(t.a, t.b, t.c));
    next = (next + 1) & (order.size() - 1);
  }
  state.counters["triples"] = static_cast<double>(tables.triple_count());
}
BENCHMARK(BM_TripleLookup)->Arg(500)->Arg(2000);

// One language line written to /dev/null, under the report's layout.
void BM_FinishLanguage(benchmark::State& state) {
  // The units need an input descriptor, so an empty in-memory file serves. Both outputs go to
  // /dev/null.
  const int in = memory_file("");
  wlm::RecordUnits units;
  units.attach(in, null_output(), null_output());
  units.start();
  const unsigned char iso[3] = {'a', 'b', 'c'};
  unsigned char name[wlm::kLanguageNameLength];
  // The name is blank-padded to its full fixed length, with "Tikapa_17" in its first nine bytes.
  std::fill(std::begin(name), std::end(name), ' ');
  std::copy_n("Tikapa_17", 9, name);
  const wlm::ReportLayouts layouts;
  wlm::LanguageStatistics stats;
  // The figures stay fixed, so every iteration formats and writes the same line.
  stats.nw = 85;
  stats.segment_sum = 381;
  stats.presence.add(5);
  stats.presence.add(130);
  for (auto _ : state) {
    wlm::finish_language(units.output, layouts, stats, iso, name, 30);
  }
  ::close(in);
}
BENCHMARK(BM_FinishLanguage);

}  // namespace

// Supplies main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
