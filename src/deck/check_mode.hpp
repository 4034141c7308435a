// --check: reads the deck along the run's own path and writes, instead of
// the report, its findings about the places where the run loses or
// miscounts data, then a summary. Its hooks are the driver's fixed points;
// what it learns beyond them it reads from the deck's raw lines and from the
// line buffer after the run has rewritten it, with the run's own alphabet.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "deck/check_findings.hpp"
#include "deck/control_block.hpp"
#include "deck/record_layouts.hpp"
#include "limits.hpp"
#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"
#include "report/statistics.hpp"
#include "words/line_buffer.hpp"
#include "words/segmentation.hpp"

namespace wlm {

// The raw bytes of a deck line as they stand in the input: the columns the
// run reads, a CR after them and the byte after that.
inline constexpr std::size_t kRawLineLook = kLineColumns + 2;

// What the summary counts.
struct CheckCounts {
  std::int64_t languages_read = 0;
  std::int64_t languages_reported = 0;
  std::int64_t languages_skipped = 0;
  std::int64_t languages_under_minimum = 0;
  std::int64_t languages_without_code = 0;
  std::int64_t word_lines_counted = 0;
  std::int64_t word_lines_not_selected = 0;
  std::int64_t word_lines_missing = 0;
  std::int64_t lines_never_read = 0;
  std::int64_t percent_entries = 0;  // entries holding % while the loanword switch is off
  std::array<std::int64_t, 256> no_symbol_bytes{};  // per byte, in counted entries
};

class CheckMode {
 public:
  // Looks at the input through the run's input unit, and writes its
  // findings to output_fd (a message on error_fd if that fails).
  CheckMode(InputUnit& in, int output_fd, int error_fd);
  CheckMode(const CheckMode&) = delete;
  CheckMode& operator=(const CheckMode&) = delete;

  // Observer hooks.
  void on_record_ahead(DeckRecord kind);
  void on_parameter_line(std::int32_t synonym_field, const RunParameters& parameters);
  void on_alphabet_line(unsigned char symbol, const SymbolAlphabet& alphabet);
  void on_name_line(const LineBuffer& line);
  void on_data_line(float population, const unsigned char* iso_code, bool skipped);
  void on_word_line(const LineBuffer& line, std::int32_t meaning, bool selected);
  void on_entry(const LineBuffer& line, const SegmentedEntry& entry);
  void on_language_end(const LanguageStatistics& stats, std::int32_t minimum_word_count);
  void on_run_end(const LineBuffer& line);

  // Output hooks: no report.
  void write_header(OutputUnit&, const RunParameters&) {}
  void on_entry_codes(std::span<const SegmentCode>) {}
  void write_language(OutputUnit&, LanguageStatistics& stats, const unsigned char*, const unsigned char*, std::int32_t) { clear_statistics(stats); }
  [[noreturn]] void ends_report();

  // Writes the findings and the summary once the run has ended, normally
  // (run_status 0) or through a failure (1); returns the exit status. The one
  // place where the check ends, on both ways.
  int finish(int run_status);

 private:
  // The raw line last looked at, and its data: the bytes before its CR or LF.
  std::string_view raw_line() const;
  std::string_view raw_data() const;

  void check_line_end();
  void check_parameter_columns(std::int32_t synonym_field, const RunParameters& parameters);
  void check_data_columns(float population, const unsigned char* iso_code);
  void check_language_name();
  void check_entry(const LineBuffer& line, const SegmentedEntry& entry);
  void count_lines_never_read(const LineBuffer& end_line);

  InputUnit& in_;
  int output_fd_;
  int error_fd_;
  Findings findings_;
  CheckCounts counts_;

  // The line the next or last statement reads.
  DeckRecord record_kind_ = DeckRecord::Parameters;
  std::int64_t record_line_ = 0;
  std::array<unsigned char, kRawLineLook> raw_{};
  std::size_t raw_size_ = 0;

  // From the control block.
  bool loanword_switch_ = false;
  const SymbolAlphabet* alphabet_ = nullptr;
  std::array<std::int64_t, 256> symbol_line_{};  // the line that named each symbol first

  // The language being read.
  bool name_line_seen_ = false;
  bool language_open_ = false;  // a data line accepted, or word lines before the first name line
  std::int64_t name_line_number_ = 0;
  LineBuffer name_line_{};
  std::bitset<kMaxMeaningNumber + 1> meanings_seen_;
  std::array<std::int64_t, kMaxMeaningNumber + 1> meaning_line_{};

  // The selected word line being segmented, as read.
  LineBuffer word_line_{};
  std::int32_t entry_start_ = 0;
};

}  // namespace wlm
