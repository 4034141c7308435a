/*
 * The observer hooks of the check: the driver calls them as it reads the deck, and they keep the
 * state and counts that the check functions and the summary read. Before each statement,
 * on_record_ahead takes the line number and the raw bytes ahead. A name line starts a language and
 * clears the meanings seen. An accepted data line opens the language. on_language_end closes it
 * and counts it as reported or under the minimum.
 */
#include "deck/check/mode.hpp"

#include <algorithm>

#include "records/failure/failure.hpp"

namespace wlm {
namespace {

bool is_blank_text(std::string_view text) {
  // True also for an empty view, since find_first_not_of then returns npos.
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The bytes that decide a line's end: the columns the run reads, a CR after
// them and the byte after that.
constexpr std::size_t kLineEndLook = kLineColumns + 2;

}  // namespace

std::string_view CheckMode::raw_line() const {
  // Cut at kLineEndLook, so that bytes past the column, CR and next byte do not sway the line-end
  // check.
  return {reinterpret_cast<const char*>(raw_.data()), std::min(raw_size_, kLineEndLook)};
}

std::string_view CheckMode::raw_data() const {
  const std::string_view raw = raw_line();
  // A missing CR or LF gives npos, which the min turns into kLineColumns: a 10-byte line then CR
  // gives 10 bytes, and a line with no break within the look gives 400.
  return raw.substr(0, std::min<std::size_t>(raw.find_first_of("\r\n"), kLineColumns));
}

std::string_view CheckMode::raw_data_beyond() const {
  const std::string_view raw(reinterpret_cast<const char*>(raw_.data()), raw_size_);
  const std::size_t end = std::min(raw.find_first_of("\r\n"), raw.size());
  // Takes the whole look rather than raw_line, so the bytes past column 400 stay in reach: 430
  // bytes then LF give the 30 bytes from column 401.
  return end > static_cast<std::size_t>(kLineColumns) ? raw.substr(kLineColumns, end - kLineColumns) : std::string_view();
}

void CheckMode::on_record_ahead() {
  record_line_ = in_.input_record_number();
  // Fills raw_ with at most kRawLineLook bytes the input holds next; check_line_end needs them
  // before the run reads the line.
  raw_size_ = in_.unread_input(raw_.data(), raw_.size());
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
  // Duplicate meanings are judged within one language, so each name line starts the record over.
  meanings_seen_.reset();
}

void CheckMode::on_data_line(float population, const unsigned char* iso_code, bool skipped) {
  ++counts_.languages_read;
  if (skipped) ++counts_.languages_skipped;
  // A code of kIsoCodeLength blanks counts as no code.
  if (is_blank_text({reinterpret_cast<const char*>(iso_code), kIsoCodeLength})) ++counts_.languages_without_code;
  check_word_line_as_data_line(population, iso_code);
  // A language skipped by the date filter stays closed, so on_language_end counts it neither as
  // reported nor as under the minimum.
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
  // Counts a language once, and only if a data line opened it or word lines came before any name
  // line.
  if (!language_open_) return;
  language_open_ = false;
  if (!language_reported(stats, minimum_word_count)) {
    ++counts_.languages_under_minimum;
    return;
  }
  ++counts_.languages_reported;
  // Word lines before the first name line open a language with no name to check.
  if (name_line_seen_) check_language_name();
}

void CheckMode::on_run_end(const LineBuffer& line) { count_lines_never_read(line); }

}  // namespace wlm
