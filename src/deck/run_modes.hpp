// The modes of a run: what the record walk does at its fixed points besides
// reading. The driver is a template over the mode; the plain run's observer
// hooks are empty inline members, so that its walk is the same code as
// without them, and its output hooks write the report.
#pragma once

#include <cstdint>

#include "deck/control_block.hpp"
#include "deck/record_layouts.hpp"
#include "records/failure/failure.hpp"
#include "records/io/output_unit.hpp"
#include "report/report_header.hpp"
#include "report/statistics.hpp"
#include "words/line_buffer.hpp"
#include "words/segmentation.hpp"

namespace wlm {

// Observer hooks that observe nothing: the plain run's and the table's.
struct QuietObserver {
  void on_record_ahead(DeckRecord) {}
  void on_parameter_line(std::int32_t /*synonym_field*/, const RunParameters&) {}
  void on_alphabet_line(unsigned char /*symbol*/, const SymbolAlphabet&) {}
  void on_name_line(const LineBuffer&) {}
  void on_data_line(float /*population*/, const unsigned char* /*iso_code*/, bool /*skipped*/) {}
  void on_word_line(const LineBuffer&, std::int32_t /*meaning*/, bool /*selected*/) {}
  void on_entry(const LineBuffer&, const SegmentedEntry&) {}
  void on_language_end(const LanguageStatistics&, std::int32_t /*minimum_word_count*/) {}
  void on_run_end(const LineBuffer&) {}
};

// The report: header, language lines, the stop message.
struct ReportMode : QuietObserver {
  OutputUnit& out;

  explicit ReportMode(OutputUnit& unit) : out(unit) {}
  void write_header(const RunParameters& p) { write_report_header(out, p.synonym_limit, p.minimum_word_count, p.date_limit, p.loanword_switch); }
  void write_language(LanguageStatistics& s, const unsigned char* iso, const unsigned char* name, std::int32_t minimum) { finish_language(out, s, iso, name, minimum); }
  [[noreturn]] void ends_report() { stop_run(); }
};

}  // namespace wlm
