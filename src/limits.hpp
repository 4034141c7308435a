// Fixed limits of the data model and of the record layer, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wlm {

// Deck lines and the line buffer.
inline constexpr int kLineColumns = 400;          // columns read into the line buffer
inline constexpr int kLineBufferColumns = 402;    // two spare blank columns for loanword exclusion

// Meanings.
inline constexpr int kMaxMeaningNumber = 100;     // meaning slot table covers 1..100
inline constexpr int kMaxMeaningStatements = 101; // statements read for the meaning list at most
inline constexpr int kMeaningListFormatLength = 72;

// Symbol alphabet.
inline constexpr int kMaxSymbols = 100;

// Language fields.
inline constexpr int kIsoCodeLength = 3;
inline constexpr int kLanguageNameLength = 50;
inline constexpr int kPrintedNameLength = 42;

// --check, after the line that ends the run: from a pipe or a terminal it
// looks at no more than this many bytes, for no longer than this time (a
// regular file it reads to its end).
inline constexpr std::int64_t kUnreadLookBytes = std::int64_t{1} << 20;
inline constexpr int kUnreadLookMilliseconds = 500;

// The table for tools: MWL is edited in a field this wide, then its leading
// blanks are dropped.
inline constexpr int kTableRealFieldWidth = 16;
// The table of entries holds its rows back up to this many bytes and writes
// them at once.
inline constexpr std::size_t kEntryRowsHeldBytes = std::size_t{1} << 16;
// The segment tokens drawn for the table's rarefaction (sr_at_tokens): the
// number taken when none is given, and the range a number given must lie in.
inline constexpr std::int64_t kDefaultRarefactionTokens = 100;
inline constexpr std::int64_t kMinRarefactionTokens = 1;
inline constexpr std::int64_t kMaxRarefactionTokens = 1000000;
// The rarefaction works through the probabilities it needs this many at a
// time, so that its memory stays the same however many tokens a language has.
inline constexpr std::size_t kRarefactionBlock = std::size_t{1} << 12;

// Record layer.
inline constexpr int kInputBlockSize = 132;       // Ctrl-Z rule works on blocks of this size
inline constexpr int kConsoleLineLimit = 130;     // characters of one typed line
inline constexpr int kMaxGroupDepth = 16;         // nesting of parenthesised groups in a format
inline constexpr std::int64_t kMaxFormatNumber = 2147483647;
inline constexpr int kFormatNumberDigits = 16;    // only the first 16 digits of a number count

// Decks written by wlmeasure-cldf.
inline constexpr int kDeckLineBytes = kLineColumns - 2;  // two blank columns stay after every entry: loanword
                                                         // exclusion needs them to see where the entry ends
inline constexpr int kSynonymsWritten = 2;                // forms of one concept written per entry

}  // namespace wlm
