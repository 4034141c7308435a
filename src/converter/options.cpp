/*
 * Turns the command line of wlmeasure-cldf, by CLI11, into a CommandLine: options for a run, or a
 * help or version text with status 0, or a usage error with status 2. CLI11 reports help, version
 * and parse errors by throwing, and these are caught and turned into results. The value of
 * --min-words and the use of --with are checked only after CLI11 is done, and optional settings
 * are copied into the options only when their options were given, so absent ones stay unset.
 */
#include "converter/options.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>

#include "text/message_text.hpp"
#include "wordlist/concept_lists.hpp"
#include "wordlist/deck_layout.hpp"

#ifndef WLM_VERSION
// Used in the version text when the build defines no version.
#define WLM_VERSION "unknown"
#endif

namespace wlm::converter {

namespace {

namespace deck = wordlist::deck;
using wordlist::kProgramPrefix;

// Status for every command line refused.
constexpr int kUsageError = 2;

std::string shipped_lists() {
  std::string names;
  // Joined with ", " and no separator before the first: lists A and B give "A, B".
  for (const std::string_view name : wordlist::kShippedConceptLists) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

// A minimum word count as written: decimal digits only (010 is ten), 1 to 100.
std::optional<int> min_words_value(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // The digit check refuses "+5", "-1", " 5" and "" before from_chars, which accepts only part of
  // such text or signs; from_chars' error refuses values too large for int, and the end check
  // refuses trailing text. "010" gives 10; 0 and anything above kMaxMeanings are refused.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || error != std::errc() ||
      end != text.data() + text.size() || value < 1 || value > deck::kMaxMeanings) {
    return std::nullopt;
  }
  return value;
}

// No options and no output, only the error with the program's prefix and a pointer to --help.
CommandLine usage_error(const std::string& message) {
  return CommandLine{std::nullopt, "", std::string(kProgramPrefix) + message +
                                           "\nRun wlmeasure-cldf --help for the options.\n",
                     kUsageError};
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
  CLI::App app{
      "Writes a deck for wlmeasure from a CLDF Wordlist, and on standard error a note on each choice made:\n"
      "  wlmeasure-cldf ds/cldf/cldf-metadata.json | wlmeasure\n"
      "or measures it at once and writes a table that joins back to the word list by language_id:\n"
      "  wlmeasure-cldf --tsv ds/cldf/cldf-metadata.json > table.tsv",
      "wlmeasure-cldf"};
  app.footer("Concept lists shipped with the program: " + shipped_lists() + ".\nSee man wlmeasure-cldf for the whole guide.");
  app.set_version_flag("--version", std::string("wlmeasure-cldf ") + WLM_VERSION);
  Options options;
  std::string path;
  std::string concepts;
  std::string loan_column;
  std::string mapping;
  std::string min_words;
  bool tsv = false;
  bool entries = false;
  std::vector<std::string> with;
  // Required: without PATH, CLI11 throws a ParseError, which becomes a usage error.
  app.add_option("PATH", path, "the word list's metadata file (*-metadata.json), a folder that holds it, or its forms.csv alone")
      ->required();
  app.add_option("--concepts", concepts,
                 "the concepts to measure: a concept list shipped with the program (" + shipped_lists() +
                     "), or a file of concepts, one a line (ID, Concepticon ID or Concepticon gloss), at most " +
                     std::to_string(deck::kMaxMeanings) + "; default: " + std::string(wordlist::kDefaultConceptList) +
                     " when the concepts link to Concepticon, else the first " + std::to_string(deck::kMaxMeanings) +
                     " with forms")
      ->type_name("LIST|FILE");
  app.add_option("--loan-column", loan_column,
                 "the forms table's column that flags loans (default: Loan, or Borrowed, whichever holds a true "
                 "value first)")
      ->type_name("NAME");
  app.add_flag("--exclude-loans", options.convert.exclude_loans,
               "turn the loanword switch on: loans are not counted, a second form takes the place of a flagged "
               "first one");
  app.add_flag("--keep-tones", options.read.keep_tones, "count tones (˥˩, ⁵⁵, 55) as segments");
  app.add_option("--min-words", min_words,
                 "report a language only with at least N counted entries, 1 to " +
                     std::to_string(deck::kMaxMeanings) + " (default: half the meanings, rounded up)")
      ->type_name("N");
  app.add_option("--mapping", mapping, "also write the segments' symbols to FILE (tab-separated)")
      ->type_name("FILE");
  app.add_flag("--quiet", options.quiet, "write no notes on standard error (the deck keeps them after its end line)");
  CLI::Option* tsv_flag = app.add_flag(
      "--tsv", tsv,
      "measure the deck as wlmeasure --tsv does and write that table instead, a row per reported language with "
      "its language_id, glottocode, iso and language from the LanguageTable in front");
  CLI::Option* entries_flag = app.add_flag(
      "--entries", entries,
      "measure the deck as wlmeasure --entries does and write that table instead, a row per entry with the "
      "language's identity, the concept and the counted form as the word list has them");
  // Giving both makes CLI11 throw a ParseError, so at most one of `tsv` and `entries` is set
  // below.
  tsv_flag->excludes(entries_flag);
  app.add_option("--with", with,
                 "with --tsv or --entries: a column of the LanguageTable to add after the identity, lower-cased as "
                 "the column's name; may be given more than once (default: Family and Macroarea, where present)")
      ->type_name("COLUMN");
  // Help and version arrive as exceptions from parse(); they give text for standard output and
  // status 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return CommandLine{std::nullopt, app.help(), "", 0};
  } catch (const CLI::CallForAllHelp&) {
    return CommandLine{std::nullopt, app.help("", CLI::AppFormatMode::All), "", 0};
  } catch (const CLI::CallForVersion& e) {
    return CommandLine{std::nullopt, std::string(e.what()) + "\n", "", 0};
  } catch (const CLI::ParseError& e) {
    return usage_error(e.what());
  }
  // The count also catches --min-words given an empty value, which then fails the check instead of
  // being taken as absent.
  if (!min_words.empty() || app.count("--min-words") > 0) {
    const std::optional<int> value = min_words_value(min_words);
    if (!value) {
      return usage_error("--min-words: " + text::escaped(min_words) + " is not a whole number from 1 to " +
                         std::to_string(deck::kMaxMeanings));
    }
    options.convert.min_words = value;
  }
  if (app.count("--with") > 0) {
    // --with changes only the tables, so without --tsv or --entries it is refused instead of
    // ignored.
    if (!tsv && !entries) return usage_error("--with: the columns go into a table: add --tsv or --entries");
    options.with = with;
  }
  if (tsv) options.output = Output::LanguageTable;
  if (entries) options.output = Output::EntryTable;
  options.path = path;
  // Copied only when given, so an absent option leaves the setting unset for the conversion to
  // choose.
  if (app.count("--concepts") > 0) options.convert.concepts = concepts;
  if (app.count("--loan-column") > 0) options.read.loan_column = loan_column;
  // An empty name means no mapping file, even when --mapping was given.
  if (!mapping.empty()) options.mapping_file = mapping;
  return CommandLine{options, "", "", 0};
}

}  // namespace wlm::converter
