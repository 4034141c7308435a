// Fuzz target: the whole program over an arbitrary deck, in-process.
//
// After every run the result is checked against what any deck must give:
// status 0 with the stop message and an empty standard error, or status 1
// with exactly one READ diagnostic; a report that is either empty or starts
// with the whole header; language lines of the fixed layout with sensible
// measures. The same deck run for the table for tools must end the same way
// and give one row per language line, with the same figures; run for the
// check, it must end as the run does (the same diagnostic, the run's end in
// its summary), count as reported the languages the report shows, and give
// status 1 exactly when the run fails or it has findings. Run for the table
// of entries, it must end the same way, and per reported language its
// counted rows must number NW, their segments sum to NW x MWL (its
// segment_tokens) and its rows with loan_rewritten 1 number loan_entries.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"

namespace {

using wlm::fuzzing::broken;
using wlm::fuzzing::RunResult;

constexpr std::string_view kHeaderStart = "1 SYNONYMS,";
constexpr std::string_view kTitles =
    "\r\nISO\tLANGUAGE                                \t    MWL\t     SR\t     NW\r\n\r\n";
constexpr std::string_view kStop = "Stop - Program terminated.\r\n";

bool all_of(std::string_view s, std::string_view allowed) {
  return s.find_first_not_of(allowed) == std::string_view::npos;
}

// An I7 field holding a count of at least 1, or asterisks.
bool is_count_field(std::string_view f) {
  if (f == "*******") return true;
  const std::size_t first = f.find_first_not_of(' ');
  if (first == std::string_view::npos || !all_of(f.substr(first), "0123456789")) return false;
  return f.substr(first) != "0" && f[first] != '0';
}

// The F7.3 field of MWL: at least 1.000 (every counted entry has a segment)
// and at most 398.000 (no entry has more segments than columns).
bool is_mwl_field(std::string_view f) {
  if (f.size() != 7 || f[3] != '.' || !all_of(f.substr(4), "0123456789")) return false;
  const std::size_t first = f.find_first_not_of(' ');
  if (first >= 3 || !all_of(f.substr(first, 3 - first), "0123456789")) return false;
  const int whole = std::stoi(std::string(f.substr(first, 3 - first)));
  return whole >= 1 && (whole < 398 || f == "398.000");
}

// One language line: ISO code, TAB, 42 name characters, TAB, MWL, TAB, SR, TAB, NW.
void check_language_line(std::string_view line, const RunResult& r) {
  if (line.size() != 3 + 1 + 42 + 1 + 7 + 1 + 7 + 1 + 7) broken("language line of the wrong length", r);
  if (line[3] != '\t' || line[46] != '\t' || line[54] != '\t' || line[62] != '\t') {
    broken("language line without its TABs in place", r);
  }
  if (line.substr(4, 42).find('\t') != std::string_view::npos) broken("TAB inside a language name", r);
  if (!is_mwl_field(line.substr(47, 7))) broken("MWL field out of range", r);
  if (!is_count_field(line.substr(55, 7))) broken("SR field is no positive count", r);
  if (!is_count_field(line.substr(63, 7))) broken("NW field is no positive count", r);
}

void check_report(const RunResult& r) {
  if (r.out.empty()) return;
  const std::string_view out = r.out;
  if (out.substr(0, kHeaderStart.size()) != kHeaderStart) broken("report does not start with the header", r);
  const std::size_t titles = out.find(kTitles);
  if (titles == std::string_view::npos) broken("report header incomplete", r);
  std::string_view rest = out.substr(titles + kTitles.size());
  if (r.status == 0) {
    // The language lines, the line end of the last, the stop message and
    // one more line end.
    const std::string tail = std::string(kStop) + "\r\n";
    if (rest.size() < tail.size() || rest.substr(rest.size() - tail.size()) != tail) {
      broken("report does not end with the stop message", r);
    }
    rest.remove_suffix(tail.size());
  }
  // rest: zero or more language lines, each ended by CR LF.
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) broken("report line not ended by CR LF", r);
    check_language_line(rest.substr(0, end), r);
    rest.remove_prefix(end + 2);
  }
}

// The language lines of a report that check_report has passed.
std::vector<std::string_view> language_lines(const RunResult& r) {
  std::vector<std::string_view> lines;
  if (r.out.empty()) return lines;
  std::string_view rest = std::string_view(r.out).substr(r.out.find(kTitles) + kTitles.size());
  if (r.status == 0) rest.remove_suffix(kStop.size() + 2);
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  return lines;
}

std::vector<std::string_view> fields_of(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t end = line.find(separator);
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return fields;
    line.remove_prefix(end + 1);
  }
}

std::string_view without_blanks(std::string_view f) {
  const std::size_t first = f.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : f.substr(first);
}

