// wlmeasure-plot: reads the table that `wlmeasure --tsv` writes (from a file
// or standard input) and writes an SVG scatter plot of the languages to
// standard output.
#include <unistd.h>

#include <csignal>

#include "plot/plot_command.hpp"

int main(int argc, char** argv) {
  // A closed pipe or a full file shows as a failing write, not as a signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  return wlm::plot::run_plot_command(argc, argv, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO});
}
