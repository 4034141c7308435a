// The subtitle: what the table says of the runs behind it, true of every
// row, and how many labels the plot left out.
#pragma once

#include <cstddef>
#include <string>

#include "plot/languages.hpp"

namespace wlm::plot {

// The date limit in words: "no date filter" for a limit of 1 or less
// (which skips nothing), else the lists it leaves out; a range when the
// rows differ.
std::string date_filter_text(const SettingRange& limits);

// A setting shared by all rows is stated, one that differs is given as
// its range or as mixed; "" when the table holds none of the settings.
std::string settings_text(const Settings& settings, std::size_t rows);

std::string subtitle(const PlotData& data, std::size_t labels_left_out, std::size_t labels_wanted);

}  // namespace wlm::plot