void check_table(const RunResult& table, const RunResult& report) {
  if (table.status != report.status || table.err != report.err) broken("the table's run ends unlike the report's", table);
  if (report.out.empty()) {
    if (!table.out.empty()) broken("a table without a report", table);
    return;
  }
  constexpr std::string_view kHeader =
      "iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\tloanwords_excluded\tloan_entries\tmwl_sd\t"
      "segment_tokens\tsr_at_tokens\tsr_at_tokens_sd\trarefaction_tokens\tentropy\n";
  std::string_view rest = table.out;
  if (rest.substr(0, kHeader.size()) != kHeader) broken("table without its header row", table);
  if (rest.find('\r') != std::string_view::npos) broken("a CR in the table", table);
  if (rest.back() != '\n') broken("table not ended by LF", table);
  rest.remove_prefix(kHeader.size());
  for (std::string_view line : language_lines(report)) {
    if (rest.empty()) broken("table has fewer rows than the report", table);
    const std::size_t end = rest.find('\n');
    const std::vector<std::string_view> row = fields_of(rest.substr(0, end), '\t');
    rest.remove_prefix(end + 1);
    if (row.size() != 16) broken("table row without sixteen fields", table);
    if (row[2] != without_blanks(line.substr(47, 7))) broken("table MWL differs from the report's", table);
    if (line[55] != '*' && row[3] != without_blanks(line.substr(55, 7))) broken("table SR differs", table);
    if (line[63] != '*' && row[4] != without_blanks(line.substr(63, 7))) broken("table NW differs", table);
    const double sr = std::strtod(std::string(row[3]).c_str(), nullptr);
    const double rarefied = std::strtod(std::string(row[5]).c_str(), nullptr);
    if (!(rarefied >= 0.9995 && rarefied <= sr + 0.0005)) broken("sr_at_min outside 1..SR", table);
    if (!row[12].empty()) {
      const double drawn = std::strtod(std::string(row[12]).c_str(), nullptr);
      if (!(drawn >= 0.9995 && drawn <= sr + 0.0005)) broken("sr_at_tokens outside 1..SR", table);
    }
    if (row[12].empty() != row[13].empty()) broken("sr_at_tokens and its deviation not both given", table);
  }
  if (!rest.empty()) broken("table has more rows than the report", table);
}

// Rows handed to a row handler, by the name line of their language.
using RowsByLanguage = std::map<std::int64_t, std::vector<std::vector<std::string>>>;

void check_entries(const RunResult& entries, const RunResult& report, const RowsByLanguage& languages,
                   const RowsByLanguage& entry_rows) {
  if (entries.status != report.status || entries.err != report.err) {
    broken("the run of the entries ends unlike the report's", entries);
  }
  if (report.out.empty()) {
    if (!entries.out.empty()) broken("a table of entries without a report", entries);
    return;
  }
  constexpr std::string_view kHeader = "iso\tlanguage\tmeaning\tsegments\tcounted\tloan\tloan_rewritten\n";
  std::string_view rest = entries.out;
  if (rest.substr(0, kHeader.size()) != kHeader) broken("table of entries without its header row", entries);
  if (rest.find('\r') != std::string_view::npos) broken("a CR in the table of entries", entries);
  if (rest.back() != '\n') broken("table of entries not ended by LF", entries);
  rest.remove_prefix(kHeader.size());
  std::size_t rows = 0;
  for (; !rest.empty(); ++rows) {
    const std::size_t end = rest.find('\n');
    const std::vector<std::string_view> row = fields_of(rest.substr(0, end), '\t');
    rest.remove_prefix(end + 1);
    if (row.size() != 7) broken("entry row without seven fields", entries);
    if (row[4] != (row[3] == "0" ? "0" : "1")) broken("an entry counted unlike its segments", entries);
    if (row[5] != "0" && row[5] != "1") broken("an entry's loan neither 0 nor 1", entries);
    if (row[6] != "0" && row[6] != "1") broken("an entry's loan_rewritten neither 0 nor 1", entries);
  }
  std::size_t handed = 0;
  for (const auto& [line, language_rows] : entry_rows) handed += language_rows.size();
  if (handed != rows) broken("the handler got other entries than the table", entries);
  if (languages.size() != language_lines(report).size()) broken("the handler got other languages", entries);
  for (const auto& [line, language] : languages) {
    const std::vector<std::string>& row = language.front();
    long counted = 0;
    long segments = 0;
    long loans = 0;
    if (const auto at = entry_rows.find(line); at != entry_rows.end()) {
      for (const std::vector<std::string>& entry : at->second) {
        counted += entry[4] == "1";
        segments += std::strtol(entry[3].c_str(), nullptr, 10);
        loans += entry[6] == "1";
      }
    }
    if (std::to_string(counted) != row[4]) broken("a language's counted entries are not its NW", entries);
    const double mwl = static_cast<double>(segments) / static_cast<double>(counted);
    if (!(std::fabs(mwl - std::strtod(row[2].c_str(), nullptr)) <= 0.0005 + 1e-9)) {
      broken("a language's entries sum to another MWL", entries);
    }
    if (std::to_string(segments) != row[11]) broken("a language's entries sum to other segment_tokens", entries);
    if (std::to_string(loans) != row[9]) broken("a language's rewritten rows are not its loan_entries", entries);
  }
}

