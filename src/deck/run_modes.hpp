// The modes of a run: what the record walk does at its fixed points besides
// reading, and how the run finishes. The walk and the control block are
// templates over a mode that has the hooks the concept RunHooks names; the
// plain run's observer hooks are empty inline members, so that its walk is
// the same code as without them.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>

#include "deck/run_parameters.hpp"
#include "records/io/output_unit.hpp"
#include "records/io/record_units.hpp"
#include "report/report_header.hpp"
#include "report/report_layouts.hpp"
#include "report/statistics.hpp"
#include "words/alphabet.hpp"
#include "words/line_buffer.hpp"
#include "words/segmentation.hpp"

namespace wlm {

// How the record walk ended: at the line that ends the run, or through a
// failure (whose diagnostic is already written).
enum class RunEnd { Normal, Failed };

// The hooks of a mode. Observer hooks (on_...) see the deck as the walk reads
// it: on_record_ahead before every statement, the others after the line they
// name has been read and, for a word line, segmented. Output hooks write the
// header, each finished language, and the end: finish, the one place where
// the mode ends, returns the exit status. After a failure finish must
// allocate nothing, for memory may be what ran out.
template <class M>
concept RunHooks = requires(M mode, const RunParameters& parameters, const SymbolAlphabet& alphabet,
                            const LineBuffer& line, const SegmentedEntry& entry, const LanguageStatistics& stats,
                            const unsigned char* bytes, std::int32_t number, unsigned char symbol, float population,
                            bool flag, RunEnd end) {
  mode.on_record_ahead();
  mode.on_parameter_line(number, parameters);     // the synonym field as read
  mode.on_alphabet_line(symbol, alphabet);        // the alphabet before the symbol is added
  mode.on_name_line(line);
  mode.on_data_line(population, bytes, flag);     // the ISO code; skipped by the date filter
  mode.on_word_line(line, number, flag);          // the meaning number; selected
  mode.on_entry(line, entry);                     // the line as segmentation left it
  mode.on_language_end(stats, number);            // the minimum word count
  mode.on_run_end(line);                          // the line that ends the run
  mode.write_header(parameters);
  mode.write_language(stats, bytes, bytes, number);  // ISO code, name, minimum word count
  { mode.finish(end) } -> std::same_as<int>;
};

// Observer hooks that observe nothing: the plain run's and the table's.
struct QuietObserver {
  void on_record_ahead() {}
  void on_parameter_line(std::int32_t /*synonym_field*/, const RunParameters&) {}
  void on_alphabet_line(unsigned char /*symbol*/, const SymbolAlphabet&) {}
  void on_name_line(const LineBuffer&) {}
  void on_data_line(float /*population*/, const unsigned char* /*iso_code*/, bool /*skipped*/) {}
  void on_word_line(const LineBuffer&, std::int32_t /*meaning*/, bool /*selected*/) {}
  void on_entry(const LineBuffer&, const SegmentedEntry&) {}
  void on_language_end(const LanguageStatistics&, std::int32_t /*minimum_word_count*/) {}
  void on_run_end(const LineBuffer&) {}
};

// The report: header, language lines, and after a normal end the stop message.
class ReportMode : public QuietObserver {
 public:
  explicit ReportMode(OutputUnit& out) : out_(out) {}
  void write_header(const RunParameters& p) {
    layouts_.emplace();
    write_report_header(out_, *layouts_, p.synonym_limit, p.minimum_word_count, p.date_limit, p.loanword_switch);
  }
  void write_language(const LanguageStatistics& stats, const unsigned char* iso_code, const unsigned char* name,
                      std::int32_t minimum_word_count) {
    finish_language(out_, *layouts_, stats, iso_code, name, minimum_word_count);
  }
  int finish(RunEnd end) { return end == RunEnd::Normal ? stop_run(out_) : 1; }

 private:
  OutputUnit& out_;
  // The report's layouts, parsed when the header is written: inside the run,
  // where memory running out is a failure of the run.
  std::optional<ReportLayouts> layouts_;
};

}  // namespace wlm
