// The two arguments the program answers without reading a deck.
#pragma once

namespace wlm {

int print_usage();     // --help: what it reads, what it writes, where the guide is
int print_version();   // --version

}  // namespace wlm
