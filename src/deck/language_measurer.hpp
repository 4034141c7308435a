// Measuring a language from its entries, by the run's own rules and code,
// for programs that hold a language's entries rather than a deck. The deck's
// run measures each language of `wlmeasure --tsv` through this same class,
// entry by entry, so the two give the same bytes. Part of the library's
// interface (deck/library.hpp includes it); it needs nothing of the core.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "limits.hpp"

namespace wlm {

class LanguageAccumulator;

// The run's parameters that a row of the table of languages depends on or
// repeats.
struct MeasureParameters {
  std::int32_t minimum_word_count = 0;  // a language with fewer counted entries is not reported
  std::int32_t date_limit = 0;          // written in the row as it is
  bool loanwords_excluded = false;      // written in the row as it is
  std::int64_t rarefaction_tokens = kDefaultRarefactionTokens;  // T, the segment tokens drawn for sr_at_tokens
};

// Whether a number of segment tokens to draw lies in the range a run takes,
// kMinRarefactionTokens..kMaxRarefactionTokens (1..1000000).
constexpr bool valid_rarefaction_tokens(std::int64_t tokens) {
  return tokens >= kMinRarefactionTokens && tokens <= kMaxRarefactionTokens;
}
// Throws std::invalid_argument, naming the range, for a number outside it.
void check_rarefaction_tokens(std::int64_t tokens);

// The figures of one language at a time: its entries go in one by one, its
// row's fields come out, then clear() starts the next language.
class LanguageMeasurer {
 public:
  // Throws std::invalid_argument when rarefaction_tokens lies outside
  // kMinRarefactionTokens..kMaxRarefactionTokens (1..1000000).
  explicit LanguageMeasurer(const MeasureParameters& parameters);
  ~LanguageMeasurer();
  LanguageMeasurer(LanguageMeasurer&&) noexcept;
  LanguageMeasurer& operator=(LanguageMeasurer&&) noexcept;

  // One selected entry of the language: the segment codes of the form it
  // counts, one per segment, equal segments by equal codes and different
  // ones by different codes (codes of 0 and below all stand for one
  // segment); none when the entry counts no form. `loan_rewritten`:
  // loanword exclusion changed what the entry counts.
  void add_entry(std::span<const std::int64_t> segments, bool loan_rewritten = false);

  // Whether the language as added so far is reported: it has a counted
  // entry, and at least the minimum word count of them.
  bool reported() const;

  // The row's fields from `mwl` on, exactly as `wlmeasure --tsv` writes
  // them, in the order of measure_columns(); none when the language is not
  // reported.
  std::optional<std::vector<std::string>> fields();

  // The same fields appended to `out` as the table's text, a TAB between
  // them, no TAB before the first and no line end; false, and nothing
  // appended, when the language is not reported.
  bool append_fields(std::string& out);

  // Forgets the entries, for the next language.
  void clear();

 private:
  MeasureParameters parameters_;
  std::unique_ptr<LanguageAccumulator> accumulator_;
};

// The columns of the table of languages from `mwl` on: the names of the
// fields a LanguageMeasurer gives.
std::span<const std::string_view> measure_columns();

// An entry as a row of the table of entries shows it after its language.
struct EntryMeasure {
  std::int32_t meaning = 0;
  std::int64_t segments = 0;    // the segments of the form it counts; 0 when it counts none
  bool loan = false;            // the form it counts (counting none, its first form) is flagged as a loan
  bool loan_rewritten = false;  // loanword exclusion changed what it counts
};

// The fields of an entry's row from `meaning` on, exactly as `wlmeasure
// --entries` writes them, in the order of entry_measure_columns().
std::vector<std::string> entry_fields(const EntryMeasure& entry);

// The columns of the table of entries from `meaning` on.
std::span<const std::string_view> entry_measure_columns();

}  // namespace wlm
