// The check's reading of the deck's own lines as they stand in the input:
// line ends, the parameter line, alphabet lines, data lines and name lines.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "deck/check/mode.hpp"
#include "deck/deck_lines.hpp"
#include "words/entry_notation.hpp"

namespace wlm {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only the space counts as blank in these checks; a TAB is text.
bool is_blank(unsigned char c) { return c == ' '; }

// The run of non-blank columns around a column.
std::pair<std::int64_t, std::int64_t> word_around(std::string_view data, std::int64_t column) {
  // The walk starts from the given column without testing it. In "ab cd", column 4 gives columns
  // 4-5, and column 3 (the blank) gives 3-5.
  std::int64_t first = column;
  std::int64_t last = column;
  while (first > 1 && !is_blank(column_of(data, first - 1))) --first;
  while (last < static_cast<std::int64_t>(data.size()) && !is_blank(column_of(data, last + 1))) ++last;
  return {first, last};
}

std::string_view columns(std::string_view data, std::int64_t first, std::int64_t last) {
  // A field that starts past the data's end gives an empty view. substr clamps one that runs past
  // it: with 10 bytes of data, columns 7-12 give columns 7-10.
  if (first > static_cast<std::int64_t>(data.size())) return {};
  return data.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::string_view columns(std::string_view data, Columns field) { return columns(data, field.first, field.last); }

// Columns past the data's end read as blanks through column_of, so a short line has no text there.
bool has_text(std::string_view data, std::int64_t first, std::int64_t last) {
  for (std::int64_t c = first; c <= last; ++c) {
    if (!is_blank(column_of(data, c))) return true;
  }
  return false;
}

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The population is written with up to ten significant digits as the run read it: 1500000 gives
// "1500000" and 0.5 gives "0.5".
std::string number_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The bytes of a character that begins with a lead byte of several (1 for
// any other byte).
int character_length(unsigned char lead) {
  // Lead bytes 0xF0-0xF7 start 4 bytes, 0xE0-0xEF 3 and 0xC0-0xDF 2. Continuation bytes
  // (0x80-0xBF), 0xF8-0xFF and ASCII count as 1, so a stray byte never skips its neighbours.
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// What a character of the word notation does in an entry, or "" for a byte
// that is no character of the notation (the loanword mark is one only with
// the loanword switch on).
std::string_view notation_meaning(unsigned char c, bool loanword_switch) {
  // The loanword mark is treated as an ordinary byte when the loanword switch is off, since the
  // run gives it no role then.
  const NotationCharacter* n = notation_character(c);
  if (n == nullptr || (n->role == NotationRole::MarksLoanword && !loanword_switch)) return "";
  return n->does;
}

// The blank-separated words of a text after its column 1, when each is one
// character (of one or several bytes): as if the line gave several symbols.
// 0 when any word is longer.
int single_characters_after_column_1(std::string_view data) {
  // The scan starts at index 1 (column 2), so the symbol in column 1 is never counted here. The
  // caller adds it and checks that column 2 is blank.
  int count = 0;
  std::size_t i = 1;
  for (;;) {
    while (i < data.size() && is_blank(static_cast<unsigned char>(data[i]))) ++i;
    if (i >= data.size()) return count;
    const auto length = static_cast<std::size_t>(character_length(static_cast<unsigned char>(data[i])));
    // A word counts only when the byte after its one character is a blank or the end of the data.
    // "a b c" gives 2, and "a bc" gives 0 at "bc".
    if (i + length < data.size() && !is_blank(static_cast<unsigned char>(data[i + length]))) return 0;
    ++count;
    i += length;
  }
}

}  // namespace

void CheckMode::check_line_end() {
  const std::string_view raw = raw_line();
  const std::size_t cr = raw.find('\r');
  if (record_line_ == 1 && raw.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    findings_.add(FindingKind::ByteOrderMark, record_line_, 1, 3,
                  "a byte-order mark (" + shown(kByteOrderMark) +
                      ") before the parameter line; the run reads its three bytes as columns 1-3, "
                      "so every field of the line is read from the wrong columns");
  }
  if (cr == std::string_view::npos) return;
  // The text after the CR runs up to the next LF, less any further CRs at its end. A CR that ends
  // the line, or one followed only by CRs (as in CRLF), leaves no text and gives no finding.
  const std::size_t lf = raw.find('\n', cr);
  std::string_view after = raw.substr(cr + 1, lf == std::string_view::npos ? std::string_view::npos : lf - cr - 1);
  const std::size_t text_end = after.find_last_not_of('\r');
  if (text_end == std::string_view::npos) return;
  after = after.substr(0, text_end + 1);
  // cr is a 0-based index into the raw line, so the CR stands in column cr + 1.
  const auto column = static_cast<std::int64_t>(cr) + 1;
  findings_.add(FindingKind::LoneCarriageReturn, record_line_, column, column,
                "a carriage return (CR) that no line feed follows, then " + shown_line(after) +
                    "; the run ends the line's data at the CR and never reads the text after it up to the "
                    "next line feed (a deck whose lines end with CR alone is one single line)");
}

void CheckMode::check_parameter_columns(std::int32_t synonym_field, const RunParameters& p) {
  const std::string_view data = raw_data();
  // A comma ends a field early and the next one starts after it: the columns
  // then no longer apply.
  if (data.find(',') != std::string_view::npos) return;
  // A field is outside its columns when its text has a blank inside it after its first non-blank,
  // as in "  1 2 ". It is also outside when the field's last column and the column after it are
  // both non-blank, as in a number running from column 6 into 7.
  bool outside = false;
  for (int f = 0; f < kParameterFields; ++f) {
    const Columns field = parameter_field(f);
    const std::string_view text = without_trailing_blanks(columns(data, field));
    const std::size_t first = text.find_first_not_of(' ');
    if (first != std::string_view::npos && text.find(' ', first) != std::string_view::npos) outside = true;
    if (!is_blank(column_of(data, field.last)) && !is_blank(column_of(data, field.last + 1))) outside = true;
  }
  if (!outside) return;
  std::string fields;  // "columns 1-6, 7-12, 13-18 and 19-24"
  for (int f = 0; f < kParameterFields; ++f) {
    fields += (f == 0 ? "columns " : f + 1 == kParameterFields ? " and " : ", ") +
              std::to_string(parameter_field(f).first) + "-" + std::to_string(parameter_field(f).last);
  }
  // The last column is the length without trailing blanks. add raises it to column 1 if the line
  // is all blank.
  findings_.add(FindingKind::ParameterLine, record_line_, 1,
                static_cast<std::int64_t>(without_trailing_blanks(data).size()),
                "the parameter line " + shown_line(data) + " does not hold its numbers right-aligned in " + fields +
                    "; the run reads synonym field " + std::to_string(synonym_field) + ", minimum word count " +
                    std::to_string(p.minimum_word_count) + ", date limit " + std::to_string(p.date_limit) +
                    " and loanword switch " + std::to_string(p.loanword_switch) +
                    (p.loanword_switch == 0 ? " (off)" : " (on)"));
}

void CheckMode::on_alphabet_line(unsigned char symbol, const SymbolAlphabet& alphabet) {
  // The run's alphabet is remembered for check_entry, which checks no entry until an alphabet line
  // has been seen.
  alphabet_ = &alphabet;
  const std::string_view data = raw_data();
  const std::int64_t line = record_line_;
  const auto text_end = static_cast<std::int64_t>(without_trailing_blanks(data).size());
  // The line that ends the alphabet adds no symbol, so only text left on it and the
  // one-line-alphabet case are checked.
  if (ends_the_alphabet(symbol)) {
    if (text_end > 0) {
      findings_.add(FindingKind::AlphabetEndsWithText, line, 1, text_end,
                    "the alphabet line " + shown_line(data) +
                        " has a blank column 1, so the alphabet ends here with " + std::to_string(alphabet.count) +
                        " symbols; the run never reads the text on it");
    }
    check_alphabet_on_one_line(symbol, alphabet, data);
    return;
  }
  // The total before this line's checks lets first_symbol_named_ record below whether this line
  // already gave a finding.
  const std::int64_t found_before = findings_.total();
  if (symbol >= 0x80) {
    // The character is taken as the run of bytes of 0x80 and above from column 1, within the
    // line's text. A two-byte character in columns 1-2 gives last = 2.
    std::int64_t last = 1;
    while (last < text_end && column_of(data, last + 1) >= 0x80) ++last;
    findings_.add(FindingKind::AlphabetHighByte, line, 1, last,
                  "the alphabet line " + shown_line(data) + " holds a character of " + std::to_string(last) +
                      " bytes; the symbol is its first byte " + std::string(shown_byte(symbol).text()) +
                      " alone, shared by every character that begins with it, and the bytes after it "
                      "are no symbol in an entry");
  } else if (!is_blank(column_of(data, 2))) {
    // The finding spans the non-blank run that begins at column 1.
    const std::int64_t last = word_around(data, 1).second;
    findings_.add(FindingKind::AlphabetLineText, line, 1, last,
                  "the alphabet line " + shown_line(data) + " holds more than one character before a blank; "
                      "only " + std::string(shown_byte(symbol).text()) + " in column 1 becomes a symbol and the run never reads "
                      "columns 2-" + std::to_string(last) + " (one symbol per line)");
  }
  // A non-zero code means the symbol already stands in the alphabet. Its first line is kept in
  // symbol_line_ and never overwritten, so every repeat points to the first line.
  if (const std::int32_t earlier = symbol_code(alphabet, symbol); earlier != 0) {
    findings_.add(FindingKind::AlphabetRepeated, line, 1, 1,
                  std::string(shown_byte(symbol).text()) + " is already symbol " + std::to_string(earlier) + " (line " +
                      std::to_string(symbol_line_[symbol]) + "); every " + std::string(shown_byte(symbol).text()) +
                      " in an entry counts as that one, and this symbol is never used");
  } else {
    symbol_line_[symbol] = line;
  }
  // An empty meaning means the byte plays no part in the word notation (under the current loanword
  // switch), and no finding is made.
  if (const std::string_view meaning = notation_meaning(symbol, loanword_switch_); !meaning.empty()) {
    findings_.add(FindingKind::AlphabetNotation, line, 1, 1,
                  character_name(symbol) + " " + std::string(shown_byte(symbol).text()) + " as a symbol; in an entry it " +
                      std::string(meaning) + ", so it never becomes a segment");
  }
  check_alphabet_on_one_line(symbol, alphabet, data);
  // With no symbol counted yet, this is the first symbol line. Its raw data, line and whether it
  // already had a finding are kept for check_alphabet_on_one_line, in case the alphabet ends after
  // this one symbol.
  if (alphabet.count == 0) {
    first_symbol_size_ = data.size();
    std::copy(data.begin(), data.end(), first_symbol_data_.begin());
    first_symbol_line_ = line;
    first_symbol_named_ = findings_.total() != found_before;
  }
}

// An alphabet written on one line: its line holds further characters
// separated by blanks, each of which was meant as a symbol; or the alphabet
// ends with the one symbol of a line that holds more text.
void CheckMode::check_alphabet_on_one_line(unsigned char symbol, const SymbolAlphabet& alphabet,
                                           std::string_view data) {
  const std::string_view effect =
      "; the alphabet takes one symbol per line, in column 1, and the run never reads the rest of the line: "
      "every other character on it is no symbol in an entry";
  if (!ends_the_alphabet(symbol)) {
    const int more = single_characters_after_column_1(data);
    // At least two further one-character words are needed, with column 2 blank. "a b c" reports
    // three characters, while "a b" gives no finding.
    if (more < 2 || !is_blank(column_of(data, 2))) return;
    const auto last = static_cast<std::int64_t>(without_trailing_blanks(data).size());
    findings_.add(FindingKind::AlphabetOnOneLine, record_line_, 1, last,
                  "the alphabet line " + shown_line(data) + " holds " + std::to_string(more + 1) +
                      " characters separated by blanks, as if it gave " + std::to_string(more + 1) + " symbols; only " +
                      std::string(shown_byte(symbol).text()) + " becomes one" + std::string(effect));
    return;
  }
  // On the ending line, the report is made only when the alphabet holds exactly one symbol and its
  // line had no other finding, so one line is not named twice.
  if (alphabet.count != 1 || first_symbol_named_) return;
  const std::string_view first(reinterpret_cast<const char*>(first_symbol_data_.data()), first_symbol_size_);
  const auto last = static_cast<std::int64_t>(without_trailing_blanks(first).size());
  // A first line with nothing after column 1 was a proper one-symbol line.
  if (last < 2) return;
  findings_.add(FindingKind::AlphabetOnOneLine, first_symbol_line_, 1, last,
                "the alphabet line " + shown_line(first) + " is the only one: the alphabet holds one symbol, " +
                    std::string(shown_byte(static_cast<unsigned char>(first[0])).text()) + std::string(effect));
}

// The line after a name line is the data line, whatever it holds: a word
// line there is read as one, and its entry is lost.
void CheckMode::check_word_line_as_data_line(float population, const unsigned char* iso_code) {
  const std::string_view data = raw_data();
  // The first three columns are copied into a blank-filled array, so read_meaning_number always
  // sees three columns even on a shorter line.
  std::array<unsigned char, kMeaningNumberDigits> first{' ', ' ', ' '};
  std::copy_n(data.begin(), std::min(data.size(), first.size()), first.begin());
  const MeaningNumber meaning = read_meaning_number(first.data());
  // The line is taken for a word line only when its meaning number is non-zero and a gloss end
  // follows column 1. Any other line is checked as an ordinary data line.
  if (meaning.value == 0 || data.find(static_cast<char>(kGlossEnd), 1) == std::string_view::npos) {
    check_data_columns(population, iso_code);
    return;
  }
  const std::string_view iso(reinterpret_cast<const char*>(iso_code), kIsoCodeLength);
  const std::string_view name_line(reinterpret_cast<const char*>(name_line_.data()), kLineColumns);
  findings_.add(FindingKind::WordLineAsDataLine, record_line_, 1,
                static_cast<std::int64_t>(without_trailing_blanks(data).size()),
                "the word line " + shown_line(data) + " stands where the data line of the name line " +
                    shown_line(name_line) + " (line " + std::to_string(name_line_number_) +
                    ") belongs; the run reads it as the data line, with population " + number_text(population) +
                    " and ISO code " + shown(iso) + ", and never counts its entry");
}

void CheckMode::check_data_columns(float population, const unsigned char* iso_code) {
  const std::string_view data = raw_data();
  std::vector<std::string> parts;
  // The span starts inverted (first at the last column, last at 1) so that the min and max in part
  // narrow it to the columns of the parts found.
  std::int64_t first = kLineColumns;
  std::int64_t last = 1;
  const auto part = [&](std::int64_t from, std::int64_t to, std::string text) {
    parts.push_back(std::move(text));
    first = std::min(first, from);
    last = std::max(last, to);
  };

  const std::string_view class_field = columns(data, kClassField);
  const std::string_view population_field = columns(data, kPopulationField);
  // A comma in the class or population field is taken as a sign that the fields have moved.
  if (class_field.find(',') != std::string_view::npos) {
    part(kClassField.first, kClassField.last, "a comma in the class field " + shown(class_field));
  }
  if (population_field.find(',') != std::string_view::npos) {
    part(kPopulationField.first, kPopulationField.last, "a comma in the population field " + shown(population_field));
  }
  // A word that runs across the edge of a field has been cut by it.
  struct Edge {
    std::int64_t last_before;
    std::string_view where;
  };
  constexpr Edge kEdges[] = {{kPopulationField.first - 1, "where the population field begins"},
                             {kPopulationField.last, "where the population field ends"},
                             {kIsoCodeField.first - 1, "where the ISO code field begins"},
                             {kIsoCodeField.last, "where the ISO code field ends"}};
  std::int64_t cut_word_end = 0;
  // Each edge is cut when the columns on both sides of it are non-blank. word_around then finds
  // the whole word across it.
  for (const Edge& edge : kEdges) {
    if (is_blank(column_of(data, edge.last_before)) || is_blank(column_of(data, edge.last_before + 1))) continue;
    auto [from, to] = word_around(data, edge.last_before);
    // A word that covers two edges, such as one running over the whole ISO code field, ends at the
    // same column both times and is reported once.
    if (to == cut_word_end) continue;  // one word across two edges
    cut_word_end = to;
    // The start is kept after the class field, so the span of a word reaching back into it begins
    // at the population field.
    from = std::max<std::int64_t>(from, kClassField.last + 1);
    part(from, to, "the text " + shown(columns(data, from, to)) + " runs across column " +
                       std::to_string(edge.last_before + 1) + ", " + std::string(edge.where));
  }
  const std::string_view iso(reinterpret_cast<const char*>(iso_code), kIsoCodeLength);
  const bool iso_blank = iso.find_first_not_of(' ') == std::string_view::npos;
  const bool iso_letters = std::all_of(iso.begin(), iso.end(), [](char c) { return is_letter(static_cast<unsigned char>(c)); });
  // The free columns between the population and the ISO code.
  const Columns gap{kPopulationField.last + 1, kIsoCodeField.first - 1};
  const std::string field_name = "columns " + std::to_string(kIsoCodeField.first) + "-" + std::to_string(kIsoCodeField.last);
  // A code that is neither three letters nor blank is always reported. A blank code is questioned
  // only when no other part was found, and only if text stands in the gap or after the field.
  if (!iso_letters && !iso_blank) {
    part(kIsoCodeField.first, kIsoCodeField.last, "an ISO code " + shown(iso) + " that is not three letters");
  } else if (iso_blank && parts.empty()) {
    // A blank code field is a language without a code, unless text stands
    // beside it where the code may have moved.
    const std::string_view after = without_trailing_blanks(columns(data, kIsoCodeField.last + 1, kLineColumns));
    if (has_text(data, gap.first, gap.last)) {
      part(gap.first, gap.last,
           "no ISO code in " + field_name + ", but text beside them in columns " + std::to_string(gap.first) + "-" +
               std::to_string(gap.last) + " " + shown(columns(data, gap)));
    } else if (!after.empty()) {
      // The index is counted from kIsoCodeField.last + 1, so adding it gives the column of the
      // first text after the field. after is non-empty here, so a non-blank is always found.
      const auto first_text = static_cast<std::int64_t>(after.find_first_not_of(' '));
      part(kIsoCodeField.last + 1 + first_text, kIsoCodeField.last + static_cast<std::int64_t>(after.size()),
           "no ISO code in " + field_name + ", but text after them " +
               shown_line(after.substr(static_cast<std::size_t>(first_text))));
    }
  }
  // All parts found on the line go into one finding, spanning from the first column of any part to
  // the last.
  if (parts.empty()) return;
  std::string text = "the data line's fields look moved: ";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : ", ") + parts[i];
  findings_.add(FindingKind::DataLineMoved, record_line_, first, last,
                text + "; the run reads population " + number_text(population) + " and ISO code " + shown(iso));
}

void CheckMode::check_language_name() {
  // The stored name line is checked, not the current record, and findings are placed at the name
  // line's own number.
  const std::string_view line(reinterpret_cast<const char*>(name_line_.data()), kLineColumns);
  const auto length = static_cast<std::size_t>(language_name_length(name_line_.data()));
  const std::int64_t at = name_line_number_;
  if (length == 0) {
    findings_.add(FindingKind::EmptyName, at, 1, 1,
                  "the name line " + shown_line(line) +
                      " gives an empty language name; the report shows this language without a name");
    return;
  }
  // The name ended at a blank or TAB before its full width, and not at the "{". Text after it,
  // before a "{" or with no "{" at all, is reported as a cut name.
  if (length < static_cast<std::size_t>(kLanguageNameLength) && line[length] != kNameComment) {
    // More text after the blank or TAB that ends the name: the rest of a
    // name written with a blank, up to a "{" or to the line's end.
    const std::size_t brace = line.find(static_cast<char>(kNameComment), length);
    const std::size_t more = line.find_first_not_of(" \t", length);
    const std::string shows = "the name ends at the first blank or TAB, and the report shows " + shown(line.substr(0, length));
    // Only text between the name's end and the "{" counts when a brace follows. A name followed
    // directly by blanks and then "{" gives no finding.
    if (brace != std::string_view::npos && more < brace) {
      findings_.add(FindingKind::NameCutAtBlank, at, static_cast<std::int64_t>(more) + 1, static_cast<std::int64_t>(brace),
                    "the name line " + shown_line(line.substr(0, brace + 1)) + " holds more of the name before its \"{\"; " +
                        shows);
    } else if (brace == std::string_view::npos && more != std::string_view::npos) {
      const std::string_view text = without_trailing_blanks(line);
      findings_.add(FindingKind::NameCutAtBlank, at, static_cast<std::int64_t>(more) + 1,
                    static_cast<std::int64_t>(text.size()),
                    "the name line " + shown_line(text) + " holds more text after a blank or TAB, and no \"{\" before it; " +
                        shows);
    }
  }
  // The report prints the first 42 bytes of the name.
  for (std::size_t i = 0; i < length && i < static_cast<std::size_t>(kPrintedNameLength);) {
    // The name is walked character by character, and the first character whose bytes run past the
    // printed width is reported. With a width of 42, a 3-byte character at index 40 ends at 43 and
    // is named.
    const auto bytes = static_cast<std::size_t>(character_length(static_cast<unsigned char>(line[i])));
    if (i + bytes > static_cast<std::size_t>(kPrintedNameLength)) {
      findings_.add(FindingKind::NameCutInCharacter, at, static_cast<std::int64_t>(i) + 1,
                    static_cast<std::int64_t>(i + bytes),
                    "the report's name column holds " + std::to_string(kPrintedNameLength) +
                        " bytes and ends inside the character " +
                        shown(line.substr(i, bytes)) + "; the report shows it broken");
      break;
    }
    i += bytes;
  }
}

}  // namespace wlm
