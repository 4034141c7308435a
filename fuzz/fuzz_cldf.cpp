// Fuzz target: wlmeasure-cldf's readers (metadata, CSV tables, concepts
// file) and its deck writer, in-process, over arbitrary word lists.
//
// The input: one byte of options, then the files of a word list separated
// by the byte 0x1C: the metadata, forms.csv, languages.csv, parameters.csv
// and a concepts file (a file that is not given is not there). They are
// written to a folder of this process and converted. A conversion ends with
// a deck or with one message of one line; a deck must hold only the bytes a
// deck may hold, run cleanly under wlmeasure and under --check, and give
// each language the figures of the forms the converter says it counts; its
// measured tables must hold a row for each reported language and for each
// entry.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "deck/run_driver.hpp"
#include "formats/read_wordlist.hpp"
#include "harness.hpp"
#include "support/cldf_deck_bytes.hpp"
#include "text/input_error.hpp"
#include "wordlist/conversion.hpp"
#include "wordlist/language_columns.hpp"
#include "wordlist/measured_tables.hpp"

namespace {

namespace fs = std::filesystem;
using wlm::fuzzing::broken;
using wlm::fuzzing::RunResult;

constexpr char kFileSeparator = '\x1C';
constexpr const char* kFiles[] = {"cldf-metadata.json", "forms.csv", "languages.csv", "parameters.csv",
                                  "concepts.txt"};
constexpr std::string_view kStop = "Stop - Program terminated.\r\n\r\n";

void remove_folder();

// The folder this process writes its word lists to: made once, removed
// when the process ends (the removal is registered after the path is made,
// so it runs before the path is destroyed).
const fs::path& folder() {
  static const fs::path path = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path made = base / ("wlm-fuzz-cldf-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  [[maybe_unused]] static const int removal = std::atexit(remove_folder);
  return path;
}

void remove_folder() {
  std::error_code ec;
  fs::remove_all(folder(), ec);
}

void write_files(std::string_view files) {
  for (const char* name : kFiles) {
    const fs::path path = folder() / name;
    std::error_code ec;
    fs::remove(path, ec);
    if (files.data() == nullptr) continue;
    const std::size_t end = files.find(kFileSeparator);
    std::ofstream(path, std::ios::binary)
        .write(files.data(), static_cast<std::streamsize>(files.substr(0, end).size()));
    files = end == std::string_view::npos ? std::string_view() : files.substr(end + 1);
  }
}

// A run's settings, as the options byte gives them.
struct Settings {
  fs::path path;
  wlm::formats::ReadSettings read;
  wlm::wordlist::ConversionSettings convert;
};

Settings settings_of(std::uint8_t options) {
  Settings settings;
  settings.convert.exclude_loans = (options & 1) != 0;
  settings.read.keep_tones = (options & 2) != 0;
  settings.path = folder() / ((options & 4) != 0 ? "forms.csv" : "cldf-metadata.json");
  settings.convert.source = settings.path.string();
  switch ((options >> 3) & 3) {
    case 1: settings.convert.concepts = (folder() / "concepts.txt").string(); break;
    case 2: settings.convert.concepts = "Holman-2008-40"; break;
    case 3: settings.convert.concepts = "Swadesh-1955-100"; break;
    default: break;
  }
  if ((options & 32) != 0) settings.read.loan_column = "Borrowed";
  if ((options & 64) != 0) settings.convert.min_words = 1;
  settings.convert.concept_list_folders = {fs::path(WLM_SOURCE_DIR) / "data" / "concept-lists"};
  return settings;
}

// The plain run's report of the deck.
RunResult report_of(const std::string& deck) {
  return wlm::testing::run_in_process(deck, wlm::fuzzing::run_whole_program);
}

RunResult check_deck(const std::string& deck, int& status) {
  return wlm::testing::run_in_process(
      deck, [&](wlm::RecordUnits& units) { status = wlm::fuzzing::run_in_mode(units, wlm::RunMode::Check); });
}

// The language lines of a report that ended normally.
std::vector<std::string_view> language_lines(const RunResult& r) {
  constexpr std::string_view kTitles = "     NW\r\n\r\n";
  std::vector<std::string_view> lines;
  std::string_view rest = r.out;
  rest = rest.substr(rest.find(kTitles) + kTitles.size());
  rest.remove_suffix(kStop.size());
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  return lines;
}

// Each reported language shows NW, SR and MWL of the forms the conversion
// says wlmeasure counts, in the order of the deck.
void check_figures(const wlm::wordlist::Conversion& c, const RunResult& report) {
  const std::vector<std::string_view> lines = language_lines(report);
  std::size_t line = 0;
  for (const wlm::wordlist::LanguageEntries& language : c.selection.languages) {
    long words = 0;
    long segments = 0;
    std::set<wlm::wordlist::SegmentId> distinct;
    for (const wlm::wordlist::Entry& entry : language.entries) {
      const std::optional<std::int32_t> f = wlm::wordlist::counted_form(entry, c.list, c.deck_settings.exclude_loans);
      if (!f) continue;
      const auto& form = c.list.forms[static_cast<std::size_t>(*f)];
      ++words;
      segments += static_cast<long>(form.segments.size());
      distinct.insert(form.segments.begin(), form.segments.end());
    }
    if (words == 0 || words < c.deck_settings.min_words) continue;
    if (line >= lines.size()) broken("a language the conversion counts is not reported", report);
    const std::string_view shown = lines[line++];
    if (shown.size() != 70) broken("language line of the wrong length", report);
    const double mwl = std::strtod(std::string(shown.substr(47, 7)).c_str(), nullptr);
    if (std::strtol(std::string(shown.substr(63, 7)).c_str(), nullptr, 10) != words) broken("NW differs", report);
    if (std::strtol(std::string(shown.substr(55, 7)).c_str(), nullptr, 10) != static_cast<long>(distinct.size())) {
      broken("SR differs", report);
    }
    if (std::fabs(mwl - static_cast<double>(segments) / static_cast<double>(words)) > 0.0006) {
      broken("MWL differs", report);
    }
  }
  if (line != lines.size()) broken("a language is reported that the conversion does not count", report);
}

// The measured tables: a row per reported language, a row per entry of the
// deck, each with its language's columns in front.
void check_measured_tables(const wlm::wordlist::Conversion& c, const RunResult& report) {
  std::size_t entries = 0;
  for (const wlm::wordlist::LanguageEntries& language : c.selection.languages) entries += language.entries.size();
  const std::pair<wlm::RunMode, std::size_t> tables[] = {{wlm::RunMode::Table, language_lines(report).size()},
                                                         {wlm::RunMode::Entries, entries}};
  for (const auto& [mode, rows] : tables) {
    std::string table;
    try {
      const wlm::wordlist::LanguageColumns columns =
          wlm::wordlist::language_columns(c.list, std::nullopt, wlm::wordlist::measured_columns(mode));
      table = wlm::wordlist::measured_table(c, mode, columns);
    } catch (const wlm::text::InputError& e) {
      broken(("a measured table fails: " + e.message()).c_str(), report);
    }
    if (static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n')) != rows + 1) {
      broken("a measured table has other rows than the deck's languages or entries", RunResult{0, table, ""});
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  write_files(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  wlm::wordlist::Conversion conversion;
  try {
    const Settings settings = settings_of(data[0]);
    conversion = wlm::wordlist::convert(wlm::formats::read_wordlist(settings.path, settings.read), settings.convert);
  } catch (const wlm::text::InputError& e) {
    const std::string& message = e.message();
    if (message.empty() || message.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) {
      std::fprintf(stderr, "message: %s\n", message.c_str());
      std::abort();
    }
    return 0;
  }
  RunResult deck_as_result{0, conversion.deck, ""};
  if (const std::string problems = wlm::testing::deck_byte_problems(conversion.deck); !problems.empty()) {
    broken(problems.c_str(), deck_as_result);
  }
  const RunResult report = report_of(conversion.deck);
  if (report.status != 0 || !report.err.empty() || !report.out.ends_with(kStop)) {
    broken("the deck does not run cleanly", report);
  }
  check_figures(conversion, report);
  int check_status = -1;
  const RunResult check = check_deck(conversion.deck, check_status);
  if (check_status != 0) broken("--check finds something in the deck", check);
  check_measured_tables(conversion, report);
  return 0;
}
