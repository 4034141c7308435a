// The rules of a deck as wlmeasure reads it, as the converter uses them:
// which bytes may be symbols, the marks of the word notation, and the columns
// of the parameter, meaning-list and data lines. Every rule is taken from the
// run's own homes (deck/deck_lines.hpp, words/entry_notation.hpp,
// limits.hpp), which need nothing but the standard library; this file only
// gives them the shape the deck writer wants.
#pragma once

#include <cstddef>
#include <string_view>

#include "deck/deck_lines.hpp"
#include "limits.hpp"
#include "words/entry_notation.hpp"

namespace wlm::wordlist::deck {

// The 85 bytes that can be symbols: printable ASCII except the characters
// the deck layout and the word notation give a meaning (comma, %, ", *, ~,
// $, /, X, {). Capital letters first (transcriptions seldom use them, so
// they stand out as stand-ins), then digits, small letters and punctuation.
inline constexpr std::string_view kUsableSymbols =
    "ABCDEFGHIJKLMNOPQRSTUVWYZ0123456789abcdefghijklmnopqrstuvwxyz!#&'()+-.:;<=>?@[\\]^_`|}";
static_assert(kUsableSymbols.size() == 85);

// None of them means anything else in a deck: in an entry, at its start, or
// in a name line.
constexpr bool usable_as_symbols(std::string_view symbols) {
  for (const char c : symbols) {
    const auto b = static_cast<unsigned char>(c);
    if (never_a_segment(b, true) || b == kEntrySlash || b == kMissingMark || ends_language_name(b)) return false;
  }
  return true;
}
static_assert(usable_as_symbols(kUsableSymbols));

inline constexpr char kLoanwordMark = static_cast<char>(wlm::kLoanwordMark);
inline constexpr char kJoinTwo = static_cast<char>(wlm::kJoinTwo);      // the two symbols before it are one segment
inline constexpr char kJoinThree = static_cast<char>(wlm::kJoinThree);  // the three symbols before it are one segment
inline constexpr char kGlossEnd = static_cast<char>(wlm::kGlossEnd);
// The first synonym ends at the comma; a blank after it keeps the entry
// readable.
inline constexpr char kSynonymSeparator[] = {static_cast<char>(kSynonymEnd), ' ', '\0'};

// The parameter line: synonym limit, minimum word count, date limit and
// loanword switch, each right-aligned in its field.
inline constexpr int kNumberColumns = kParameterFieldWidth;
inline constexpr int kSynonymLimit = 1;
inline constexpr int kDateLimit = 0;

// The meaning list: one number in columns 1-3 under this format, 0 ends it.
inline constexpr std::string_view kMeaningListFormat = "(I3)";
inline constexpr int kMeaningDigits = kMeaningNumberDigits;
inline constexpr int kMaxMeanings = kMaxMeaningNumber;

// The data line: class and population left blank (a blank population reads
// as 0, which no date filter skips); the columns between the class and the
// population are never read and hold the Glottocode; then the ISO code.
inline constexpr int kFreeColumn = kClassField.last + 1;
inline constexpr std::size_t kFreeWidth = static_cast<std::size_t>(kPopulationField.first - kFreeColumn);
inline constexpr int kIsoColumn = kIsoCodeField.first;
inline constexpr std::size_t kIsoLength = static_cast<std::size_t>(kIsoCodeField.width());

// A name line holds the name up to the first blank, TAB or {; the report
// prints this many bytes of it.
inline constexpr std::size_t kNameBytes = static_cast<std::size_t>(kPrintedNameLength);

// Every line stays within this many bytes, so that loanword exclusion finds
// two blank columns after each entry.
inline constexpr std::size_t kLineBytes = static_cast<std::size_t>(kDeckLineBytes);

// Forms of one meaning written per entry: the first is counted, the second
// takes its place when the first is a loan and loans are excluded.
inline constexpr std::size_t kFormsPerEntry = static_cast<std::size_t>(kSynonymsWritten);

}  // namespace wlm::wordlist::deck
