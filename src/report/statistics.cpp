/*
 * Keeps one language's running figures (counted entries, total segments, distinct codes) and
 * writes its line in the report. For each language the calls run add_entry for every entry, then
 * finish_language, then clear_statistics before the next language's first entry. finish_language
 * writes nothing for a language that language_reported rejects.
 */
#include "report/statistics.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "records/statements/formatted_io.hpp"
#include "report/float_quotient.hpp"

namespace wlm {
namespace {

// Counts wider than the I7 fields print as asterisks all the same.
std::int32_t field_value(std::int64_t count) {
  // Clamping to the 32-bit maximum keeps the narrowing cast from wrapping to a small or negative
  // number.
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// An entry of no segments changes no figure, so NW and the segment sum count the same entries and
// MWL divides like by like.
void add_entry(LanguageStatistics& stats, std::span<const SegmentCode> segments) {
  if (segments.empty()) return;
  stats.segment_sum += static_cast<std::int64_t>(segments.size());
  stats.presence.add_all(segments);
  ++stats.nw;
}

// Both counts are nonnegative, so the unsigned casts keep their values; nw must be above 0, as it
// is for any reported language.
float mean_word_length(std::int64_t segment_sum, std::int64_t nw) {
  return nearest_float_quotient(static_cast<std::uint64_t>(segment_sum), static_cast<std::uint64_t>(nw));
}

void clear_statistics(LanguageStatistics& stats) {
  stats.nw = 0;
  stats.segment_sum = 0;
  stats.presence.clear();
}

void finish_language(OutputUnit& out, const ReportLayouts& layouts, const LanguageStatistics& stats,
                     const unsigned char* iso_code, const unsigned char* language_name,
                     std::int32_t minimum_word_count) {
  // A language without counted entries is never reported, whatever the minimum.
  if (language_reported(stats, minimum_word_count)) {
    const float mwl = mean_word_length(stats);
    // The values follow the language_line layout: the ISO code for A3, one single-byte value for
    // each A1 field of the name, then MWL for F7.3 and SR and NW for the two I7 fields.
    std::array<OutputValue, 1 + kPrintedNameLength + 3> values;
    // iso_code must hold kIsoCodeLength bytes and language_name kPrintedNameLength bytes; both are
    // passed as they are, untrimmed.
    values[0] = character_value(std::string_view(reinterpret_cast<const char*>(iso_code), kIsoCodeLength));
    for (int i = 0; i < kPrintedNameLength; ++i) {
      values[1 + i] = character_value(std::string_view(reinterpret_cast<const char*>(language_name + i), 1));
    }
    values[1 + kPrintedNameLength] = real_value(mwl);
    values[2 + kPrintedNameLength] = integer_value(field_value(stats.presence.size()));
    values[3 + kPrintedNameLength] = integer_value(field_value(stats.nw));
    write_formatted(out, layouts.language_line, values);
  }
}

}  // namespace wlm
