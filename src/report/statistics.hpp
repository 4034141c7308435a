// The statistics of the language being read and the language line.
#pragma once

#include <cstdint>
#include <span>

#include "limits.hpp"
#include "records/io/output_unit.hpp"
#include "report/presence_set.hpp"
#include "report/report_layouts.hpp"
#include "words/composite_codes.hpp"

namespace wlm {

struct LanguageStatistics {
  std::int64_t nw = 0;          // counted entries
  std::int64_t segment_sum = 0; // sum of the segment counts of the segmented word lines, exact
  PresenceSet presence;         // distinct segment codes of the counted entries
};

// Adds one segmented word entry, given by its segment codes; an entry of no
// segments is not counted.
void add_entry(LanguageStatistics& stats, std::span<const SegmentCode> segments);

// True when a finished language of `nw` counted entries is reported: it has
// counted entries and at least the minimum word count.
inline bool language_reported(std::int64_t nw, std::int32_t minimum_word_count) {
  return nw > 0 && nw >= minimum_word_count;
}
inline bool language_reported(const LanguageStatistics& stats, std::int32_t minimum_word_count) {
  return language_reported(stats.nw, minimum_word_count);
}

// MWL of a reported language: the float nearest to the exact quotient of the
// segment sum and NW.
float mean_word_length(std::int64_t segment_sum, std::int64_t nw);
inline float mean_word_length(const LanguageStatistics& stats) { return mean_word_length(stats.segment_sum, stats.nw); }

// Clears the statistics for the next language.
void clear_statistics(LanguageStatistics& stats);

// Writes the language line under the report's layout when the language has
// counted entries and at least the minimum word count. MWL is the float
// nearest to the exact mean.
void finish_language(OutputUnit& out, const ReportLayouts& layouts, const LanguageStatistics& stats,
                     const unsigned char* iso_code, const unsigned char* language_name,
                     std::int32_t minimum_word_count);

}  // namespace wlm
