// The one kind of failure of the companion programs: bad input, a missing
// file, table or column, a write that failed. Its text is the whole message
// as the program words it, naming the file (and the line where there is
// one); the line is also kept apart for a program that names the file
// itself. The program writes the message and exits with status 1. Values
// from the data stand in it as escaped() shows them (text/message_text.hpp).
#pragma once

#include <stdexcept>
#include <string>

namespace wlm::text {

class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message, long line = 0)
      : std::runtime_error(message), message_(message), line_(line) {}

  // The whole message, every byte of it.
  const std::string& message() const { return message_; }
  // The line (from 1) of the input the message is about; 0 where none is.
  long line() const { return line_; }

 private:
  std::string message_;
  long line_;
};

}  // namespace wlm::text
