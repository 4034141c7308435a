#include "deck/control_block.hpp"

#include <string>

#include "deck/deck_formats.hpp"
#include "records/formatted_io.hpp"

namespace wlm {
namespace {

const ParsedFormat& parameter_line_format() {
  static const ParsedFormat format = parse_format("(12I6)");
  return format;
}

const ParsedFormat& alphabet_line_format() {
  static const ParsedFormat format = parse_format("(A1,I4)");
  return format;
}

}  // namespace

const ParsedFormat& line_buffer_format() {
  static const ParsedFormat format = parse_format("(400A1)");
  return format;
}

RunParameters read_run_parameters() {
  RunParameters p;

  // Columns 1-6 synonym limit, 7-12 minimum word count, 13-18 date limit,
  // 19-24 loanword switch.
  std::int32_t synonyms = 0;
  const InputItem parameters[] = {integer_item(synonyms), integer_item(p.minimum_word_count),
                                  integer_item(p.date_limit), integer_item(p.loanword_switch)};
  read_formatted(parameter_line_format(), parameters);
  p.synonym_limit = 1;
  // The integer is negated first (wrapping at the 32-bit limit), then converted.
  p.negated_date_limit =
      static_cast<float>(static_cast<std::int32_t>(-static_cast<std::int64_t>(p.date_limit)));

  // The meaning-list format: columns 1-72 of the second line.
  unsigned char format_text[kMeaningListFormatLength];
  const InputItem format_columns[] = {character_items(format_text, 1, kMeaningListFormatLength)};
  read_formatted(line_buffer_format(), format_columns);
  const ParsedFormat meaning_format = parse_format(
      std::string_view(reinterpret_cast<const char*>(format_text), kMeaningListFormatLength));

  // The meaning list: one statement per meaning, 0 ends it, at most 101.
  for (std::int32_t statement = 1; statement <= kMaxMeaningStatements; ++statement) {
    std::int32_t meaning = 0;
    const InputItem item[] = {integer_item(meaning)};
    std::int64_t line = read_formatted(meaning_format, item);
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

void read_symbol_alphabet(SymbolAlphabet& alphabet, LineBuffer& line) {
  for (int i = 1; i <= kMaxSymbols; ++i) {
    unsigned char symbol = ' ';
    const InputItem item[] = {character_item(&symbol, 1)};
    read_formatted(alphabet_line_format(), item);
    if (symbol == ' ') break;
    add_symbol(alphabet, symbol);
  }
  const InputItem columns[] = {character_items(line.data(), 1, kLineColumns)};
  read_formatted(line_buffer_format(), columns);
}

}  // namespace wlm
