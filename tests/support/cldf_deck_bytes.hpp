// What every deck that wlmeasure-cldf writes must hold, byte by byte: the
// tests and the converter's fuzz target hold each deck to it.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace wlm::testing {

// Every byte of the deck: symbols only from the 85 usable ones, no control
// byte but the TAB after the gloss and the LF line ends, no line that
// wlmeasure reads past 398 columns (loanword exclusion needs two blank
// columns after an entry), and after the end line no line that begins with
// a blank or a digit (none looks like a language record left unread).
inline std::string deck_byte_problems(const std::string& deck) {
  const std::string usable =
      "ABCDEFGHIJKLMNOPQRSTUVWYZ0123456789abcdefghijklmnopqrstuvwxyz!#&'()+-.:;<=>?@[\\]^_`|}";
  std::ostringstream problems;
  std::vector<std::string> lines;
  std::istringstream in(deck);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  enum { Meanings, Alphabet, Separator, Records, After } part = Meanings;
  bool data_line = false;  // the line after a name line, whatever it holds
  for (std::size_t n = 2; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    if (line.size() > 398 && part != After) problems << where << "longer than 398 columns\n";
    if (part == After && !line.empty() && (line[0] == ' ' || (line[0] >= '0' && line[0] <= '9'))) {
      problems << where << "after the end line, begins with a blank or digit\n";
    }
    for (const char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 32 && c != '\t') || byte == 127) problems << where << "control byte " << int(byte) << "\n";
    }
    const bool word_line = part == Records && !data_line && !line.empty() && line[0] >= '1' && line[0] <= '9';
    const std::size_t tabs = static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
    if (tabs != (word_line ? 1u : 0u)) problems << where << tabs << " TABs\n";
    if (part == Meanings) {
      if (line == "  0") part = Alphabet;
    } else if (part == Alphabet) {
      if (line.empty()) {
        part = Separator;
      } else if (usable.find(line[0]) == std::string::npos || line.size() < 2 || line[1] != ' ') {
        problems << where << "alphabet line without a usable symbol\n";
      }
    } else if (part == Separator) {
      part = Records;
    } else if (part == Records && data_line) {
      data_line = false;
    } else if (word_line) {
      for (const char c : line.substr(line.find('\t') + 1)) {
        if (usable.find(c) == std::string::npos && std::string("~$%, ").find(c) == std::string::npos) {
          problems << where << "entry byte " << c << "\n";
        }
      }
    } else if (part == Records) {
      if (line.empty() || line[0] == ' ') {
        part = After;
      } else {
        data_line = true;
      }
    }
  }
  if (deck.find('\r') != std::string::npos) problems << "CR in the deck\n";
  return problems.str();
}

}  // namespace wlm::testing
