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
#include <string>
#include <string_view>

#include "deck/check/findings.hpp"
#include "deck/run_modes.hpp"
#include "deck/run_parameters.hpp"
#include "limits.hpp"
#include "records/io/input_unit.hpp"
#include "records/io/output_unit.hpp"
#include "report/statistics.hpp"
#include "words/alphabet.hpp"
#include "words/line_buffer.hpp"
#include "words/segmentation.hpp"

namespace wlm {

// The raw bytes of a deck line looked at before it is read: the columns the
// run reads, then enough after them to show what an entry cut at the last
// column loses.
inline constexpr std::size_t kRawLineLook = kLineColumns + 40;

// How far the check looked at what follows the line that ends the run.
enum class LookAfterEnd {
  NotLooked,  // the run failed before that line
  ToTheEnd,   // up to the end of the input
  ByteLimit,  // stopped after kUnreadLookBytes from a pipe or a terminal
  WaitLimit,  // stopped when nothing more came within kUnreadLookWaitMs
};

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
  LookAfterEnd look_after_end = LookAfterEnd::NotLooked;
  std::int64_t percent_entries = 0;  // entries holding % while the loanword switch is off
  std::array<std::int64_t, 256> no_symbol_bytes{};  // per byte, in counted entries
};

class CheckMode {
 public:
  // Looks at the input through the run's input unit, and writes its
  // findings and summary through the run's output unit, one line a write.
  // Allocates nothing.
  CheckMode(InputUnit& in, OutputUnit& out) : in_(in), out_(out) {}
  CheckMode(const CheckMode&) = delete;
  CheckMode& operator=(const CheckMode&) = delete;

  // Observer hooks.
  void on_record_ahead();
  void on_parameter_line(std::int32_t synonym_field, const RunParameters& parameters);
  void on_alphabet_line(unsigned char symbol, const SymbolAlphabet& alphabet);
  void on_name_line(const LineBuffer& line);
  void on_data_line(float population, const unsigned char* iso_code, bool skipped);
  void on_word_line(const LineBuffer& line, std::int32_t meaning, bool selected);
  void on_entry(const LineBuffer& line, const SegmentedEntry& entry);
  void on_language_end(const LanguageStatistics& stats, std::int32_t minimum_word_count);
  void on_run_end(const LineBuffer& line);

  // Output hooks: no report.
  void write_header(const RunParameters&) {}
  void write_language(const LanguageStatistics&, const unsigned char*, const unsigned char*, std::int32_t) {}

  // Writes the findings and the summary, after a normal end or a failure;
  // returns the exit status: 1 after a failure or when something was found.
  // Allocates nothing.
  int finish(RunEnd end);

 private:
  // The raw line last looked at: the bytes that decide its line end, and its
  // data (the bytes before its CR or LF, at most 400).
  std::string_view raw_line() const;
  std::string_view raw_data() const;
  // The data after column 400 (within the look).
  std::string_view raw_data_beyond() const;

  void check_line_end();
  void check_parameter_columns(std::int32_t synonym_field, const RunParameters& parameters);
  void check_alphabet_on_one_line(unsigned char symbol, const SymbolAlphabet& alphabet, std::string_view data);
  void check_word_line_as_data_line(float population, const unsigned char* iso_code);
  void check_data_columns(float population, const unsigned char* iso_code);
  void check_language_name();
  void check_meaning_digits(const LineBuffer& line, std::int32_t meaning, bool selected);
  void check_entry(const LineBuffer& line, const SegmentedEntry& entry);
  void check_entry_end(const LineBuffer& line, std::int64_t start, std::int64_t end, std::int64_t offset);
  void count_lines_never_read(const LineBuffer& end_line);
  void write_summary(RunEnd end);

  InputUnit& in_;
  OutputUnit& out_;
  Findings findings_;
  CheckCounts counts_;

  // The line the next or last statement reads.
  std::int64_t record_line_ = 0;
  std::array<unsigned char, kRawLineLook> raw_{};
  std::size_t raw_size_ = 0;

  // From the control block.
  bool loanword_switch_ = false;
  const SymbolAlphabet* alphabet_ = nullptr;
  std::array<std::int64_t, 256> symbol_line_{};  // the line that named each symbol first
  // The first alphabet line, for an alphabet that ends with its one symbol.
  std::array<unsigned char, kLineColumns> first_symbol_data_{};
  std::size_t first_symbol_size_ = 0;
  std::int64_t first_symbol_line_ = 0;
  bool first_symbol_named_ = false;  // a finding names that line already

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
