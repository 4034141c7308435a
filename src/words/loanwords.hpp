// Loanword exclusion: a percent sign anywhere in a synonym marks it as a
// loanword, and the entry is rewritten in the line buffer so that the
// segmentation after it never counts a marked first synonym.
#pragma once

#include <cstdint>

#include "words/line_buffer.hpp"

namespace wlm {

// The loanword mark.
inline constexpr unsigned char kLoanwordMark = '%';

// Rewrites the word entry that starts at column entry_start (1-based, may lie
// past column 400, in which case nothing changes):
//   no mark                          -> unchanged (a second comma is still cut)
//   a mark and no comma, or two marks -> missing: "XXX" over the entry start
//   only the second synonym marked    -> cut at the first comma
//   only the first synonym marked     -> the second synonym moves to the entry start
// Only columns 1..402 are ever written.
void exclude_loanwords(LineBuffer& line, std::int32_t entry_start);

// Whether a loanword mark stands in columns entry_start..400, the only
// columns the examination takes marks from. Without one, exclusion can do no
// more than cut the entry at a second comma.
bool holds_loanword_mark(const LineBuffer& line, std::int32_t entry_start);

}  // namespace wlm
