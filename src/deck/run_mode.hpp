// What a run of the deck writes on standard output.
#pragma once

namespace wlm {

enum class RunMode {
  Report,   // no argument: the report
  Check,    // --check: findings about the deck instead of the report
  Table,    // --tsv: a table of the reported languages for tools instead of the report
  Entries,  // --entries: a table of the entries the run segmented, for tools
};

}  // namespace wlm
