// The reader of delimited tables: records with the line each starts in,
// whatever ends its lines, and the faults of a table with their lines.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "text/csv_reader.hpp"

namespace {

using wlm::text::CsvError;
using wlm::text::CsvFault;
using wlm::text::InputError;

// Each record's fields and the line it starts in sit at the same index of the two vectors, in the
// order the reader hands records over.
struct Records {
  std::vector<std::vector<std::string>> fields;
  std::vector<long> lines;
};

// Feeds the whole text to read_csv_text, with a comma as the delimiter unless another is given,
// and keeps every record the handler receives. Any error the reader throws passes out of this
// function unchanged.
Records records_of(std::string_view text, char delimiter = ',') {
  Records r;
  wlm::text::read_csv_text(text, delimiter, [&](const std::vector<std::string>& fields, long line) {
    r.fields.push_back(fields);
    r.lines.push_back(line);
  });
  return r;
}

TEST(CsvReader, RecordsKnowTheLineTheyStartIn) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<long> lines;
  };
  const std::vector<Case> cases = {
      {"LF", "a,b\n1,2\n3,4\n", {1, 2, 3}},
      {"CR LF", "a,b\r\n1,2\r\n3,4\r\n", {1, 2, 3}},
      {"CR alone", "a,b\r1,2\r3,4\r", {1, 2, 3}},
      {"mixed, the last without a line end", "a,b\r1,2\n3,4\r\n5,6", {1, 2, 3, 4}},
      {"empty lines hold no record", "a,b\n\n\r\n1,2\r\r3,4\n", {1, 4, 6}},
      {"a quoted field over three lines", "a,b\n\"x\ry\r\nz\",2\n3,4\n", {1, 2, 5}},
      {"a byte-order mark before the header", "\xEF\xBB\xBF" "a,b\n1,2\n", {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Records r = records_of(c.text);
    EXPECT_EQ(r.lines, c.lines);
    // Every case, the byte-order mark one included, must yield exactly a and b as its header
    // fields, so the mark never becomes part of the first field.
    EXPECT_EQ(r.fields.front(), (std::vector<std::string>{"a", "b"}));
  }
  // Line ends inside quotes are kept byte for byte, CR and CR LF as written.
  EXPECT_EQ(records_of("a,b\n\"x\ry\r\nz\",2\n").fields[1][0], "x\ry\r\nz");
  // With TAB as the delimiter, blanks and commas are ordinary bytes, and a quoted field keeps its
  // leading blank and its comma.
  EXPECT_EQ(records_of("a\tb c\t\" d,\"\n", '\t').fields[0], (std::vector<std::string>{"a", "b c", " d,"}));
}

TEST(CsvReader, FaultsNameTheirLines) {
  struct Case {
    const char* what;
    std::string text;
    CsvFault fault;
    long line;
    long record_line;
  };
  const std::vector<Case> cases = {
      {"a quote inside an unquoted field", "a,b\r1,2\rx\"y,3\r", CsvFault::StrayQuote, 3, 3},
      {"text after a closing quote", "a,b\n\"x\"y,2\n", CsvFault::StrayQuote, 2, 2},
      {"a quoted field never closed, its record on the line before", "a,b\r\n1,\"x\r\ny\r\n", CsvFault::NeverClosed,
       2, 2},
      {"a quoted field never closed, starting after its record's first line", "a,b\r1,\"x\ry\",\"z\r\r", 
       CsvFault::NeverClosed, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      records_of(c.text);
      // Reached only when records_of returns without throwing; an exception of another type than
      // CsvError propagates and fails the test.
      ADD_FAILURE() << "no fault found";
    } catch (const CsvError& e) {
      EXPECT_EQ(e.fault(), c.fault);
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.record_line(), c.record_line);
    }
  }
}

// A handler's error comes out as it was thrown, and no record after it is read.
TEST(CsvReader, AHandlersErrorIsPassedOn) {
  int records = 0;
  EXPECT_THROW(wlm::text::read_csv_text("a\n1\n2\n", ',',
                                        [&](const std::vector<std::string>&, long line) {
                                          ++records;
                                          if (line == 2) throw std::logic_error("stop");
                                        }),
               std::logic_error);
  EXPECT_EQ(records, 2);
}

// A table of a file: its faults and bytes that are no UTF-8 name the file
// and the line.
TEST(CsvReader, ATablesFaultsNameItsFile) {
  // read_csv_table takes the bytes and a file name, and throws InputError with the name and the
  // line in its message.
  struct Case {
    std::string bytes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a,b\r1,\"2\r", "t.csv line 2: a quoted field that starts here is never closed"},
      {"a,b\n1,2\n3,\xFF\n", "t.csv line 3: not valid UTF-8 (byte 11 of the file)"},
  };
  for (const Case& c : cases) {
    try {
      wlm::text::read_csv_table(c.bytes, "t.csv", [](const std::vector<std::string>&, long) {});
      ADD_FAILURE() << "no fault found";
    } catch (const InputError& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

}  // namespace
