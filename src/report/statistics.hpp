// The statistics of the language being read and the language line.
#pragma once

#include <cstdint>

#include "limits.hpp"
#include "records/io/output_unit.hpp"
#include "report/presence_set.hpp"
#include "words/composite_codes.hpp"

namespace wlm {

struct LanguageStatistics {
  std::int64_t nw = 0;          // counted entries
  float segment_sum = 0.0f;     // sum of the segment counts of the segmented word lines
  PresenceSet presence;         // distinct segment codes of the counted entries
};

// Adds one segmented word entry; an entry of no segments adds to the sum only.
void add_entry(LanguageStatistics& stats, std::int32_t count, const SegmentCode* codes,
               float entry_total, float synonym_count);

// Whether the language gets its line: it has counted entries, and at least
// the minimum word count.
bool is_reported(const LanguageStatistics& stats, std::int32_t minimum_word_count);

// Empties the statistics for the next language.
void clear_statistics(LanguageStatistics& stats);

// Writes the language line when the language is reported; then clears the
// statistics.
void finish_language(OutputUnit& out, LanguageStatistics& stats, const unsigned char* iso_code,
                     const unsigned char* language_name, std::int32_t minimum_word_count);

}  // namespace wlm
