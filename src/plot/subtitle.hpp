// The subtitle: what the table says of the runs behind it, true of every
// row (the datasets, the concept lists, the settings), what the bars and
// the counts beside points mean, and which rows and labels the plot left
// out.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "plot/coincident.hpp"
#include "plot/languages.hpp"

namespace wlm::plot {

// The date limit in words: "no date filter" for a limit of 1 or less
// (which skips nothing), else the lists it leaves out; a range when the
// rows differ.
std::string date_filter_text(const SettingRange& limits);

// "Dataset chaconcolumbian (v1.1); concepts Swadesh-1955-100.": one value
// named, several listed and counted beyond a few; "" when the table names
// neither.
std::string sources_text(const Settings& settings);

// A setting shared by all rows is stated, one that differs is given as
// its range or as mixed; "" when the table holds none of the settings.
std::string settings_text(const Settings& settings);

std::string subtitle(const PlotData& data, const std::vector<Coincidence>& places, std::size_t labels_left_out,
                     std::size_t labels_wanted);

}  // namespace wlm::plot
