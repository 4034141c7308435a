// The one kind of failure of wlmeasure-cldf: bad input, a missing file,
// table or column. Its text is the whole message, naming the file (and the
// line where there is one); the program writes it and exits with status 1.
// Values from the data stand in it quoted, control bytes shown as \xNN.
#pragma once

#include <stdexcept>
#include <string>

namespace wlm::cldf {

class CldfError : public std::runtime_error {
 public:
  explicit CldfError(const std::string& message) : std::runtime_error(message), message_(message) {}

  // The whole message, every byte of it.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace wlm::cldf
