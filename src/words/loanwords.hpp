// Loanword exclusion: a percent sign anywhere in a synonym marks it as a
// loanword, and the entry is rewritten in the line buffer so that the
// segmentation after it never counts a marked first synonym.
#pragma once

#include <cstdint>

#include "words/entry_notation.hpp"
#include "words/line_buffer.hpp"

namespace wlm {

// What the examination of an entry finds. It looks at the columns from the
// entry start up to column 400 and stops at the first end pair (a blank
// followed by a blank or a slash) or at a second comma; marks after that are
// never seen. Columns are 1-based; 0 means none was seen.
struct LoanwordExamination {
  std::int32_t first_mark = 0;
  bool second_mark = false;
  std::int32_t first_comma = 0;
  std::int32_t second_comma = 0;  // where the examination stopped, if at a comma

  // Whether the entry is rewritten at all.
  bool changes_entry() const { return first_mark != 0 || second_comma != 0; }
  // Whether the first synonym carries a mark: the first mark lies before the
  // first comma, or no comma was seen.
  bool first_synonym_marked() const { return first_mark != 0 && (first_comma == 0 || first_mark < first_comma); }
  // Whether the rewrite changes what the entry counts: it makes the entry
  // missing (a mark and no comma, or two marks) or moves the second synonym
  // into the first's place (the first marked). A cut at a comma changes
  // nothing segmentation reads, which stops at the comma anyway.
  bool changes_counted_synonym() const {
    return first_mark != 0 && (first_comma == 0 || second_mark || first_mark < first_comma);
  }
};

// Examines the entry from column `from` (1-based; nothing is seen when it
// lies past column 400 or before column 1): its entry start, or any later
// column when the columns before it hold no blank, comma or mark, since the
// examination acts on nothing else.
LoanwordExamination examine_entry(const LineBuffer& line, std::int32_t from);

// Rewrites the entry as the examination dictates:
//   a second comma                    -> cut there (a blank and a slash)
//   no mark                           -> nothing more
//   a mark and no comma, or two marks -> missing: "XXX" over the entry start
//   only the second synonym marked    -> cut at the first comma
//   only the first synonym marked     -> the second synonym moves to the entry start
// Only columns 1..402 are ever written.
void rewrite_entry(LineBuffer& line, std::int32_t entry_start, const LoanwordExamination& seen);

// Examines the entry once and rewrites it.
void exclude_loanwords(LineBuffer& line, std::int32_t entry_start);

}  // namespace wlm
