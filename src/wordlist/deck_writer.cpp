#include "wordlist/deck_writer.hpp"

#include <algorithm>

#include "deck/library.hpp"
#include "text/utf8_text.hpp"
#include "wordlist/deck_layout.hpp"

namespace wlm::wordlist {

using text::cut_at_character;
using text::replace_controls;

namespace {

// What a deck line may hold of a free text: no control character, cut at a
// character boundary so that the line stays within its columns.
std::string line_text(std::string_view text, std::size_t room) {
  return std::string(cut_at_character(replace_controls(text, ' ', false), room));
}

std::string right_aligned(long value, int width) {
  std::string digits = std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), ' ') + digits;
}

}  // namespace

std::string name_line(const Language& language) {
  std::string name = replace_controls(language.name.empty() ? language.id : language.name, '_', true);
  std::replace_if(name.begin(), name.end(), [](char c) { return ends_language_name(static_cast<unsigned char>(c)); }, '_');
  if (name.empty() || is_decimal_digit(static_cast<unsigned char>(name[0]))) name.insert(name.begin(), '_');
  return std::string(cut_at_character(name, deck::kNameBytes));
}

namespace {

bool is_glottocode(const std::string& code) {
  return !code.empty() && code.size() <= deck::kFreeWidth && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Class and population blank, the Glottocode in the columns never read,
// the ISO code in its columns.
std::string data_line(const Language& language) {
  std::string line(static_cast<std::size_t>(deck::kFreeColumn - 1), ' ');
  if (is_glottocode(language.glottocode)) line += language.glottocode;
  if (is_iso_code(language.iso_code)) {
    line.resize(static_cast<std::size_t>(deck::kIsoColumn - 1), ' ');
    line += language.iso_code;
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// The entry: the symbols of each form, the loanword mark after a loan.
std::string entry_text(const Entry& entry, const Wordlist& list, const SymbolTable& symbols) {
  std::string text;
  for (std::size_t i = 0; i < entry.forms.size(); ++i) {
    if (i > 0) text += deck::kSynonymSeparator;
    const Form& form = list.forms[static_cast<std::size_t>(entry.forms[i])];
    for (const SegmentId s : form.segments) text += symbols.code[static_cast<std::size_t>(s)];
    if (form.loan) text += deck::kLoanwordMark;
  }
  return text;
}

std::string number_field(std::int32_t meaning) { return std::to_string(meaning) + " "; }

// Bytes left for the gloss of a word line; negative when the entry alone
// passes the line's columns.
long gloss_room(std::int32_t meaning, const std::string& entry) {
  return static_cast<long>(deck::kLineBytes) - static_cast<long>(number_field(meaning).size() + 1 + entry.size());
}

const Meaning& meaning_numbered(const std::vector<Meaning>& meanings, std::int32_t number) {
  return *std::lower_bound(meanings.begin(), meanings.end(), number,
                           [](const Meaning& m, std::int32_t n) { return m.number < n; });
}

class DeckText {
 public:
  DeckText(const Wordlist& list, const SymbolTable& symbols) : list_(list), symbols_(symbols) {}

  void line(std::string_view text) {
    text_ += text;
    text_ += '\n';
    ++lines_;
  }

  void control_block(const std::vector<Meaning>& meanings, const DeckSettings& settings) {
    line(right_aligned(deck::kSynonymLimit, deck::kNumberColumns) +
         right_aligned(settings.min_words, deck::kNumberColumns) +
         right_aligned(deck::kDateLimit, deck::kNumberColumns) +
         right_aligned(settings.exclude_loans ? 1 : 0, deck::kNumberColumns));
    line(deck::kMeaningListFormat);
    for (const Meaning& meaning : meanings) {
      const std::string number = right_aligned(meaning.number, deck::kMeaningDigits) + " ";
      line(number + line_text(meaning.gloss, deck::kLineBytes - number.size()));
    }
    line(right_aligned(0, deck::kMeaningDigits));
    // Each symbol on its line, the segment it stands for after a blank; a
    // blank inside the segment is shown as _, so that no alphabet line
    // looks like several symbols written on one line.
    for (const SegmentId s : symbols_.order) {
      const std::string& code = symbols_.code[static_cast<std::size_t>(s)];
      if (code.size() == 1) {
        line(code + " " + std::string(cut_at_character(replace_controls(segment(s), '_', true), deck::kLineBytes - 2)));
      }
    }
    line("");
    line("separator: " + std::to_string(symbols_.order.size()) + " segments, " + std::to_string(symbols_.singles) +
         " as single symbols, " + std::to_string(symbols_.pairs) + " as pairs joined by " + deck::kJoinTwo + ", " +
         std::to_string(symbols_.triples) + " as triples joined by " + deck::kJoinThree);
  }

  void language(const LanguageEntries& language, const std::vector<Meaning>& meanings) {
    const Language& l = list_.languages[static_cast<std::size_t>(language.language)];
    name_lines_.push_back(lines_ + 1);
    line(name_line(l));
    line(data_line(l));
    for (const Entry& entry : language.entries) {
      const std::string text = entry_text(entry, list_, symbols_);
      const long room = gloss_room(entry.meaning, text);
      line(number_field(entry.meaning) +
           line_text(meaning_numbered(meanings, entry.meaning).gloss, static_cast<std::size_t>(std::max(0L, room))) +
           deck::kGlossEnd + text);
    }
  }

  // The end line; after it, where no reader looks, the given lines and what
  // the joined symbols stand for. No line there begins with a blank or a
  // digit, so that none looks like a language record left unread.
  void end(const std::vector<std::string>& after_end) {
    line("");
    for (const std::string& text : after_end) line(replace_controls(text, ' ', false));
    if (symbols_.pairs + symbols_.triples == 0) return;
    line("Joined symbols and the segments they stand for (not read by wlmeasure):");
    for (const SegmentId s : symbols_.order) {
      const std::string& code = symbols_.code[static_cast<std::size_t>(s)];
      if (code.size() > 1) line("joined " + code + " " + line_text(segment(s), deck::kLineBytes - code.size() - 8));
    }
  }

  WrittenDeck take() { return WrittenDeck{std::move(text_), std::move(name_lines_)}; }

 private:
  const std::string& segment(SegmentId s) const { return list_.segment_names[static_cast<std::size_t>(s)]; }

  const Wordlist& list_;
  const SymbolTable& symbols_;
  std::string text_;
  std::int64_t lines_ = 0;
  std::vector<std::int64_t> name_lines_;
};

}  // namespace

bool is_iso_code(std::string_view code) {
  return code.size() == deck::kIsoLength &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

LineFit fit_entries_to_lines(EntrySelection& selection, const Wordlist& list, const SymbolTable& symbols) {
  LineFit fit;
  for (LanguageEntries& language : selection.languages) {
    for (Entry& entry : language.entries) {
      while (entry.forms.size() > 1 && gloss_room(entry.meaning, entry_text(entry, list, symbols)) < 0) {
        entry.forms.pop_back();
        ++fit.second_forms_dropped;
      }
      if (gloss_room(entry.meaning, entry_text(entry, list, symbols)) < 0) {
        entry.forms.clear();
        ++fit.entries_dropped;
      }
    }
    std::erase_if(language.entries, [](const Entry& e) { return e.forms.empty(); });
    if (language.entries.empty()) selection.languages_without_form.push_back(language.language);
  }
  std::erase_if(selection.languages, [](const LanguageEntries& l) { return l.entries.empty(); });
  std::sort(selection.languages_without_form.begin(), selection.languages_without_form.end());
  return fit;
}

WrittenDeck write_deck(const Wordlist& list, const std::vector<Meaning>& meanings, const EntrySelection& selection,
                       const SymbolTable& symbols, const DeckSettings& settings,
                       const std::vector<std::string>& after_end) {
  DeckText deck(list, symbols);
  deck.control_block(meanings, settings);
  for (const LanguageEntries& language : selection.languages) deck.language(language, meanings);
  deck.end(after_end);
  return deck.take();
}

std::string mapping_table(const Wordlist& list, const SymbolTable& symbols) {
  std::string table = "symbol\tsegment\tfrequency\n";
  for (const SegmentId s : symbols.order) {
    // Control characters beyond ASCII go too; the field is written as every
    // field of the tables is.
    table += symbols.code[static_cast<std::size_t>(s)] + "\t" +
             table_text(replace_controls(list.segment_names[static_cast<std::size_t>(s)], ' ', false)) + "\t" +
             std::to_string(symbols.frequency[static_cast<std::size_t>(s)]) + "\n";
  }
  return table;
}

}  // namespace wlm::wordlist
