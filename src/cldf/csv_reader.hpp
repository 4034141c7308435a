// CSV tables as RFC 4180 has them: fields separated by commas, quoted
// fields that hold commas, doubled quotes and line breaks, records ended by
// LF, CR LF or CR alone; UTF-8 with or without a byte-order mark.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cldf/text_file.hpp"

namespace wlm::cldf {

// Called for every record of a table, the header first, with its fields and
// the line it starts in (from 1). Empty lines hold no record.
using RecordHandler = std::function<void(const std::vector<std::string>& fields, long line)>;

// Reads the table at `path` (a file of `kind`) and hands each record to
// `handle`. Lines are counted at LF, CR LF and CR alone. Throws
// CldfError, naming the file and the line, when the file cannot be read,
// is not UTF-8, or a quoted field is malformed or never closed; an error
// thrown by `handle` is passed on.
void read_csv(const std::filesystem::path& path, FileKind kind, const RecordHandler& handle);

}  // namespace wlm::cldf
