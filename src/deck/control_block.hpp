// The control block: run parameters, meaning list and symbol alphabet.
#pragma once

#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "deck/record_layouts.hpp"
#include "deck/run_modes.hpp"
#include "deck/run_parameters.hpp"
#include "limits.hpp"
#include "records/failure/failure.hpp"
#include "records/io/input_unit.hpp"
#include "records/statements/formatted_io.hpp"
#include "words/alphabet.hpp"
#include "words/line_buffer.hpp"

namespace wlm {

// The parameter line, the meaning-list format and the meaning list. The mode
// (see run_modes.hpp) is told of every line before it is read.
template <RunHooks Mode>
RunParameters read_run_parameters(InputUnit& in, const DeckLayouts& layouts, Mode& mode) {
  RunParameters p;

  std::int32_t synonyms = 0;
  const InputItem parameters[] = {integer_item(synonyms), integer_item(p.minimum_word_count),
                                  integer_item(p.date_limit), integer_item(p.loanword_switch)};
  mode.on_record_ahead();
  read_formatted(in, layouts.parameter_line, parameters);
  p.synonym_limit = 1;
  // The integer is negated first (wrapping at the 32-bit limit), then converted.
  p.negated_date_limit =
      static_cast<float>(static_cast<std::int32_t>(-static_cast<std::int64_t>(p.date_limit)));
  mode.on_parameter_line(synonyms, p);

  // The meaning-list format: columns 1-72 of the second line.
  unsigned char format_text[kMeaningListFormatLength];
  const InputItem format_columns[] = {character_items(format_text, 1, kMeaningListFormatLength)};
  mode.on_record_ahead();
  read_formatted(in, layouts.line, format_columns);
  const RecordFormat meaning_format = [&] {
    try {
      return prepare_format(std::string_view(reinterpret_cast<const char*>(format_text), kMeaningListFormatLength));
    } catch (const std::bad_alloc&) {
      fail_out_of_memory("parsing the meaning-list format in line 2");
    }
  }();

  // The meaning list: one statement per meaning, 0 ends it, at most 101.
  for (std::int32_t statement = 1; statement <= kMaxMeaningStatements; ++statement) {
    std::int32_t meaning = 0;
    const InputItem item[] = {integer_item(meaning)};
    mode.on_record_ahead();
    std::int64_t line = read_formatted(in, meaning_format, item);
    if (meaning == 0) break;
    if (meaning < 1 || meaning > kMaxMeaningNumber) {
      fail_run(FailureCode::F6100, StatementKind::Read,
               "meaning number " + std::to_string(meaning) + " in line " + std::to_string(line) +
                   " lies outside 1 to " + std::to_string(kMaxMeaningNumber));
    }
    p.meaning_slot[static_cast<std::size_t>(meaning)] = statement;
  }
  return p;
}

// The alphabet lines and the separator line (read into the line buffer).
template <RunHooks Mode>
void read_symbol_alphabet(InputUnit& in, const DeckLayouts& layouts, SymbolAlphabet& alphabet, LineBuffer& line,
                          Mode& mode) {
  for (int i = 1; i <= kMaxSymbols; ++i) {
    unsigned char symbol = ' ';
    const InputItem item[] = {character_item(&symbol, 1)};
    mode.on_record_ahead();
    read_formatted(in, layouts.alphabet_line, item);
    mode.on_alphabet_line(symbol, alphabet);
    if (ends_the_alphabet(symbol)) break;
    add_symbol(alphabet, symbol);
  }
  const InputItem columns[] = {character_items(line.data(), 1, kLineColumns)};
  mode.on_record_ahead();
  read_formatted(in, layouts.line, columns);
}

}  // namespace wlm
