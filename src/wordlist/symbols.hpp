// The symbols that stand for the segments in a deck. A deck's symbols are
// single printable ASCII bytes; a word list has more distinct segments than
// there are such bytes, so further segments are written as two symbols
// joined by ~, and beyond those as three joined by $, each of which counts
// as one segment of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wordlist/entries.hpp"

namespace wlm::wordlist {

struct SymbolTable {
  std::vector<std::string> code;        // by SegmentId: "a", "ab~" or "abc$"; empty when not written
  std::vector<long> frequency;          // by SegmentId: occurrences in the written forms
  std::vector<SegmentId> order;         // written segments by falling frequency, ties by first appearance
  std::size_t singles = 0, pairs = 0, triples = 0;
};

// Every distinct segment of the selected forms gets one code. A segment that
// is itself a usable byte keeps it; the other usable bytes go to the other
// segments by falling frequency; the rest get pairs, then triples. Throws
// InputError when even triples do not suffice.
SymbolTable assign_symbols(const Wordlist& list, const EntrySelection& selection);

}  // namespace wlm::wordlist
