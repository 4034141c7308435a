/*
 * Parses the command line with CLI11 into Options. It takes one required path, plus an optional
 * concepts file, mapping file, minimum word count and loanword switch. It returns a status to end
 * with after help, version or a usage error, and nullopt when the run should go on.
 */
#include "cldf/options.hpp"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "limits.hpp"

#ifndef WLM_VERSION
// Version text used when the build defines none.
#define WLM_VERSION "unknown"
#endif

namespace wlm::cldf {

namespace {

// Exit status for a bad command line, apart from the 1 that run_program returns for a failed
// conversion.
constexpr int kUsageError = 2;

}  // namespace

std::optional<int> parse_options(int argc, char** argv, Options& options) {
  CLI::App app{
      "Writes a deck for wlmeasure from a CLDF Wordlist:\n"
      "  wlmeasure-cldf ds/cldf/cldf-metadata.json | wlmeasure",
      "wlmeasure-cldf"};
  app.set_version_flag("--version", std::string("wlmeasure-cldf ") + WLM_VERSION);
  std::string path;
  std::string concepts;
  std::string mapping;
  app.add_option("PATH", path, "the word list's metadata file (*-metadata.json), or its forms.csv alone")
      ->required();
  app.add_option("--concepts", concepts,
                 "the concepts to measure, one per line (ID, Concepticon ID or Concepticon gloss), at most " +
                     std::to_string(kMaxMeaningNumber))
      ->type_name("FILE");
  app.add_option("--mapping", mapping, "also write the segments' symbols to FILE (tab-separated)")
      ->type_name("FILE");
  app.add_option("--min-words", options.min_words,
                 "report a language only with at least N counted entries (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1, kMaxMeaningNumber));
  app.add_flag("--exclude-loans", options.exclude_loans, "turn the loanword switch on: loans are not counted");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    // Every other parse error goes to standard error with a pointer to --help.
    std::cerr << "wlmeasure-cldf: " << e.what() << "\nRun wlmeasure-cldf --help for the options.\n";
    return kUsageError;
  }
  options.path = path;
  // An empty value, whether given or not, leaves the optional unset.
  if (!concepts.empty()) options.concepts_file = concepts;
  if (!mapping.empty()) options.mapping_file = mapping;
  return std::nullopt;
}

}  // namespace wlm::cldf
