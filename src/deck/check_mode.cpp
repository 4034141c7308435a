/*
 * Implements the hooks the run calls while it reads the deck. Before each line, on_record_ahead
 * stores the line's kind, its number and its raw bytes, and the later hooks use these to count
 * languages and word lines and to pass each piece to its check. language_open_ ties a language's
 * accepted data line to its end, so each language is counted once.
 */
#include "deck/check_mode.hpp"

#include <algorithm>

#include "records/failure/failure.hpp"

namespace wlm {
namespace {

// Also true for an empty view.
bool is_blank_text(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

CheckMode::CheckMode(InputUnit& in, int output_fd, int error_fd) : in_(in), output_fd_(output_fd), error_fd_(error_fd) {}

// Does not return; the run is stopped here, and finish writes the findings and summary afterward.
void CheckMode::ends_report() { stop_run(); }

std::string_view CheckMode::raw_line() const {
  return {reinterpret_cast<const char*>(raw_.data()), raw_size_};
}

std::string_view CheckMode::raw_data() const {
  const std::string_view raw = raw_line();
  // When there is no CR or LF, find_first_of gives npos and min caps the data at kLineColumns.
  return raw.substr(0, std::min<std::size_t>(raw.find_first_of("\r\n"), kLineColumns));
}

void CheckMode::on_record_ahead(DeckRecord kind) {
  record_kind_ = kind;
  record_line_ = in_.input_record_number();
  // Holds up to kRawLineLook bytes of the coming input; near the end of input it can hold fewer.
  raw_size_ = in_.unread_input(raw_.data(), raw_.size(), false);
  check_line_end();
}

void CheckMode::on_parameter_line(std::int32_t synonym_field, const RunParameters& parameters) {
  loanword_switch_ = parameters.loanword_switch != 0;
  check_parameter_columns(synonym_field, parameters);
}

void CheckMode::on_name_line(const LineBuffer& line) {
  name_line_seen_ = true;
  language_open_ = false;
  name_line_number_ = record_line_;
  name_line_ = line;
  // Cleared at each name line, so a meaning given twice is judged within one language only.
  meanings_seen_.reset();
}

void CheckMode::on_data_line(float population, const unsigned char* iso_code, bool skipped) {
  ++counts_.languages_read;
  if (skipped) ++counts_.languages_skipped;
  // An ISO code made only of blanks counts as a missing code.
  if (is_blank_text({reinterpret_cast<const char*>(iso_code), kIsoCodeLength})) ++counts_.languages_without_code;
  check_data_columns(population, iso_code);
  // A skipped language leaves this false, so on_language_end ignores it.
  language_open_ = !skipped;
}

void CheckMode::on_entry(const LineBuffer& line, const SegmentedEntry& entry) {
  if (entry.count > 0) {
    ++counts_.word_lines_counted;
  } else {
    ++counts_.word_lines_missing;
  }
  check_entry(line, entry);
}

void CheckMode::on_language_end(const LanguageStatistics& stats, std::int32_t minimum_word_count) {
  // Clearing the flag makes a second end call for the same language do nothing.
  if (!language_open_) return;
  language_open_ = false;
  if (!language_reported(stats, minimum_word_count)) {
    ++counts_.languages_under_minimum;
    return;
  }
  ++counts_.languages_reported;
  // The name is checked only for a reported language that had a name line.
  if (name_line_seen_) check_language_name();
}

void CheckMode::on_run_end(const LineBuffer& line) { count_lines_never_read(line); }

}  // namespace wlm
