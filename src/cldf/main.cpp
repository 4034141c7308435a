// wlmeasure-cldf: writes a deck for wlmeasure from a CLDF Wordlist. The deck
// is built in memory and written only when the whole word list has been
// read, so a failure leaves standard output empty.
#include <unistd.h>

#include <csignal>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "cldf/cldf_error.hpp"
#include "cldf/concept_lists.hpp"
#include "cldf/converter.hpp"
#include "cldf/language_columns.hpp"
#include "cldf/measured_tables.hpp"
#include "cldf/options.hpp"
#include "cldf/output_file.hpp"

namespace {

using namespace wlm::cldf;

// Writes a message on standard error; there is nowhere to report a failure of that.
void tell(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The shipped concept lists lie where the installed program, or the one in
// the build tree, finds them beside itself.
std::vector<std::filesystem::path> list_folders() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::vector<std::filesystem::path>{} : concept_list_folders(program);
}

// The deck measured as the table asked for.
std::string measured(const Conversion& conversion, const Options& options) {
  const wlm::RunMode mode = options.output == Output::LanguageTable ? wlm::RunMode::Table : wlm::RunMode::Entries;
  return measured_table(conversion, mode, language_columns(conversion.list, options.with, measured_columns(mode)));
}

int convert(Options& options) {
  options.convert.concept_list_folders = list_folders();
  const Conversion conversion = convert_wordlist(options.convert);
  const std::string table = options.output == Output::Deck ? std::string() : measured(conversion, options);
  const std::string& output = options.output == Output::Deck ? conversion.deck : table;
  if (options.mapping_file) write_file(*options.mapping_file, mapping_table(conversion.list, conversion.symbols));
  write_whole(STDOUT_FILENO, output,
              options.output == Output::Deck ? "the deck to standard output" : "the table to standard output");
  if (!options.quiet) {
    std::string notes;
    for (const std::string& note : conversion.notes) notes += std::string(kProgramPrefix) + note + "\n";
    tell(notes);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Failed writes are reported as errors, never by a signal that ends the
  // program without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    CommandLine command_line = parse_command_line(argc, argv);
    if (!command_line.error.empty()) {
      tell(command_line.error);
      return command_line.status;
    }
    if (!command_line.options) {
      write_whole(STDOUT_FILENO, command_line.output, "to standard output");
      return command_line.status;
    }
    return convert(*command_line.options);
  } catch (const CldfError& e) {
    tell(std::string(kProgramPrefix) + e.message() + "\n");
  } catch (const std::bad_alloc&) {
    tell(std::string(kProgramPrefix) + "out of memory\n");
  } catch (const std::exception& e) {
    tell(std::string(kProgramPrefix) + e.what() + "\n");
  }
  return 1;
}
