#include "deck/entries_mode.hpp"

#include "report/table_columns.hpp"
#include "report/table_rows.hpp"
#include "words/loanwords.hpp"

namespace wlm {

void EntriesMode::write_header(const RunParameters& parameters) {
  loanwords_ = parameters.loanword_switch != 0;
  rows_.write_header(columns::kEntryTable);
}

void EntriesMode::on_entry(const LineBuffer& line, const SegmentedEntry& entry) {
  if (!identity_known_) {
    identity_.clear();
    append_language_identity(workspace_.iso_code, workspace_.name, identity_);
    identity_known_ = true;
  }
  // The entry's loanword marks: with the switch on as segmentation found
  // them before it rewrote the entry; with it off the line is as read.
  const LoanwordExamination seen = loanwords_ ? entry.loanwords : examine_entry(line, find_entry_start(line));
  const bool rewritten = loanwords_ && seen.changes_counted_synonym();
  // The form the entry counts is its first, unless the exclusion put the
  // second, never marked, in its place; counting none, its first form.
  const bool loan = (entry.count == 0 || !rewritten) && seen.first_synonym_marked();
  row_.assign(identity_);
  append_entry_figures(EntryFigures{meaning_, entry.count, loan, rewritten}, row_);
  row_.push_back(kTableRowEnd);
  rows_.write_row(in_.input_record_number() - 1, name_line_, row_);
}

}  // namespace wlm
