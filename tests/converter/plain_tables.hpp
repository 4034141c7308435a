// A plain reading of a CSV table, independent of the program's own, so that
// the tests can work out the figures a report must show straight from the
// tables: each record as a map from the header's column names to fields.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cldf_test {

using Record = std::map<std::string, std::string>;

inline std::vector<std::vector<std::string>> csv_records(const std::string& text) {
  std::vector<std::vector<std::string>> records(1);
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().push_back(field);
      field.clear();
    } else if (c == '\n') {
      records.back().push_back(field);
      field.clear();
      records.emplace_back();
    } else if (c != '\r') {
      field += c;
    }
  }
  if (!field.empty() || !records.back().empty()) {
    records.back().push_back(field);
  } else {
    records.pop_back();
  }
  return records;
}

inline std::vector<Record> csv_table(const std::string& text) {
  const std::vector<std::vector<std::string>> records = csv_records(text);
  std::vector<Record> table;
  for (std::size_t r = 1; r < records.size(); ++r) {
    Record record;
    for (std::size_t i = 0; i < records[0].size() && i < records[r].size(); ++i) record[records[0][i]] = records[r][i];
    table.push_back(record);
  }
  return table;
}

}  // namespace cldf_test
