// wlmeasure-plot's command line and run, on descriptors the caller gives:
// the program's main hands it its standard streams, the page's module files
// of its own.
#pragma once

namespace wlm::plot {

struct PlotStreams {
  int in = 0;   // the table when no FILE is named, or FILE is -
  int out = 1;  // the SVG, or the text of --help and --version
  int err = 2;  // the messages
};

// Parses the command line (argv[0] is the program's name), reads the table,
// writes the plot and returns the exit status: 0, 1 for a failure, 2 for a
// usage error.
int run_plot_command(int argc, const char* const* argv, const PlotStreams& streams);

}  // namespace wlm::plot
