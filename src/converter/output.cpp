/*
 * Writes bytes whole to a descriptor, or to a file created or truncated at a path, and turns any
 * failure into an InputError. The message gives the system's error and one of three outcomes for
 * the bytes: none written, all written ones taken back, or a count written.
 */
#include "converter/output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "records/io/output_unit.hpp"
#include "text/input_error.hpp"
#include "text/output_file.hpp"

namespace wlm::converter {

void write_output(int fd, std::string_view bytes, const std::string& what) {
  const text::WholeWrite outcome = text::write_whole(fd, bytes);
  if (!outcome.failed()) return;
  // kNothingWritten is reported in words, since it is no errno value that strerror could name.
  const std::string error = outcome.error == kNothingWritten ? "nothing written" : std::strerror(outcome.error);
  const std::size_t done = outcome.written;
  // Example: a failure after 4096 bytes that were taken back reads "the 4096 bytes written are
  // taken back".
  throw text::InputError("cannot write " + what + ": " + error + "; " +
                         (done == 0               ? std::string("nothing was written")
                          : outcome.taken_back ? "the " + std::to_string(done) + " bytes written are taken back"
                                                 : std::to_string(done) + " bytes were written"));
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw text::InputError(path.string() + ": cannot write: " + std::strerror(errno));
  // The descriptor is closed before the error goes on; a failure of that close is dropped, since
  // the write error is the one reported.
  try {
    write_output(fd, bytes, path.string());
  } catch (...) {
    ::close(fd);
    throw;
  }
  // close() can report a write failure too, so its error is reported like one.
  if (::close(fd) != 0) throw text::InputError(path.string() + ": cannot write: " + std::strerror(errno));
}

}  // namespace wlm::converter
