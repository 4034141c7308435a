// `wlmeasure --entries`: the run's hooks for the table of entries. A row for
// every selected word line the walk segments, in deck order, with the
// language it belongs to; the rows are held back a batch at a time, so that
// memory stays the same however long the deck.
#pragma once

#include <cstdint>
#include <string>

#include "deck/library.hpp"
#include "deck/row_output.hpp"
#include "deck/run_modes.hpp"
#include "deck/run_parameters.hpp"
#include "deck/run_workspace.hpp"
#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"
#include "words/line_buffer.hpp"
#include "words/segmentation.hpp"

namespace wlm {

class EntriesMode : public QuietObserver {
 public:
  // The language of each entry is read from the walk's workspace.
  EntriesMode(const InputUnit& in, OutputUnit& out, const RunWorkspace& workspace, const RowHandler* rows)
      : in_(in), workspace_(workspace), rows_(out, rows, true) {}
  void write_header(const RunParameters& parameters);
  // A name line or a data line may change the language's ISO code or name.
  void on_name_line(const LineBuffer&) {
    identity_known_ = false;
    name_line_ = in_.input_record_number() - 1;
  }
  void on_data_line(float, const unsigned char*, bool) { identity_known_ = false; }
  void on_word_line(const LineBuffer&, std::int32_t meaning, bool) { meaning_ = meaning; }
  void on_entry(const LineBuffer&, const SegmentedEntry& entry);
  void write_language(const LanguageStatistics&, const unsigned char*, const unsigned char*, std::int32_t) {}
  // Writes the rows held back, after a failure too.
  int finish(RunEnd end) {
    rows_.flush();
    return end == RunEnd::Normal ? 0 : 1;
  }

 private:
  const InputUnit& in_;
  const RunWorkspace& workspace_;
  RowOutput rows_;
  bool loanwords_ = false;
  std::int32_t meaning_ = 0;
  std::int64_t name_line_ = 0;  // of the language; 0 before the first name line
  // The identity fields of the current language, made once per language.
  bool identity_known_ = false;
  std::string identity_;
  std::string row_;
};

}  // namespace wlm
