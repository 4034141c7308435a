#include "deck/entries_mode.hpp"

#include "report/table_rows.hpp"

namespace wlm {

void EntriesMode::write_header(const RunParameters& parameters) {
  loanwords_ = parameters.loanword_switch != 0;
  rows_.write_header(kEntryTableColumns);
}

void EntriesMode::on_entry(const LineBuffer&, const SegmentedEntry& entry) {
  if (!identity_known_) {
    identity_.clear();
    append_language_identity(workspace_.iso_code, workspace_.name, identity_);
    identity_known_ = true;
  }
  row_.assign(identity_);
  append_entry_figures(EntryFigures{meaning_, entry.count, loanwords_ && entry.loan_marked}, row_);
  rows_.write_row(in_.input_record_number() - 1, name_line_, row_);
}

}  // namespace wlm
