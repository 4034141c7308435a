/*
 * Runs wlmeasure-cldf: it parses the command line, then either reports a usage error, writes help
 * or version text, or converts the word list. A conversion writes the mapping file if one is asked
 * for, then the deck or the measured table to standard output, then the notes. Everything to write
 * is built before the first write, so a failure while reading or measuring leaves output
 * untouched. Any exception ends with a message on standard error and status 1.
 */
#include "converter/program.hpp"

#include <exception>
#include <new>
#include <string>

#include "converter/options.hpp"
#include "converter/output.hpp"
#include "formats/read_wordlist.hpp"
#include "text/input_error.hpp"
#include "wordlist/conversion.hpp"
#include "wordlist/language_columns.hpp"
#include "wordlist/measured_tables.hpp"

// Where the lists lie relative to the program: installed, and in the build
// tree (CMake sets both).
#ifndef WLM_CONCEPT_LISTS_INSTALLED
#define WLM_CONCEPT_LISTS_INSTALLED "../share/wlmeasure/concept-lists"
#endif
#ifndef WLM_CONCEPT_LISTS_BUILT
// Both fallbacks are relative to the program's own folder.
#define WLM_CONCEPT_LISTS_BUILT "concept-lists"
#endif

namespace wlm::converter {
namespace {

using wordlist::Conversion;
using wordlist::kProgramPrefix;

// Writes a message; there is nowhere to report a failure of that.
void tell(int err, const std::string& text) {
  // A failure to write a message is swallowed, since reporting it would need the same stream.
  try {
    write_output(err, text, "a message");
  } catch (const text::InputError&) {
  }
}

// The deck measured as the table asked for.
std::string measured(const Conversion& conversion, const Options& options) {
  // Called only for table output, so anything but LanguageTable means the entry table.
  const wlm::RunMode mode = options.output == Output::LanguageTable ? wlm::RunMode::Table : wlm::RunMode::Entries;
  return wordlist::measured_table(
      conversion, mode, wordlist::language_columns(conversion.list, options.with, wordlist::measured_columns(mode)));
}

int convert(Options& options, ProgramStreams streams, const std::vector<std::filesystem::path>& folders) {
  // Neither value comes from the command line, so both are filled in here before converting.
  options.convert.concept_list_folders = folders;
  options.convert.source = options.path.string();
  const Conversion conversion = wordlist::convert(formats::read_wordlist(options.path, options.read), options.convert);
  const bool deck = options.output == Output::Deck;
  // The table is measured before any write, so a failure while measuring writes nothing at all.
  const std::string table = deck ? std::string() : measured(conversion, options);
  // The mapping file comes before standard output, so a failure writing it leaves standard output
  // empty.
  if (options.mapping_file) {
    write_file(*options.mapping_file, wordlist::mapping_table(conversion.list, conversion.symbols));
  }
  write_output(streams.out, deck ? conversion.deck : table,
               deck ? "the deck to standard output" : "the table to standard output");
  if (!options.quiet) {
    std::string notes;
    // Notes are joined into one write, each with the program's prefix.
    for (const std::string& note : conversion.notes) notes += std::string(kProgramPrefix) + note + "\n";
    tell(streams.err, notes);
  }
  return 0;
}

}  // namespace

int run_program(int argc, char** argv, ProgramStreams streams,
                const std::vector<std::filesystem::path>& concept_list_folders) {
  try {
    CommandLine command_line = parse_command_line(argc, argv);
    // Only a usage error fills `error`; its status is 2.
    if (!command_line.error.empty()) {
      tell(streams.err, command_line.error);
      return command_line.status;
    }
    // No options means help or version text, written to standard output.
    if (!command_line.options) {
      write_output(streams.out, command_line.output, "to standard output");
      return command_line.status;
    }
    return convert(*command_line.options, streams, concept_list_folders);
  } catch (const text::InputError& e) {
    tell(streams.err, std::string(kProgramPrefix) + e.message() + "\n");
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, which would also catch it, so that memory exhaustion gets a
    // fixed message.
    tell(streams.err, std::string(kProgramPrefix) + "out of memory\n");
  } catch (const std::exception& e) {
    tell(streams.err, std::string(kProgramPrefix) + e.what() + "\n");
  }
  // Reached only after an exception was reported.
  return 1;
}

std::vector<std::filesystem::path> concept_list_folders(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  // The installed path is normalised: a program at /usr/bin/wlmeasure-cldf gives
  // /usr/share/wlmeasure/concept-lists first, then /usr/bin/concept-lists.
  return {(folder / WLM_CONCEPT_LISTS_INSTALLED).lexically_normal(), folder / WLM_CONCEPT_LISTS_BUILT};
}

}  // namespace wlm::converter
