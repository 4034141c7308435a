#include "words/segmentation.hpp"

#include "words/loanwords.hpp"
#include "support/fixtures.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace wlm {
namespace {

// The alphabet of the examples: p t k a e i o u l m n s h, codes 1 to 13.
constexpr std::string_view kExampleSymbols = "ptkaeioulmnsh";

using testing::make_alphabet;

// A whole deck line as read: the text, then blanks up to column 402.
LineBuffer deck_line(std::string_view text) {
  LineBuffer line;
  line.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(kLineColumns); ++i) {
    line[i] = static_cast<unsigned char>(text[i]);
  }
  return line;
}

// A word line whose gloss TAB stands in the given column.
LineBuffer word_line_with_tab_at(int tab_column, std::string_view entry) {
  std::string text = "  1";
  text.resize(static_cast<std::size_t>(tab_column - 1), 'g');
  text += '\t';
  text += entry;
  return deck_line(text);
}

std::vector<SegmentCode> codes_of(const SegmentedEntry& entry) {
  return {entry.segments().begin(), entry.segments().end()};
}

std::vector<SegmentCode> segment(LineBuffer line, std::string_view symbols, bool loanword_switch = false) {
  const SymbolAlphabet alphabet = make_alphabet(symbols);
  CompositeTables tables;
  tables.reset(alphabet.count);
  SegmentedEntry entry;
  segment_entry(line, alphabet, loanword_switch, tables, entry);
  return codes_of(entry);
}

struct EntryCase {
  std::string_view line;
  std::vector<SegmentCode> codes;
};

TEST(Segmentation, WorkedExampleInOneRun) {
  const SymbolAlphabet alphabet = make_alphabet(kExampleSymbols);
  CompositeTables tables;
  tables.reset(alphabet.count);
  SegmentedEntry entry;

  const EntryCase cases[] = {
      {"  1water\tkala", {3, 4, 9, 4}},
      {"  2water\tpa\"ka*", {1, 17, 3, 30}},
      {"  3water\tkyla", {3, 9, 4}},
      {"  4water\tts~a", {40, 4}},
      {"  5water\tts~ah$", {41}},
      {"  6water\tkala, tumo", {3, 4, 9, 4}},
      {"  7water\tXXX", {}},
  };
  for (const EntryCase& c : cases) {
    LineBuffer line = deck_line(c.line);
    segment_entry(line, alphabet, false, tables, entry);
    EXPECT_EQ(codes_of(entry), c.codes) << c.line;
  }
  EXPECT_EQ(tables.last_code(), 41);
}

TEST(Segmentation, EntryTextRules) {
  const EntryCase cases[] = {
      {"  1gloss\tkala,tumo", {3, 4, 9, 4}},
      {"  1gloss\tka la", {3, 4}},
      {"  1gloss\tka\tla", {3, 4, 9, 4}},
      {"  1gloss\tkyl%a9", {3, 9, 4}},
      {"  1gloss\ta\"\"", {30}},
      {"  1gloss\ta*", {30}},
      {"  1gloss\ta\"*", {43}},
      {"  1gloss\ta*\"", {43}},
      {"  1gloss\tts~\"", {53}},
      {"  1gloss\ttsa$*", {66}},
      {"  1gloss\tts~a~", {41}},
      // A modifier, tilde or dollar sign with too few segments before it is
      // passed over and the scan goes on.
      {"  1gloss\t\"*ka", {3, 4}},
      {"  1gloss\t~$ka", {3, 4}},
      {"  1gloss\ta~ka", {4, 3, 4}},
      {"  1gloss\tka$la", {3, 4, 9, 4}},
      {"  1gloss\t*~$", {}},
  };
  for (const EntryCase& c : cases) {
    EXPECT_EQ(segment(deck_line(c.line), kExampleSymbols), c.codes) << c.line;
  }
}

