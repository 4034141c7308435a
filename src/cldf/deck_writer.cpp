/*
 * Turns the chosen concepts, the selected entries and the symbol table into a deck's text and
 * notes. write_deck drives a DeckBuilder in a fixed order. First the control block: the parameter
 * line, the meaning list and the single-symbol lines. Then each language's name, data and entry
 * lines, then the end line with the joined symbols after it. Last, finish turns the counters
 * gathered on the way into notes. mapping_table separately lists every symbol with its segment and
 * frequency as tab-separated text.
 */
#include "cldf/deck_writer.hpp"

#include <algorithm>
#include <cstdio>

#include "cldf/utf8_text.hpp"
#include "deck/deck_lines.hpp"
#include "limits.hpp"
#include "words/entry_notation.hpp"

namespace wlm::cldf {

namespace {

constexpr int kNumberColumns = kParameterFieldWidth;  // each number of the parameter line is right-aligned in them
constexpr int kIsoColumn = kIsoCodeField.first;
// The data line's columns between the class and the population are not
// read: the Glottocode goes there.
constexpr int kFreeColumn = kClassField.last + 1;
constexpr std::size_t kFreeWidth = kPopulationField.first - kFreeColumn;

// What a deck line may hold of a free text: no control character, cut at a
// character boundary so that the line stays within its columns.
std::string line_text(std::string_view text, std::size_t room) {
  // Control characters become blanks first and the cut comes after, at a character boundary, so a
  // multi-byte UTF-8 character is never split.
  return std::string(cut_at_character(replace_controls(text, ' ', false), room));
}

std::string right_aligned(long value, int width) {
  std::string digits = std::to_string(value);
  // Numbers wider than the field are not cut. right_aligned(7, 6) gives five blanks and 7, while
  // right_aligned(1234567, 6) gives all seven digits with no blank.
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ') + digits;
}

const std::string& gloss_of(const Concept& c) {
  if (!c.concepticon_gloss.empty()) return c.concepticon_gloss;
  return c.name.empty() ? c.id : c.name;
}

// The language name as the name line must hold it: one word (blanks and
// other white space become _), nothing that ends the name (a left brace), no
// control character, not starting with a digit, at most the 42 bytes the
// report prints.
std::string name_line(const Language& language) {
  std::string name = replace_controls(language.name.empty() ? language.id : language.name, '_', true);
  std::replace_if(name.begin(), name.end(), [](char c) { return ends_language_name(static_cast<unsigned char>(c)); }, '_');
  // A leading underscore keeps a name from being empty or from starting with a digit, which would
  // make its line read as a word line; for example, 7up becomes _7up.
  if (name.empty() || is_decimal_digit(static_cast<unsigned char>(name[0]))) name.insert(name.begin(), '_');
  return std::string(cut_at_character(name, static_cast<std::size_t>(kPrintedNameLength)));
}

bool is_iso_code(const std::string& code) {
  return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool is_glottocode(const std::string& code) {
  // A Glottocode is written only if it fits the free columns, so it never reaches the population
  // field.
  return !code.empty() && code.size() <= kFreeWidth && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Class and population blank (a blank population reads as 0, which no date
// filter skips), the Glottocode in the free columns, the ISO code in 40-42.
std::string data_line(const Language& language, long& invalid_iso_codes) {
  std::string line(static_cast<std::size_t>(kFreeColumn - 1), ' ');
  if (is_glottocode(language.glottocode)) line += language.glottocode;
  if (is_iso_code(language.iso_code)) {
    // Blanks pad up to column kIsoColumn whether or not a Glottocode was written, so the code
    // lands in its fixed columns.
    line.resize(static_cast<std::size_t>(kIsoColumn - 1), ' ');
    line += language.iso_code;
  } else if (!language.iso_code.empty()) {
    ++invalid_iso_codes;
  }
  // Trailing blanks go. When neither code was written, find_last_not_of gives npos, npos + 1 wraps
  // to 0, and the whole line is erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string synonyms_text(const std::vector<const Form*>& synonyms, std::size_t count, const SymbolTable& symbols) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // Each synonym after the first is preceded by the synonym end mark and a blank. A loan carries
    // the loanword mark right after its last symbol.
    if (i > 0) text += {static_cast<char>(kSynonymEnd), ' '};
    for (const SegmentId s : synonyms[i]->segments) text += symbols.code[static_cast<std::size_t>(s)];
    if (synonyms[i]->loan) text += static_cast<char>(kLoanwordMark);
  }
  return text;
}

class DeckBuilder {
 public:
  DeckBuilder(const Wordlist& list, const SymbolTable& symbols) : list_(list), symbols_(symbols) {}

  void line(std::string_view text) {
    deck_.text += text;
    deck_.text += '\n';
  }

  void control_block(const std::vector<std::int32_t>& meaning_concepts, const DeckSettings& settings) {
    line(right_aligned(1, kNumberColumns) + right_aligned(settings.min_words, kNumberColumns) +
         right_aligned(0, kNumberColumns) + right_aligned(settings.exclude_loans ? 1 : 0, kNumberColumns));
    line("(I3)");
    for (std::size_t k = 0; k < meaning_concepts.size(); ++k) {
      // Meaning numbers take three right-aligned columns and a blank; the gloss gets what is left
      // of the line.
      const std::string number = right_aligned(static_cast<long>(k + 1), 3) + " ";
      line(number + line_text(gloss_of(list_.concepts[static_cast<std::size_t>(meaning_concepts[k])]),
                              kDeckLineBytes - number.size()));
    }
    line("  0");
    for (const SegmentId s : symbols_.order) {
      const std::string& code = symbols_.code[static_cast<std::size_t>(s)];
      // Only one-byte codes are listed here; longer codes are listed after the end line by end().
      if (code.size() == 1) line(code + " " + line_text(segment(s), kDeckLineBytes - 2));
    }
    line("");
    line("separator: " + std::to_string(symbols_.order.size()) + " segments, " + std::to_string(symbols_.singles) +
         " as single symbols, " + std::to_string(symbols_.pairs) + " as pairs joined by ~, " +
         std::to_string(symbols_.triples) + " as triples joined by $");
  }

  void language(const LanguageEntries& language, const std::vector<std::int32_t>& meaning_concepts) {
    const Language& l = list_.languages[static_cast<std::size_t>(language.language)];
    line(name_line(l));
    line(data_line(l, invalid_iso_codes_));
    for (const Entry& entry : language.entries) {
      const std::string number = std::to_string(entry.meaning) + " ";
      std::size_t count = entry.synonyms.size();
      std::string text = synonyms_text(entry.synonyms, count, symbols_);
      // The extra byte is the gloss-end mark, and whatever is left goes to the gloss. With
      // 398-byte lines, meaning 12 and a 390-byte synonym text, room is 398 - (3 + 1 + 390) = 4,
      // so the gloss is cut to four bytes.
      const auto room = [&] { return static_cast<long>(kDeckLineBytes) - static_cast<long>(number.size() + 1 + text.size()); };
      // Synonyms are dropped from the end one at a time, each drop counted, until the line fits or
      // only one is left.
      while (room() < 0 && count > 1) {
        ++synonyms_too_long_;
        text = synonyms_text(entry.synonyms, --count, symbols_);
      }
      // When even the first synonym alone is too long, the whole entry is left out rather than
      // cut.
      if (room() < 0) {
        ++entries_too_long_;
        continue;
      }
      // Meaning numbers start at 1, so meaning k names meaning_concepts[k - 1].
      const Concept& meaning_concept = list_.concepts[static_cast<std::size_t>(meaning_concepts[static_cast<std::size_t>(entry.meaning - 1)])];
      line(number + line_text(gloss_of(meaning_concept), static_cast<std::size_t>(room())) +
           static_cast<char>(kGlossEnd) + text);
    }
  }

  // The end line, and after it, where no reader looks, what the joined
  // symbols stand for.
  void end() {
    line("");
    if (symbols_.pairs + symbols_.triples == 0) return;
    line("Joined symbols (the deck ends at the empty line above; these lines are not read):");
    for (const SegmentId s : symbols_.order) {
      const std::string& code = symbols_.code[static_cast<std::size_t>(s)];
      if (code.size() > 1) line(code + " " + line_text(segment(s), kDeckLineBytes - code.size() - 1));
    }
  }

  Deck finish(const EntrySelection& selection) {
    // This must run after every language is written, since the line-length and ISO counters fill
    // up there. Counts of zero give no note, and deck_ is moved out, so the builder is spent
    // afterwards.
    note(selection.forms_beyond_second, "forms beyond the second of a language's concept left out");
    note(selection.forms_without_segments, "forms without any segment left out");
    note(selection.forms_split, "forms without segments split into Unicode grapheme clusters");
    note(synonyms_too_long_, "second forms left out: the line would pass 398 columns");
    note(entries_too_long_, "forms left out: longer than a deck line of 398 columns");
    note(invalid_iso_codes_, "ISO codes that are not three small letters left blank");
    return std::move(deck_);
  }

 private:
  const std::string& segment(SegmentId s) const { return list_.segment_names[static_cast<std::size_t>(s)]; }

  void note(long count, const char* what) {
    if (count > 0) deck_.notes.push_back(std::to_string(count) + " " + what);
  }

  const Wordlist& list_;
  const SymbolTable& symbols_;
  Deck deck_;
  long synonyms_too_long_ = 0;
  long entries_too_long_ = 0;
  long invalid_iso_codes_ = 0;
};

}  // namespace

Deck write_deck(const Wordlist& list, const std::vector<std::int32_t>& meaning_concepts,
                const EntrySelection& selection, const SymbolTable& symbols, const DeckSettings& settings) {
  DeckBuilder builder(list, symbols);
  builder.control_block(meaning_concepts, settings);
  for (const LanguageEntries& language : selection.languages) builder.language(language, meaning_concepts);
  builder.end();
  return builder.finish(selection);
}

std::string mapping_table(const Wordlist& list, const SymbolTable& symbols) {
  // Rows follow symbols.order. Control characters in a segment's name become blanks, so a TAB or
  // line break cannot split its row.
  std::string table = "symbol\tsegment\tfrequency\n";
  for (const SegmentId s : symbols.order) {
    table += symbols.code[static_cast<std::size_t>(s)] + "\t" +
             replace_controls(list.segment_names[static_cast<std::size_t>(s)], ' ', false) + "\t" +
             std::to_string(symbols.frequency[static_cast<std::size_t>(s)]) + "\n";
  }
  return table;
}

}  // namespace wlm::cldf
