// In-memory files for the standard streams of a run, in the test process or
// in a child.
#pragma once

#include <string>
#include <string_view>

namespace wlm::testing {

// An in-memory file holding the bytes, positioned at its start and closed on
// exec (a child gets it through dup2). A system that cannot make one leaves
// nothing to test: the process ends at once.
int memory_file(std::string_view bytes);

// Makes an in-memory file hold exactly the bytes, positioned at its start.
void refill(int fd, std::string_view bytes);

// The whole file from its start.
std::string read_back(int fd);

}  // namespace wlm::testing