TEST(Segmentation, IgnoredJoinersHandOutNoCode) {
  const SymbolAlphabet alphabet = make_alphabet(kExampleSymbols);
  CompositeTables tables;
  tables.reset(alphabet.count);
  SegmentedEntry entry;
  LineBuffer line = deck_line("  1gloss\t~k~a$l$");
  segment_entry(line, alphabet, false, tables, entry);
  EXPECT_EQ(codes_of(entry), std::vector<SegmentCode>{40});
  EXPECT_EQ(tables.last_code(), 40);
}

TEST(Segmentation, FindingTheEntry) {
  const EntryCase cases[] = {
      {"  1kala", {}},                      // no TAB at all
      {"\tkala", {}},                       // column 1 is never examined
      {"\t\tkala", {3, 4, 9, 4}},           // ... but column 2 is
      {"  1gloss\t / //   /", {}},          // nothing but blanks and slashes
      {"  1gloss\t/ /kala", {3, 4, 9, 4}},  // stepped over
      {"  1gloss\t\t\tkala", {3, 4, 9, 4}},
      {"  1gl\t\tpa\tkala", {1, 4, 3, 4, 9, 4}},  // later TABs belong to the entry
      {"  1gloss\t", {}},
  };
  for (const EntryCase& c : cases) {
    EXPECT_EQ(segment(deck_line(c.line), kExampleSymbols), c.codes) << c.line;
  }
}

TEST(Segmentation, MissingMark) {
  // X is 1, x is 2, a is 3.
  const EntryCase cases[] = {
      {"  1gloss\tXXX", {}},
      {"  1gloss\tXXXa", {}},
      {"  1gloss\t/ XXX", {}},
      {"  1gloss\tXXa", {1, 1, 3}},
      {"  1gloss\txxx", {2, 2, 2}},
      {"  1gloss\tXxXX", {1, 2, 1, 1}},
      {"  1gloss\taXXX", {3, 1, 1, 1}},
  };
  for (const EntryCase& c : cases) {
    EXPECT_EQ(segment(deck_line(c.line), "Xxa"), c.codes) << c.line;
  }
}

