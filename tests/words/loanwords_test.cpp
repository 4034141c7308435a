#include "words/loanwords.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "words/segmentation.hpp"
#include "support/fixtures.hpp"

namespace wlm {
namespace {

// Every letter of the examples is a symbol; the loanword mark is not.
constexpr std::string_view kSymbols = "kaltumopesigX";

using testing::make_alphabet;

// Meaning number and gloss, the gloss TAB in the given column, the entry, and
// blanks up to column 402.
LineBuffer word_line(int tab_column, std::string_view entry) {
  std::string text = "  1";
  text.resize(static_cast<std::size_t>(tab_column - 1), 'g');
  text += '\t';
  text += entry;
  LineBuffer line;
  line.fill(' ');
  for (std::size_t i = 0; i < text.size() && i < static_cast<std::size_t>(kLineColumns); ++i) {
    line[i] = static_cast<unsigned char>(text[i]);
  }
  return line;
}

std::string columns_from(const LineBuffer& line, int first, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    text += static_cast<char>(line_column(line, first + static_cast<std::int64_t>(i)));
  }
  return text;
}

constexpr int kTabColumn = 9;  // "  1water" and then the TAB

struct Case {
  std::string_view before;  // the entry after the gloss's TAB
  std::string_view after;   // the buffer from the entry start on
  std::int32_t count;       // segments found afterwards
  int tab_column = kTabColumn;
};

// Rewrites the buffer directly and through segmentation with the switch on.
// Exclusion changes nothing before the entry start, and segmentation rewrites
// the buffer exactly as exclusion does.
void check(const Case& c) {
  SCOPED_TRACE(::testing::Message() << "entry \"" << c.before << "\", TAB in column " << c.tab_column);
  const int entry_start = c.tab_column + 1;
  const LineBuffer original = word_line(c.tab_column, c.before);

  LineBuffer direct = original;
  exclude_loanwords(direct, entry_start);
  EXPECT_EQ(columns_from(direct, entry_start, c.after.size()), c.after);
  EXPECT_EQ(columns_from(direct, 1, static_cast<std::size_t>(c.tab_column)),
            columns_from(original, 1, static_cast<std::size_t>(c.tab_column)));

  const SymbolAlphabet alphabet = make_alphabet(kSymbols);
  CompositeTables tables;
  tables.reset(alphabet.count);
  SegmentedEntry entry;
  LineBuffer segmented = original;
  segment_entry(segmented, alphabet, true, tables, entry);
  EXPECT_EQ(segmented, direct);
  EXPECT_EQ(entry.count, c.count);
}

TEST(LoanwordExclusion, Outcomes) {
  const Case cases[] = {
      {"kala //", "kala //", 4},
      {"kala, tumo, pesi //", "kala, tumo /pesi //", 4},
      {"kala, tumo, pe%si //", "kala, tumo /pe%si //", 4},
      {"kala% //", "XXXa% //", 0},
      {"a% //", "XXX//", 0},
      {"kala%, tumo% //", "XXXa%, tumo% //", 0},
      {"kala, tumo% //", "kala /tumo% //", 4},
      {"kala%, tumo //", "tumo / tumo //", 4},
      {"%kala, tumo //", "tumo / tumo //", 4},
      {"kala%, tumo, pesi //", "tumo / tumo /pesi //", 4},
      {"ka la%, tumo //", "tumo /, tumo //", 4},
      {"kala%,tumo //", "tumo /tumo //", 4},
      {"kala%,  tumo //", "tumo /  tumo //", 4},
  };
  for (const Case& c : cases) {
    check(c);
  }
}

TEST(LoanwordExclusion, WhatTheExaminationSees) {
  const Case cases[] = {
      // Two marks make the entry missing wherever they stand.
      {"ka%la% //", "XXXla% //", 0},
      {"ka%, tu mo% //", "XXX, tu mo% //", 0},
      {"ka% la //", "XXX la //", 0},
      // A mark after a second comma is never seen.
      {"kala%, tumo, pe%si //", "tumo / tumo /pe%si //", 4},
      {"kala, tumo%, pe%si //", "kala /tumo% /pe%si //", 4},
      // Nor is a mark after an end pair.
      {"kala, tumo  %//", "kala, tumo  %//", 4},
      {"kala /%", "kala /%", 4},
      // The entry ends with the line: blanks up to column 400 follow it.
      {"ka%la", "XXXla", 0},
      {"kala%,", " /la%,", 0},
      {"kala%, tumo", "tumo / tumo", 4},
  };
  for (const Case& c : cases) {
    check(c);
  }
}

TEST(LoanwordExclusion, EndOfTheLine) {
  const std::string long_word(387, 'a');
  const std::string long_entry = "k%, " + long_word;          // reaches column 400
  const std::string cut_entry = "k%, " + long_word.substr(1) + ",";  // comma in column 400
  const std::string long_after = long_word + " /aa  ";
  const std::string cut_after = long_word.substr(1) + " /aa / ";

  const Case cases[] = {
      // The missing mark runs into the spare columns.
      {"a%", "XXX ", 0, 398},
      {"%", "XXX", 0, 399},
      {"ka", "ka  ", 2, 398},
      // A second comma in column 400 is cut into the spare column.
      {"ka,lu,", "ka,lu /", 2, 394},
      // A first comma in column 400 leaves an empty second synonym.
      {"ka%,", " /%,  ", 0, 396},
      // The shift's source runs to column 400 without an end pair.
      {long_entry, long_after, 387},
      {cut_entry, cut_after, 386},
  };
  for (const Case& c : cases) {
    check(c);
  }
}

TEST(LoanwordExclusion, EntryStartPastColumn400IsLeftAlone) {
  std::string text(399, '%');
  text[1] = ',';
  text += '\t';
  LineBuffer line;
  line.fill(' ');
  for (std::size_t i = 0; i < text.size(); ++i) {
    line[i] = static_cast<unsigned char>(text[i]);
  }
  const LineBuffer original = line;

  exclude_loanwords(line, kLineColumns + 1);
  EXPECT_EQ(line, original);
  exclude_loanwords(line, kLineColumns + 3);
  EXPECT_EQ(line, original);

  const SymbolAlphabet alphabet = make_alphabet("%,X");
  CompositeTables tables;
  tables.reset(alphabet.count);
  SegmentedEntry entry;
  segment_entry(line, alphabet, true, tables, entry);
  EXPECT_EQ(line, original);
  EXPECT_EQ(entry.count, 0);
}

TEST(LoanwordExclusion, MarkIsAnOrdinaryCharacterWithTheSwitchOff) {
  const SymbolAlphabet alphabet = make_alphabet("ka%");
  CompositeTables tables;
  tables.reset(alphabet.count);
  SegmentedEntry entry;

  LineBuffer line = word_line(kTabColumn, "ka% //");
  segment_entry(line, alphabet, false, tables, entry);
  EXPECT_EQ(entry.count, 3);
  EXPECT_EQ(entry.codes[2], 3);

  segment_entry(line, alphabet, true, tables, entry);
  EXPECT_EQ(entry.count, 0);
}

// The examination as the rules state it, one column at a time: it ends at an
// end pair, at a second comma or after column 400.
LoanwordExamination examine_by_the_rules(const LineBuffer& line, int entry_start) {
  LoanwordExamination seen;
  for (int column = entry_start; column <= kLineColumns; ++column) {
    const unsigned char c = line_column(line, column);
    const unsigned char next = line_column(line, column + 1);
    if (c == ' ' && (next == ' ' || next == '/')) break;
    if (c == ',') {
      if (seen.first_comma != 0) {
        seen.second_comma = column;
        break;
      }
      seen.first_comma = column;
    }
    if (c == '%') {
      if (seen.first_mark == 0) {
        seen.first_mark = column;
      } else {
        seen.second_mark = true;
      }
    }
  }
  return seen;
}

void expect_same(const LoanwordExamination& seen, const LoanwordExamination& expected) {
  EXPECT_EQ(seen.first_mark, expected.first_mark);
  EXPECT_EQ(seen.second_mark, expected.second_mark);
  EXPECT_EQ(seen.first_comma, expected.first_comma);
  EXPECT_EQ(seen.second_comma, expected.second_comma);
}

// The examination passes over eight columns at a time where none of them
// matters; it must still see every mark, comma and end pair the rules see,
// wherever it stands in a word and however near column 400.
TEST(LoanwordExclusion, ExaminationAgreesWithTheRules) {
  const struct {
    std::string_view entry;
    int tab_column;
    bool mark;
  } cases[] = {
      {"kala //", kTabColumn, false},
      {"kala // %", kTabColumn, false},
      {"kala  %", kTabColumn, false},
      {"ka%la //", kTabColumn, true},
      {"kala, tu%mo //", kTabColumn, true},
      {"kala, tumo, pe%si //", kTabColumn, false},  // after a second comma
      {"kalatum %", kTabColumn, true},    // a blank not followed by blank or slash goes on
      {"kalatumo%", kTabColumn, true},   // the mark in the eighth column of a word
      {"kalatum  %", kTabColumn, false},  // the end pair straddles two words
      {"kalatum /%", kTabColumn, false},
      {"kalatumopesikala%", kTabColumn, true},
      {"%", 399, true},                  // the mark in column 400
      {"a%", 398, true},
      {"ab", 398, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.entry << "\" at " << c.tab_column);
    const LineBuffer line = word_line(c.tab_column, c.entry);
    const LoanwordExamination seen = examine_entry(line, c.tab_column + 1);
    EXPECT_EQ(seen.first_mark != 0, c.mark);
    expect_same(seen, examine_by_the_rules(line, c.tab_column + 1));
  }

  // Random entries of blanks, slashes, commas, marks and letters, at every
  // distance from column 400.
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  constexpr std::string_view kBytes = "  //,,%%kalXkalatumo";
  for (int round = 0; round < 20000; ++round) {
    const int tab_column = round % 3 == 0 ? 9 : 380 + static_cast<int>(next(20));
    std::string entry;
    for (std::uint32_t i = 0, n = next(40); i < n; ++i) entry += kBytes[next(static_cast<std::uint32_t>(kBytes.size()))];
    SCOPED_TRACE(::testing::Message() << "\"" << entry << "\" at " << tab_column);
    const LineBuffer line = word_line(tab_column, entry);
    const LoanwordExamination expected = examine_by_the_rules(line, tab_column + 1);
    expect_same(examine_entry(line, tab_column + 1), expected);
    // Started later, past columns that hold no blank, comma or mark (as
    // segmentation starts it where its scan stopped), it sees the same.
    int later = tab_column + 1;
    while (later <= kLineColumns && std::string_view(" ,%").find(static_cast<char>(line_column(line, later))) ==
                                        std::string_view::npos) {
      ++later;
    }
    expect_same(examine_entry(line, later), expected);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace wlm
