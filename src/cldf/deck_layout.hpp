// The rules of a deck as wlmeasure reads it, in the one place the converter
// takes them from: which bytes may be symbols, the marks of the word
// notation, and the columns of the parameter, meaning-list and data lines.
#pragma once

#include <cstddef>
#include <string_view>

#include "limits.hpp"

namespace wlm::cldf::deck {

// The 85 bytes that can be symbols: printable ASCII except the characters
// the deck layout and the word notation give a meaning (comma, %, ", *, ~,
// $, /, X, {). Capital letters first (transcriptions seldom use them, so
// they stand out as stand-ins), then digits, small letters and punctuation.
inline constexpr std::string_view kUsableSymbols =
    "ABCDEFGHIJKLMNOPQRSTUVWYZ0123456789abcdefghijklmnopqrstuvwxyz!#&'()+-.:;<=>?@[\\]^_`|}";
static_assert(kUsableSymbols.size() == 85);

inline constexpr char kLoanwordMark = '%';
inline constexpr char kJoinTwo = '~';    // the two symbols before it are one segment
inline constexpr char kJoinThree = '$';  // the three symbols before it are one segment
inline constexpr std::string_view kSynonymSeparator = ", ";

// The parameter line: synonym limit, minimum word count, date limit and
// loanword switch, each right-aligned in six columns.
inline constexpr int kNumberColumns = 6;
inline constexpr int kSynonymLimit = 1;
inline constexpr int kDateLimit = 0;

// The meaning list: one number in columns 1-3 under this format, 0 ends it.
inline constexpr std::string_view kMeaningListFormat = "(I3)";
inline constexpr int kMeaningDigits = 3;
inline constexpr int kMaxMeanings = kMaxMeaningNumber;

// The data line: class in columns 1-2 and population in 19-30 left blank (a
// blank population reads as 0, which no date filter skips); columns 3-18 are
// never read and hold the Glottocode; the ISO code stands in columns 40-42.
inline constexpr int kFreeColumn = 3;
inline constexpr std::size_t kFreeWidth = 16;
inline constexpr int kIsoColumn = 40;
inline constexpr std::size_t kIsoLength = static_cast<std::size_t>(kIsoCodeLength);

// A name line holds the name up to the first blank, TAB or {; the report
// prints this many bytes of it. A line whose column 1 is a digit is a word line.
inline constexpr char kNameEnd = '{';
inline constexpr std::size_t kNameBytes = static_cast<std::size_t>(kPrintedNameLength);

// Every line stays within this many bytes, so that loanword exclusion finds
// two blank columns after each entry.
inline constexpr std::size_t kLineBytes = static_cast<std::size_t>(kDeckLineBytes);

// Forms of one meaning written per entry: the first is counted, the second
// takes its place when the first is a loan and loans are excluded.
inline constexpr std::size_t kFormsPerEntry = static_cast<std::size_t>(kSynonymsWritten);

}  // namespace wlm::cldf::deck
