// A language's figures for the table of languages, gathered entry by entry:
// the one place where they are counted and worked out, for the deck's run
// and for programs that measure a language's entries without a deck.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "report/code_counts.hpp"
#include "report/rarefaction.hpp"
#include "words/composite_codes.hpp"

namespace wlm {

// What a row of the table of languages says about its language.
struct LanguageFigures {
  float mwl = 0.0f;            // the float nearest to the exact mean
  std::int64_t sr = 0;         // distinct codes of the counted entries
  std::int64_t nw = 0;         // counted entries
  double sr_at_min = 0.0;      // distinct codes expected among minimum-word-count entries
  std::int64_t loan_entries = 0;
  std::optional<double> mwl_sd{};  // none for fewer than two counted entries
  std::int64_t segment_tokens = 0;
  std::optional<double> sr_at_tokens{};     // none for fewer tokens than are drawn
  std::optional<double> sr_at_tokens_sd{};  // likewise
  double entropy = 0.0;        // bits
};

class LanguageAccumulator {
 public:
  // One selected entry: the codes of the form it counts (none when it counts
  // none), and whether loanword exclusion changed what it counts.
  void add_entry(std::span<const SegmentCode> codes, bool loan_rewritten) {
    loan_entries_ += loan_rewritten;
    if (codes.empty()) return;
    const auto length = static_cast<std::int64_t>(codes.size());
    ++nw_;
    segment_sum_ += length;
    add_square(length);
    counts_.add_entry(codes);
  }

  std::int64_t nw() const { return nw_; }

  // The figures of the entries added since the last clear, for a run of
  // this minimum word count that draws `rarefaction_tokens` tokens; for a
  // language of at least one counted entry.
  LanguageFigures figures(std::int32_t minimum_word_count, std::int64_t rarefaction_tokens);

  void clear();

 private:
  void add_square(std::int64_t length);
  std::optional<double> length_deviation() const;
  double entropy(std::span<const HoldingGroup> token_groups) const;

  EntryCodeCounts counts_;
  std::int64_t nw_ = 0;
  std::int64_t segment_sum_ = 0;
  std::int64_t square_sum_ = 0;  // the squares of the counted entries' lengths; the highest integer at most
  std::int64_t loan_entries_ = 0;
  Rarefaction rarefaction_;
  std::vector<HoldingGroup> groups_;
};

}  // namespace wlm
