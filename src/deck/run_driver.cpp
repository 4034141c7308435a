#include "deck/run_driver.hpp"

#include <array>
#include <new>
#include <string>
#include <type_traits>

#include "deck/check/mode.hpp"
#include "deck/control_block.hpp"
#include "deck/deck_lines.hpp"
#include "deck/entries_mode.hpp"
#include "deck/record_layouts.hpp"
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

// The name line's name, into the language name (blank after it).
void extract_name(const LineBuffer& line, std::array<unsigned char, kLanguageNameLength>& name) {
  const int length = language_name_length(line.data());
  for (int i = 0; i < length; ++i) name[static_cast<std::size_t>(i)] = line[static_cast<std::size_t>(i)];
}

// Segments the entry of a selected word line and counts it.
inline void count_word_line(LineBuffer& line, const SymbolAlphabet& alphabet, bool loanwords, RunWorkspace& s) {
  segment_entry(line, alphabet, loanwords, s.composites, s.entry);
  add_entry(s.stats, s.entry.segments());
}

// The same for the other modes. The compiler inlines segment_entry and
// add_entry into the plain run's walk only while that walk is their one
// caller; this function takes in a copy of them for the other modes, so that
// it stays the one.
[[gnu::flatten, gnu::noinline]] void count_word_line_in_copy(LineBuffer& line, const SymbolAlphabet& alphabet,
                                                             bool loanwords, RunWorkspace& s) {
  count_word_line(line, alphabet, loanwords, s);
}

// The record walk over the language records; returns at the line that ends
// the run.
template <RunHooks Mode>
void walk_records(InputUnit& in, const DeckLayouts& layouts, const RunParameters& p, const SymbolAlphabet& alphabet,
                  LineBuffer& line, RunWorkspace& s, Mode& mode) {
  const bool loanwords = p.loanword_switch != 0;

  enum class Next { Line, Data, Skip };
  Next next = Next::Line;
  for (;;) {
    if (next == Next::Data) {
      std::int32_t class_field = 0;
      float population = 0.0f;
      const InputItem fields[] = {integer_item(class_field), real_item(population),
                                  character_item(s.iso_code.data(), kIsoCodeLength)};
      mode.on_record_ahead();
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

    mode.on_record_ahead();
    read_line(in, layouts.line, line);
    std::int32_t n = meaning_number(line);
    if (next == Next::Skip) {
      // The word lines of a skipped language are passed over; its name line
      // was the last to clear the statistics.
      if (n > 0) continue;
      if (ends_the_run(line[0])) {
        mode.on_run_end(line);
        return;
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
        mode.on_entry(line, s.entry);
      }
      continue;
    }
    // A name line finishes the language before it, reported or not.
    mode.on_language_end(s.stats, p.minimum_word_count);
    mode.write_language(s.stats, s.iso_code.data(), s.name.data(), p.minimum_word_count);
    clear_statistics(s.stats);
    s.name.fill(' ');
    if (ends_the_run(line[0])) {
      mode.on_run_end(line);
      return;
    }
    mode.on_name_line(line);
    next = Next::Data;
  }
}

// The walk in a workspace made ready for the alphabet. The composite code
// tables and the presence set grow with the deck: running out of memory
// there ends the run as a failure.
template <RunHooks Mode>
void run_records(InputUnit& in, const DeckLayouts& layouts, const RunParameters& p, const SymbolAlphabet& alphabet,
                 LineBuffer& line, RunWorkspace& workspace, Mode& mode) {
  try {
    workspace.start(alphabet.count);
    walk_records(in, layouts, p, alphabet, line, workspace, mode);
  } catch (const std::bad_alloc&) {
    fail_out_of_memory("counting the word entry of line " + std::to_string(in.input_record_number() - 1));
  }
}

// The deck from its first line to the line that ends the run.
template <RunHooks Mode>
void read_deck(InputUnit& in, RunWorkspace& workspace, Mode& mode) {
  const DeckLayouts layouts;
  RunParameters parameters = read_run_parameters(in, layouts, mode);
  mode.write_header(parameters);
  SymbolAlphabet alphabet;
  LineBuffer line;
  line.fill(' ');
  read_symbol_alphabet(in, layouts, alphabet, line, mode);
  run_records(in, layouts, parameters, alphabet, line, workspace, mode);
}

// The run in a mode, from start to finish: a normal end finishes the mode as
// it is; a failure, caught by run_to_end, finishes it after the diagnostic,
// unless the failure came from the finish itself.
template <RunHooks Mode>
int run_in_mode(RecordUnits& units, RunWorkspace& workspace, Mode& mode) {
  bool finishing = false;
  return run_to_end(
      units,
      [&](RecordUnits& u) {
        read_deck(u.input, workspace, mode);
        finishing = true;
        return mode.finish(RunEnd::Normal);
      },
      [&](RecordUnits&) { return finishing ? 1 : mode.finish(RunEnd::Failed); });
}

// The tables' and the check's runs stand apart from the plain run's, which
// the compiler then builds as it would without them.
[[gnu::noinline]] int run_table(RecordUnits& units, RunWorkspace& workspace, const RowHandler* rows,
                                std::int64_t rarefaction_tokens) {
  TableMode table(units.input, units.output, rows, rarefaction_tokens);
  return run_in_mode(units, workspace, table);
}

[[gnu::noinline]] int run_entries(RecordUnits& units, RunWorkspace& workspace, const RowHandler* rows) {
  EntriesMode entries(units.input, units.output, workspace, rows);
  return run_in_mode(units, workspace, entries);
}

[[gnu::noinline]] int run_check(RecordUnits& units, RunWorkspace& workspace) {
  CheckMode check(units.input, units.output);
  return run_in_mode(units, workspace, check);
}

}  // namespace

std::int32_t meaning_number(const LineBuffer& line) { return read_meaning_number(line.data()).value; }

int run_on_units(RecordUnits& units, RunWorkspace& workspace, const RunRequest& request) {
  const RowHandler* rows = request.rows ? &request.rows : nullptr;
  switch (request.mode) {
    case RunMode::Table: return run_table(units, workspace, rows, request.rarefaction_tokens);
    case RunMode::Entries: return run_entries(units, workspace, rows);
    case RunMode::Check: return run_check(units, workspace);
    case RunMode::Report: break;
  }
  ReportMode report(units.output);
  return run_in_mode(units, workspace, report);
}

}  // namespace wlm
