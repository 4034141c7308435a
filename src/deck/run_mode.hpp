// What a run of the deck writes on standard output.
#pragma once

namespace wlm {

enum class RunMode {
  Report,  // no argument: the report
  Check,   // --check: findings about the deck instead of the report
  Table,   // --tsv: a tab-separated table for tools instead of the report
};

}  // namespace wlm
