#include "deck/run_driver.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <type_traits>

#include "deck/check_mode.hpp"
#include "deck/run_modes.hpp"
#include "deck/table_mode.hpp"
#include "records/statements/formatted_io.hpp"
#include "report/statistics.hpp"
#include "words/composite_codes.hpp"
#include "words/segmentation.hpp"

namespace wlm {
namespace {

// Columns 1-400 from the record; the two spare columns are blank again after
// every read, whatever loanword exclusion wrote there.
void read_line(InputUnit& in, const RecordFormat& format, LineBuffer& line) {
  const InputItem columns[] = {character_items(line.data(), 1, kLineColumns)};
  read_formatted(in, format, columns);
  for (std::size_t i = kLineColumns; i < line.size(); ++i) line[i] = ' ';
}

// Skipped exactly when -D <= population < -1.
bool skipped_by_date(float population, float negated_date_limit) {
  return negated_date_limit <= population && population < -1.0f;
}

// The name runs from column 1 up to the first left brace, TAB or blank, cut after 50.
void extract_name(const LineBuffer& line, std::array<unsigned char, kLanguageNameLength>& name) {
  for (int i = 0; i < kLanguageNameLength; ++i) {
    unsigned char c = line[static_cast<std::size_t>(i)];
    if (c == '{' || c == '\t' || c == ' ') return;
    name[static_cast<std::size_t>(i)] = c;
  }
}

struct RunState {
  std::array<unsigned char, kIsoCodeLength> iso_code{};           // NUL until the first data line
  std::array<unsigned char, kLanguageNameLength> name{};          // NUL until the first name line
  LanguageStatistics stats;
  CompositeTables composites;
  SegmentedEntry entry;
};

// Segments the entry of a selected word line and counts it.
inline void count_word_line(LineBuffer& line, const SymbolAlphabet& alphabet, bool loanwords, RunState& s) {
  segment_entry(line, alphabet, loanwords, s.composites, s.entry);
  add_entry(s.stats, s.entry.segments());
}

// The same for the other modes. The compiler inlines segment_entry and
// add_entry into the plain run's walk only while that walk is their one
// caller; this function takes in a copy of them for the other modes, so that
// it stays the one.
[[gnu::flatten, gnu::noinline]] void count_word_line_in_copy(LineBuffer& line, const SymbolAlphabet& alphabet,
                                                             bool loanwords, RunState& s) {
  count_word_line(line, alphabet, loanwords, s);
}

}  // namespace

std::int32_t meaning_number(const LineBuffer& line) {
  std::int32_t n = 0;
  for (int i = 0; i < 3; ++i) {
    unsigned char c = line[static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') break;
    n = 10 * n + (c - '0');
  }
  return n;
}

template <class Mode>
void run_records(RecordUnits& units, const DeckLayouts& layouts, const RunParameters& p,
                 const SymbolAlphabet& alphabet, LineBuffer& line, Mode& mode) {
  auto state = std::make_unique<RunState>();
  RunState& s = *state;
  s.composites.reset(alphabet.count);
  const bool loanwords = p.loanword_switch != 0;
  InputUnit& in = units.input;

  enum class Next { Line, Data, Skip };
  Next next = Next::Line;
  for (;;) {
    if (next == Next::Data) {
      std::int32_t class_field = 0;
      float population = 0.0f;
      const InputItem fields[] = {integer_item(class_field), real_item(population),
                                  character_item(s.iso_code.data(), kIsoCodeLength)};
      mode.on_record_ahead(DeckRecord::Data);
      read_formatted(in, layouts.data_line, fields);
      const bool skipped = skipped_by_date(population, p.negated_date_limit);
      mode.on_data_line(population, s.iso_code.data(), skipped);
      if (skipped) {
        next = Next::Skip;
      } else {
        extract_name(line, s.name);
        next = Next::Line;
      }
      continue;
    }

    mode.on_record_ahead(DeckRecord::LanguageLine);
    read_line(in, layouts.line, line);
    std::int32_t n = meaning_number(line);
    if (next == Next::Skip) {
      // The word lines of a skipped language are passed over; its name line
      // was the last to clear the statistics.
      if (n > 0) continue;
      if (line[0] == ' ') {
        mode.on_run_end(line);
        mode.ends_report();
      }
      mode.on_name_line(line);
      next = Next::Data;
      continue;
    }
    if (n > 0) {
      // Meanings 101-999 have no slot and are ignored like unselected ones.
      const bool selected = n <= kMaxMeaningNumber && p.meaning_slot[static_cast<std::size_t>(n)] != 0;
      mode.on_word_line(line, n, selected);
      if (selected) {
        if constexpr (std::is_same_v<Mode, ReportMode>) {
          count_word_line(line, alphabet, loanwords, s);
        } else {
          count_word_line_in_copy(line, alphabet, loanwords, s);
        }
        mode.on_entry_codes(s.entry.segments());
        mode.on_entry(line, s.entry);
      }
      continue;
    }
    mode.on_language_end(s.stats, p.minimum_word_count);
    mode.write_language(units.output, s.stats, s.iso_code.data(), s.name.data(), p.minimum_word_count);
    s.name.fill(' ');
    if (line[0] == ' ') {
      mode.on_run_end(line);
      mode.ends_report();
    }
    mode.on_name_line(line);
    next = Next::Data;
  }
}

namespace {

template <class Mode>
[[noreturn]] void run_in_mode(RecordUnits& units, Mode& mode) {
  const DeckLayouts layouts;
  RunParameters parameters = read_run_parameters(units.input, layouts, mode);
  mode.write_header(units.output, parameters);
  SymbolAlphabet alphabet;
  LineBuffer line;
  line.fill(' ');
  read_symbol_alphabet(units.input, layouts, alphabet, line, mode);
  run_records(units, layouts, parameters, alphabet, line, mode);
}

}  // namespace

void run_program(RecordUnits& units, RunMode mode) {
  switch (mode) {
    case RunMode::Table: {
      TableMode table;
      run_in_mode(units, table);
    }
    case RunMode::Report:
    case RunMode::Check:  // the check runs through check_deck
      break;
  }
  ReportMode report;
  run_in_mode(units, report);
}

// The check's walk stands apart from the plain run's, which the compiler
// then builds as it would without it.
[[gnu::noinline]] int check_deck(RecordUnits& units) {
  CheckMode check(units.input, units.output.fd(), units.error_fd);
  int run_status = 0;
  try {
    run_in_mode(units, check);
  } catch (const RunStopped&) {
  } catch (const RunFailure& failure) {
    run_status = units.end_failed_run(failure);
  }
  return check.finish(run_status);
}

}  // namespace wlm
