// What the record walk builds up while it runs: the current language, its
// statistics, the composite code tables and the entry being segmented. A
// later run may be handed the same workspace, which then keeps the capacity
// its tables grew to but nothing else of the run before.
#pragma once

#include <array>
#include <cstdint>

#include "limits.hpp"
#include "report/statistics.hpp"
#include "words/composite_codes.hpp"
#include "words/segmentation.hpp"

namespace wlm {

struct RunWorkspace {
  std::array<unsigned char, kIsoCodeLength> iso_code{};   // NUL until the first data line
  std::array<unsigned char, kLanguageNameLength> name{};  // NUL until the first name line
  LanguageStatistics stats;
  CompositeTables composites;
  SegmentedEntry entry;

  // Ready for a run over an alphabet of `symbol_count` symbols.
  void start(std::int32_t symbol_count) {
    iso_code.fill(0);
    name.fill(0);
    clear_statistics(stats);
    composites.reset(symbol_count);
    entry.count = 0;
  }
};

}  // namespace wlm