RunResult run_with_rows(const std::uint8_t* data, std::size_t size, wlm::RunMode mode, RowsByLanguage& rows) {
  const wlm::RowHandler handler = [&rows](const wlm::Row& row) {
    rows[row.language_line].emplace_back(row.fields.begin(), row.fields.end());
  };
  return wlm::fuzzing::run_in_process(
      data, size, [](wlm::RecordUnits&) {},
      [&handler, mode](wlm::RecordUnits& u) { return wlm::fuzzing::run_in_mode(u, mode, &handler); });
}

// "  NAME: N" in the check's summary, or -1.
long summary_count(std::string_view out, std::string_view name) {
  const std::string key = "\n  " + std::string(name) + ": ";
  const std::size_t at = out.find(key);
  if (at == std::string_view::npos) return -1;
  return std::strtol(std::string(out.substr(at + key.size(), 20)).c_str(), nullptr, 10);
}

void check_check(const RunResult& check, const RunResult& report) {
  const std::string_view out = check.out;
  if (check.err != report.err) broken("the check's run ends unlike the report's", check);
  if (out.empty() || out.back() != '\n') broken("the check's output does not end with a whole line", check);
  if (out.find('\r') != std::string_view::npos) broken("a CR in the check's output", check);
  const std::size_t summary = out.find("summary:\n");
  if (summary == std::string_view::npos) broken("the check wrote no summary", check);
  const std::string_view end = report.status == 0 ? "summary:\n  the run ends normally at line "
                                                  : "summary:\n  the run fails (see the diagnostic on standard error)\n";
  if (out.substr(summary, end.size()) != end) broken("the check's summary tells the run's end wrongly", check);
  for (std::size_t line = 0; line < summary; line = out.find('\n', line) + 1) {
    if (out.substr(line, 5) != "line ") broken("a finding that does not start with its line", check);
  }
  const int expected = report.status != 0 || summary > 0 ? 1 : 0;
  if (check.status != expected) broken("the check's status disagrees with the run and its findings", check);
  if (summary_count(out, "languages reported") != static_cast<long>(language_lines(report).size())) {
    broken("the check's count of reported languages differs from the report's lines", check);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto no_setup = [](wlm::RecordUnits&) {};
  const RunResult r = wlm::fuzzing::run_in_process(data, size, no_setup, wlm::fuzzing::run_whole_program);
  if (r.status == 0) {
    if (!r.err.empty()) broken("standard error written in a normal run", r);
    if (r.out.empty()) broken("a normal end without the header", r);
  } else if (r.status == 1) {
    const wlm::fuzzing::Diagnostic d = wlm::fuzzing::check_diagnostic(r);
    if (d.kind != ": READ(CON)") broken("a deck failed with a kind other than READ", r);
    if (!wlm::fuzzing::is_read_failure_code(d.code) || d.code == "F6407") {
      broken("unexpected failure code", r);
    }
  } else {
    broken("the run ended with a status other than 0 or 1", r);
  }
  check_report(r);
  const auto table_run = [](wlm::RecordUnits& u) { return wlm::fuzzing::run_in_mode(u, wlm::RunMode::Table); };
  check_table(wlm::fuzzing::run_in_process(data, size, no_setup, table_run), r);
  const auto check_run = [](wlm::RecordUnits& u) { return wlm::fuzzing::run_in_mode(u, wlm::RunMode::Check); };
  check_check(wlm::fuzzing::run_in_process(data, size, no_setup, check_run), r);
  const auto entries_run = [](wlm::RecordUnits& u) { return wlm::fuzzing::run_in_mode(u, wlm::RunMode::Entries); };
  RowsByLanguage languages;
  RowsByLanguage entry_rows;
  run_with_rows(data, size, wlm::RunMode::Table, languages);
  run_with_rows(data, size, wlm::RunMode::Entries, entry_rows);
  check_entries(wlm::fuzzing::run_in_process(data, size, no_setup, entries_run), r, languages, entry_rows);
  // Nothing of one run may reach the next: for every fourth input (by its
  // size) a second run must give the very same bytes and status.
  if (size % 4 == 0) {
    const RunResult again = wlm::fuzzing::run_in_process(data, size, no_setup, wlm::fuzzing::run_whole_program);
    if (again.status != r.status || again.out != r.out || again.err != r.err) {
      broken("a second run of the same deck differs", again);
    }
  }
  return 0;
}
