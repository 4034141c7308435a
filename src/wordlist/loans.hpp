// Which forms are loans: the column that flags them and how its values read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wlm::wordlist {

// How a column of booleans writes true and false, where its format says so
// ("yes|no": yes is true, no is false).
struct BooleanFormat {
  std::string true_text;
  std::string false_text;
};

// A value of a loan column: true or false by the column's boolean format
// where the metadata gives one (the empty value is false), otherwise
// true/1/yes and false/0/no or empty, case ignored; nullopt for any other
// value. Blanks around the value do not count.
std::optional<bool> loan_value(std::string_view cell, const std::optional<BooleanFormat>& format);

// The cells of one candidate column, in the order of the forms.
struct LoanColumnCells {
  std::string name;
  std::optional<BooleanFormat> format;
  std::vector<std::string> cells;
};

// The columns that may flag loans, as a reader found them in the forms table.
struct LoanColumns {
  std::vector<std::string> looked_for;  // the names looked for, in turn; the named column alone when named
  bool named = false;                   // the column was named with --loan-column
  std::vector<LoanColumnCells> found;   // those the table has, in the same order
};

// The loan flags of the forms and where they came from.
struct LoanFlags {
  std::string column;            // the column read; empty when no form is a loan
  bool named = false;            // the column was named with --loan-column
  std::vector<std::string> looked_for;  // as in LoanColumns
  std::vector<std::string> passed_over;  // candidate columns that hold no true value
  std::vector<bool> flags;       // by form
  long flagged = 0;              // forms flagged
};

// Reads the columns found in turn, the named one alone when it is named:
// the first that holds a true value gives the flags. A value that is neither
// true nor false is an error naming the file, the form's line (`lines`, by
// form), the column and the value.
LoanFlags choose_loan_flags(const LoanColumns& columns, const std::string& file, const std::vector<long>& lines);

}  // namespace wlm::wordlist
