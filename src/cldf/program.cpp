/*
 * Runs the program against given output and error descriptors. It parses the command line, then
 * writes a usage error, writes help or version text, or converts the word list. The conversion and
 * any measured table are finished before the mapping file or output is written, so a failure
 * thrown while converting writes nothing to the output. Every CldfError, allocation failure or
 * other std::exception becomes one prefixed line on the error stream and status 1.
 */
#include "cldf/program.hpp"

#include <exception>
#include <new>
#include <string>

#include "cldf/cldf_error.hpp"
#include "cldf/converter.hpp"
#include "cldf/language_columns.hpp"
#include "cldf/measured_tables.hpp"
#include "cldf/options.hpp"
#include "cldf/output_file.hpp"

namespace wlm::cldf {
namespace {

// Writes a message; there is nowhere to report a failure of that.
void tell(int err, const std::string& text) {
  // A failed write of a message is swallowed, so reporting an error inside a catch block cannot
  // throw again.
  try {
    write_whole(err, text, "a message");
  } catch (const CldfError&) {
  }
}

// The deck measured as the table asked for.
std::string measured(const Conversion& conversion, const Options& options) {
  const wlm::RunMode mode = options.output == Output::LanguageTable ? wlm::RunMode::Table : wlm::RunMode::Entries;
  return measured_table(conversion, mode, language_columns(conversion.list, options.with, measured_columns(mode)));
}

int convert(Options& options, ProgramStreams streams, const std::vector<std::filesystem::path>& folders) {
  // The folders passed in replace whatever the parsed settings held.
  options.convert.concept_list_folders = folders;
  const Conversion conversion = convert_wordlist(options.convert);
  const bool deck = options.output == Output::Deck;
  // The table is measured only when asked for; for a deck it stays empty and the conversion's deck
  // text is written instead.
  const std::string table = deck ? std::string() : measured(conversion, options);
  // The mapping file is written before standard output, so if writing it throws, neither deck nor
  // table is written.
  if (options.mapping_file) write_file(*options.mapping_file, mapping_table(conversion.list, conversion.symbols));
  write_whole(streams.out, deck ? conversion.deck : table,
              deck ? "the deck to standard output" : "the table to standard output");
  if (!options.quiet) {
    // Notes are gathered into one string, each prefixed and ended with a newline, and written
    // after the output in a single call.
    std::string notes;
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
    // A usage error takes precedence and is written without the program prefix, since the parser
    // already built the whole message.
    if (!command_line.error.empty()) {
      tell(streams.err, command_line.error);
      return command_line.status;
    }
    // No options means help or version text, written as the parser gave it with its status.
    if (!command_line.options) {
      write_whole(streams.out, command_line.output, "to standard output");
      return command_line.status;
    }
    return convert(*command_line.options, streams, concept_list_folders);
  } catch (const CldfError& e) {
    tell(streams.err, std::string(kProgramPrefix) + e.message() + "\n");
  } catch (const std::bad_alloc&) {
    tell(streams.err, std::string(kProgramPrefix) + "out of memory\n");
  } catch (const std::exception& e) {
    tell(streams.err, std::string(kProgramPrefix) + e.what() + "\n");
  }
  return 1;
}

}  // namespace wlm::cldf
