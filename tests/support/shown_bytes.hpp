// Bytes shown readably in test messages: printable ASCII as it is, CR, LF
// and TAB as \r, \n and \t, every other byte as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace wlm::testing {

// With break_lines, a real line break follows every \n, for whole reports.
std::string shown(std::string_view bytes, bool break_lines = false);

}  // namespace wlm::testing
