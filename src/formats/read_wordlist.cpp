#include "formats/read_wordlist.hpp"

#include <system_error>

#include "formats/cldf/readers.hpp"
#include "text/input_error.hpp"
#include "text/text_file.hpp"

namespace wlm::formats {

namespace {

// The readers, in the order in which they are asked; the first that takes
// an input reads it. A forms table alone is asked last: it takes the most.
const Reader* const kReaders[] = {&cldf::kMetadataReader, &cldf::kFormsTableReader};

}  // namespace

wordlist::Wordlist read_wordlist(const std::filesystem::path& path, const ReadSettings& settings) {
  Input input{path, false, {}};
  std::error_code ec;
  input.folder = std::filesystem::is_directory(path, ec);
  if (!input.folder) input.bytes = text::read_text_file(path, text::FileKind::Named);
  std::string formats;
  for (const Reader* reader : kReaders) {
    if (reader->takes(input)) return reader->read(input, settings);
    formats += std::string(formats.empty() ? "" : "; ") + reader->format;
  }
  throw text::InputError(path.string() + ": not a word list that wlmeasure-cldf reads; it reads: " + formats);
}

}  // namespace wlm::formats
