// Bytes shown readably in test messages: printable ASCII as it is, every
// other byte as \xNN.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace wlm::testing {

inline std::string shown(std::string_view bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127) {
      s += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      s += buf;
    }
  }
  return s;
}

}  // namespace wlm::testing
