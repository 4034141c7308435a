#include "deck/run_driver.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string>

#include "records/statements/formatted_io.hpp"
#include "report/report_header.hpp"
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

namespace {

[[noreturn]] void walk_records(RecordUnits& units, const DeckLayouts& layouts, const RunParameters& p,
                               const SymbolAlphabet& alphabet, LineBuffer& line, RunWorkspace& s) {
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
      read_formatted(in, layouts.data_line, fields);
      if (skipped_by_date(population, p.negated_date_limit)) {
        next = Next::Skip;
      } else {
        extract_name(line, s.name);
        next = Next::Line;
      }
      continue;
    }

    read_line(in, layouts.line, line);
    std::int32_t n = meaning_number(line);
    if (next == Next::Skip) {
      // The word lines of a skipped language are passed over; its name line
      // was the last to clear the statistics.
      if (n > 0) continue;
      if (line[0] == ' ') stop_run();
      next = Next::Data;
      continue;
    }
    if (n > 0) {
      // Meanings 101-999 have no slot and are ignored like unselected ones.
      if (n <= kMaxMeaningNumber && p.meaning_slot[static_cast<std::size_t>(n)] != 0) {
        segment_entry(line, alphabet, loanwords, s.composites, s.entry);
        add_entry(s.stats, s.entry.segments());
      }
      continue;
    }
    finish_language(units.output, s.stats, s.iso_code.data(), s.name.data(), p.minimum_word_count);
    s.name.fill(' ');
    if (line[0] == ' ') stop_run();
    next = Next::Data;
  }
}

}  // namespace

void run_records(RecordUnits& units, const DeckLayouts& layouts, const RunParameters& p,
                 const SymbolAlphabet& alphabet, LineBuffer& line, RunWorkspace& workspace) {
  // The composite code tables and the presence set grow with the deck.
  try {
    workspace.start(alphabet.count);
    walk_records(units, layouts, p, alphabet, line, workspace);
  } catch (const std::bad_alloc&) {
    fail_out_of_memory("counting the word entry of line " + std::to_string(units.input.input_record_number() - 1));
  }
}

void run_program(RecordUnits& units, RunMode mode) {
  const auto workspace = std::make_unique<RunWorkspace>();
  run_program(units, *workspace, mode);
}

void run_program(RecordUnits& units, RunWorkspace& workspace, RunMode mode) {
  (void)mode;
  const DeckLayouts layouts;
  RunParameters parameters = read_run_parameters(units.input, layouts);
  write_report_header(units.output, parameters.synonym_limit, parameters.minimum_word_count, parameters.date_limit,
                      parameters.loanword_switch);
  SymbolAlphabet alphabet;
  LineBuffer line;
  line.fill(' ');
  read_symbol_alphabet(units.input, layouts, alphabet, line);
  run_records(units, layouts, parameters, alphabet, line, workspace);
}

}  // namespace wlm
