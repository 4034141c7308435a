// The rows of a report and of a table for tools, split into their fields, so
// that tests can set the two side by side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "support/memory_files.hpp"
#include "support/program_run.hpp"

namespace wlm::testing {

inline std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

inline std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

// A field of a table without its quotes and with its doubled quotes single.
inline std::string unquoted_field(const std::string& field) {
  if (field.size() < 2 || field.front() != '"') return field;
  std::string text;
  for (std::size_t i = 1; i + 1 < field.size(); ++i) {
    text.push_back(field[i]);
    if (field[i] == '"') ++i;
  }
  return text;
}

// A language line of the report: ISO code, the 42 printed name bytes, MWL,
// SR and NW, each as printed (padding and all).
struct ReportLine {
  std::string iso, name, mwl, sr, nw;
};

// The language lines of a report: the lines after the column titles and the
// empty line below them, up to the stop message.
inline std::vector<ReportLine> report_lines(const std::string& report) {
  std::vector<ReportLine> lines;
  bool past_titles = false;
  for (const std::string& line : split(report, '\n')) {
    const std::string text = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
    if (!past_titles) {
      past_titles = text.rfind("ISO\tLANGUAGE", 0) == 0;
      continue;
    }
    const std::vector<std::string> f = split(text, '\t');
    if (f.size() != 5) continue;  // the empty lines and the stop message
    lines.push_back({f[0], f[1], f[2], f[3], f[4]});
  }
  return lines;
}

inline constexpr std::string_view kTableHeader =
    "iso\tlanguage\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\tloanwords_excluded\tloan_entries\t"
    "mwl_sd\tsegment_tokens\tsr_at_tokens\tsr_at_tokens_sd\trarefaction_tokens\tentropy";

// The rows of a table after its header, each split at its TABs.
inline std::vector<std::vector<std::string>> table_rows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> lines = split(table, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // after the last LF
  for (std::size_t i = 1; i < lines.size(); ++i) rows.push_back(split(lines[i], '\t'));
  return rows;
}

// A deck with the loanword switch on and one entry of each kind that loanword
// exclusion meets, in its first language: a marked single synonym (made
// missing), a marked second synonym (cut off), a marked first synonym (the
// second takes its place), a mark in a third synonym (never seen), a missing
// entry, and two marks (made missing). The second language has no mark.
inline constexpr std::string_view kLoanDeck =
    "     1     1  1700     1\n(I3)\n  1\n  2\n  3\n  4\n  5\n  6\n  0\np\na\nt\ni\nk\n\nseparator\n"
    "Tavoro\n 1                        1000         qtv\n"
    "1 hand\tpata%\n2 eye\tkit, tik%\n3 ear\tkit%, tik\n4 nose\tpa, ti, ka%\n5 mouth\tXXX\n6 tooth\tpa%ti%, ka\n"
    "Nakeli\n 1                        1000         qnk\n"
    "1 hand\tpata\n2 eye\tkit\n"
    "\n";

// Runs the program on deck bytes, with the arguments given.
inline ProgramRun run_program_on(const std::string& deck, const std::vector<std::string>& args) {
  const int input = memory_file(deck);
  ProgramRun r = run_program(args, input);
  ::close(input);
  return r;
}

}  // namespace wlm::testing
