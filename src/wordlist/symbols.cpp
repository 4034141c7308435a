/*
 * Counts how often each segment occurs across the forms of the selected entries, then ranks the
 * distinct segments by falling frequency. Codes are handed out in that rank: a segment that is
 * itself one usable byte keeps that byte, the remaining usable bytes go to the other segments, and
 * the rest get joined pairs and then joined triples. The table also tallies how many codes of each
 * length were handed out.
 */
#include "wordlist/symbols.hpp"

#include <algorithm>

#include "text/input_error.hpp"
#include "wordlist/deck_layout.hpp"

namespace wlm::wordlist {

using text::InputError;

namespace {

using deck::kJoinThree;
using deck::kJoinTwo;
using deck::kUsableSymbols;

// The code of the n-th segment (from 0) that gets no single symbol.
std::string joined_code(std::size_t n) {
  // Pairs come first, then triples: n = base + 1 gives symbols 1 and 1 with the pair joiner, and n
  // = base * base gives the first triple, symbols 0, 0 and 0. The capacity check in assign_symbols
  // keeps n below base² + base³.
  const std::size_t base = kUsableSymbols.size();
  if (n < base * base) return {kUsableSymbols[n / base], kUsableSymbols[n % base], kJoinTwo};
  n -= base * base;
  return {kUsableSymbols[n / (base * base)], kUsableSymbols[n / base % base], kUsableSymbols[n % base], kJoinThree};
}

}  // namespace

SymbolTable assign_symbols(const Wordlist& list, const EntrySelection& selection) {
  const std::size_t count = list.segment_names.size();
  SymbolTable table;
  table.code.assign(count, "");
  table.frequency.assign(count, 0);
  for (const LanguageEntries& language : selection.languages) {
    for (const Entry& entry : language.entries) {
      for (const std::int32_t f : entry.forms) {
        for (const SegmentId s : list.forms[static_cast<std::size_t>(f)].segments) {
          // The count before the increment is 0 only on a segment's first occurrence, so each
          // segment enters `order` exactly once, in order of first appearance.
          if (table.frequency[static_cast<std::size_t>(s)]++ == 0) table.order.push_back(s);
        }
      }
    }
  }
  // In order of first appearance so far; the sort keeps that order for ties.
  std::stable_sort(table.order.begin(), table.order.end(), [&](SegmentId a, SegmentId b) {
    return table.frequency[static_cast<std::size_t>(a)] > table.frequency[static_cast<std::size_t>(b)];
  });

  const std::size_t base = kUsableSymbols.size();
  // The single bytes plus every pair plus every triple of usable bytes.
  const std::size_t capacity = base + base * base + base * base * base;
  if (table.order.size() > capacity) {
    throw InputError(std::to_string(table.order.size()) + " distinct segments; a deck can tell " +
                     std::to_string(capacity) + " apart");
  }
  // Segments that are a usable byte keep it.
  std::string taken;
  for (const SegmentId s : table.order) {
    const std::string& name = list.segment_names[static_cast<std::size_t>(s)];
    // Only a one-byte name can keep itself, so a segment written in several UTF-8 bytes always
    // gets an assigned code.
    if (name.size() == 1 && kUsableSymbols.find(name[0]) != std::string_view::npos) {
      table.code[static_cast<std::size_t>(s)] = name;
      taken += name;
    }
  }
  std::size_t next_single = 0;
  std::size_t next_joined = 0;
  for (const SegmentId s : table.order) {
    std::string& code = table.code[static_cast<std::size_t>(s)];
    if (!code.empty()) continue;
    while (next_single < base && taken.find(kUsableSymbols[next_single]) != std::string::npos) ++next_single;
    if (next_single < base) {
      code = std::string(1, kUsableSymbols[next_single++]);
    } else {
      code = joined_code(next_joined++);
    }
  }
  for (const SegmentId s : table.order) {
    const std::size_t length = table.code[static_cast<std::size_t>(s)].size();
    (length == 1 ? table.singles : length == 3 ? table.pairs : table.triples)++;
  }
  return table;
}

}  // namespace wlm::wordlist
