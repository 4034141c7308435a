// wlmeasure-cldf: writes a deck for wlmeasure from a CLDF Wordlist. The deck
// is built in memory and written only when the whole word list has been
// read, so a failure leaves standard output empty.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "cldf/cldf_error.hpp"
#include "cldf/concepts.hpp"
#include "cldf/deck_writer.hpp"
#include "cldf/entries.hpp"
#include "cldf/options.hpp"
#include "cldf/symbols.hpp"
#include "cldf/table_layout.hpp"
#include "cldf/wordlist.hpp"

namespace {

using namespace wlm::cldf;

constexpr const char* kProgram = "wlmeasure-cldf: ";

// Writes all of `bytes` to `fd`. A reader that has gone (EPIPE) is no
// failure: wlmeasure stops reading at the deck's end line.
void write_all(int fd, const std::string& bytes, const std::string& what) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EPIPE) {
      return;
    } else {
      throw CldfError("cannot write " + what + ": " + (n < 0 ? std::strerror(errno) : "nothing written"));
    }
  }
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw CldfError(path.string() + ": cannot write: " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int write_error = errno;
  if (std::fclose(file) != 0 || !written) {
    throw CldfError(path.string() + ": cannot write: " + std::strerror(written ? errno : write_error));
  }
}

bool is_metadata_file(const std::filesystem::path& path) { return path.extension() == ".json"; }

int convert(const Options& options) {
  const WordlistLayout layout =
      is_metadata_file(options.path) ? read_metadata(options.path) : metadata_free_layout(options.path);
  const Wordlist list = load_wordlist(layout);
  const ConceptChoice choice = choose_concepts(list, options.concepts_file);
  const EntrySelection selection = select_entries(list, choice.concepts);
  const SymbolTable symbols = assign_symbols(list, selection);
  const Deck deck = write_deck(list, choice.concepts, selection, symbols, {options.min_words, options.exclude_loans});
  if (options.mapping_file) write_file(*options.mapping_file, mapping_table(list, symbols));
  write_all(STDOUT_FILENO, deck.text, "the deck to standard output");
  std::string notes;
  for (const std::string& note : choice.notes) notes += kProgram + note + "\n";
  for (const std::string& note : deck.notes) notes += kProgram + note + "\n";
  write_all(STDERR_FILENO, notes, "to standard error");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  Options options;
  if (const std::optional<int> status = parse_options(argc, argv, options)) return *status;
  try {
    return convert(options);
  } catch (const CldfError& e) {
    std::cerr << kProgram << e.what() << '\n';
  } catch (const std::bad_alloc&) {
    std::cerr << kProgram << "out of memory\n";
  } catch (const std::exception& e) {
    std::cerr << kProgram << e.what() << '\n';
  }
  return 1;
}
