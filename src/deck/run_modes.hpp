// What the run does at its hooks, one type per mode. The driver is a template
// over the mode: the plain run's hooks are inline one-liners that do what the
// report needs and nothing more, so that its instantiation is the plain loop.
#pragma once

#include <cstdint>
#include <span>

#include "deck/control_block.hpp"
#include "deck/record_layouts.hpp"
#include "records/failure/failure.hpp"
#include "records/io/output_unit.hpp"
#include "report/report_header.hpp"
#include "report/statistics.hpp"
#include "words/composite_codes.hpp"
#include "words/line_buffer.hpp"
#include "words/segmentation.hpp"

namespace wlm {

// The observer hooks (what --check looks at) of a mode that observes nothing.
struct Unobserved {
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
struct ReportMode : Unobserved {
  void write_header(OutputUnit& out, const RunParameters& p) { write_report_header(out, p.synonym_limit, p.minimum_word_count, p.date_limit, p.loanword_switch); }
  void on_entry_codes(std::span<const SegmentCode>) {}
  void write_language(OutputUnit& out, LanguageStatistics& stats, const unsigned char* iso_code, const unsigned char* name, std::int32_t minimum_word_count) { finish_language(out, stats, iso_code, name, minimum_word_count); }
  [[noreturn]] void ends_report() { stop_run(); }
};

}  // namespace wlm