TEST(Segmentation, EntriesAtTheEndOfTheLine) {
  struct Case {
    int tab_column;
    std::string_view entry;
    std::vector<SegmentCode> codes;
  };
  // X is 1, k is 2, a is 3.
  const Case cases[] = {
      {398, "ka", {2, 3}},
      {399, "ka", {2}},
      {400, "ka", {}},        // the entry would start past column 400
      {398, "XX", {1, 1}},    // columns past 400 hold no X
      {399, "X", {1}},
      {397, "XXX", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(segment(word_line_with_tab_at(c.tab_column, c.entry), "Xka"), c.codes)
        << "TAB in column " << c.tab_column << ", entry " << c.entry;
  }
}

TEST(Segmentation, TabOnlyInColumn400) {
  std::string text(399, 'k');
  text += '\t';
  EXPECT_TRUE(segment(deck_line(text), kExampleSymbols).empty());
}

TEST(Segmentation, LongestEntryKeepsEverySegment) {
  const std::string text = "g\t" + std::string(398, 'a');
  LineBuffer line = deck_line(text);
  // Whatever stands in the spare columns is not part of the entry.
  line[400] = 'a';
  line[401] = 'a';
  const std::vector<SegmentCode> codes = segment(line, kExampleSymbols);
  EXPECT_EQ(codes, std::vector<SegmentCode>(398, 4));
}

TEST(Segmentation, EveryEntryStartsAfresh) {
  const SymbolAlphabet alphabet = make_alphabet(kExampleSymbols);
  CompositeTables tables;
  tables.reset(alphabet.count);
  SegmentedEntry entry;
  entry.count = 7;

  LineBuffer full = deck_line("g\t" + std::string(398, 'k'));
  segment_entry(full, alphabet, false, tables, entry);
  EXPECT_EQ(entry.count, 398);

  LineBuffer empty = deck_line("  1gloss\t");
  segment_entry(empty, alphabet, false, tables, entry);
  EXPECT_EQ(entry.count, 0);

  LineBuffer one = deck_line("  1gloss\tp");
  segment_entry(one, alphabet, false, tables, entry);
  EXPECT_EQ(codes_of(entry), std::vector<SegmentCode>{1});
}

// The rules in the order the deck format states them: loanword exclusion of
// the examined text whenever the switch is on, then the missing mark, then
// the scan of the first synonym, handing out composite codes on first sight.
std::vector<SegmentCode> segment_by_the_rules(LineBuffer line, const SymbolAlphabet& alphabet, bool loanword_switch,
                                              CompositeTables& tables) {
  const std::int32_t start = find_entry_start(line);
  if (loanword_switch) exclude_loanwords(line, start);
  if (line_column(line, start) == 'X' && line_column(line, start + 1) == 'X' && line_column(line, start + 2) == 'X') {
    return {};
  }
  const SegmentCode nsym = alphabet.count;
  std::vector<SegmentCode> list;
  for (std::int32_t column = start; column <= kLineColumns; ++column) {
    const unsigned char c = line_column(line, column);
    if (c == ' ' || c == ',') break;
    const std::size_t n = list.size();
    if (c == '"' || c == '*') {
      if (n > 0) list.back() += (c == '"' ? 1 : 2) * nsym;
    } else if (c == '~') {
      if (n >= 2) {
        const SegmentCode code = tables.pair(list[n - 2], list[n - 1]);
        list.pop_back();
        list.back() = code;
      }
    } else if (c == '$') {
      if (n >= 3) {
        const SegmentCode code = tables.triple(list[n - 3], list[n - 2], list[n - 1]);
        list.resize(n - 2);
        list.back() = code;
      }
    } else if (symbol_code(alphabet, c) != 0) {
      list.push_back(symbol_code(alphabet, c));
    }
  }
  return list;
}

// Random word lines, one run of tables each: segment_entry must give every
// entry the codes the rules give, and hand out the same composite codes in
// the same order, whether or not a mark, a missing mark, a new sequence or
// the end of column 400 comes into the entry. The second alphabet makes the
// percent sign and the X symbols as well.
TEST(Segmentation, AgreesWithTheRulesOnRandomEntries) {
  const std::string_view pieces[] = {"a", "b", "c", "d", "e", "a", "b", "\"", "*", "~", "$", ",", ", ",
                                     "%", " ", "/", "X", "XXX", "  ", " /", "\t"};
  for (const std::string_view symbols : {std::string_view("abcde"), std::string_view("ab%Xc")}) {
    for (const bool loanword_switch : {true, false}) {
      SCOPED_TRACE(std::string(symbols) + (loanword_switch ? ", switch on" : ", switch off"));
      const SymbolAlphabet alphabet = make_alphabet(symbols);
      CompositeTables tables;
      CompositeTables expected_tables;
      tables.reset(alphabet.count);
      expected_tables.reset(alphabet.count);
      SegmentedEntry entry;
      std::mt19937 random(17);
      for (int k = 0; k < 30000; ++k) {
        // The TAB in column 5 to 12, or late enough that the entry runs into
        // column 400, or (rarely) nowhere.
        const std::uint32_t where = random() % 20;
        std::string text = where == 0 ? std::string(380, 'g') : where == 1 ? "  1gloss" : "12  " + std::string(random() % 8, 'g');
        if (where == 0) text.resize(385 + random() % 16, 'g');
        text += where == 1 && random() % 2 == 0 ? "" : "\t";
        const std::uint32_t length = random() % 14;
        for (std::uint32_t i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
        if (random() % 2 == 0) text += " //";
        SCOPED_TRACE(text);

        LineBuffer line = deck_line(text);
        const std::vector<SegmentCode> expected = segment_by_the_rules(line, alphabet, loanword_switch, expected_tables);
        segment_entry(line, alphabet, loanword_switch, tables, entry);
        ASSERT_EQ(codes_of(entry), expected);
        ASSERT_EQ(tables.last_code(), expected_tables.last_code());
      }
      EXPECT_GT(tables.pair_count(), 50u);  // new sequences kept coming
      EXPECT_GT(tables.triple_count(), 50u);
    }
  }
}

}  // namespace
}  // namespace wlm
