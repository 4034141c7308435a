/*
 * Turns the text cells of candidate loan columns into one boolean per form. loan_value reads a
 * cell by the column's own true and false texts, or else by a fixed set of spellings.
 * choose_loan_flags walks the candidates in order and keeps the first one that holds a true value;
 * a column named with --loan-column is kept even when it holds none. A cell that reads as neither
 * true nor false stops the whole read with an InputError quoting the accepted values.
 */
#include "wordlist/loans.hpp"

#include <algorithm>

#include "text/input_error.hpp"
#include "text/message_text.hpp"
#include "text/utf8_text.hpp"

namespace wlm::wordlist {

namespace {

using text::quoted_value;

// Folds only ASCII A to Z, so "YES" matches "yes" but other bytes must be identical; strings of
// different lengths fail before any byte is compared.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string accepted_values(const std::optional<BooleanFormat>& format) {
  if (format) {
    return "the metadata's boolean format " + quoted_value(format->true_text + "|" + format->false_text) +
           " takes " + quoted_value(format->true_text) + " for true, " + quoted_value(format->false_text) +
           " and the empty value for false";
  }
  return "true, 1 and yes are true, false, 0, no and the empty value false, case ignored";
}

}  // namespace

std::optional<bool> loan_value(std::string_view cell, const std::optional<BooleanFormat>& format) {
  cell = text::trim_blanks(cell);
  // The empty cell is false under both readings, so a form can go unflagged even where the
  // format's false text never appears.
  if (cell.empty()) return false;
  if (format) {
    if (cell == format->true_text) return true;
    if (cell == format->false_text) return false;
    return std::nullopt;
  }
  for (const char* text : {"true", "1", "yes"}) {
    if (equal_ignoring_case(cell, text)) return true;
  }
  for (const char* text : {"false", "0", "no"}) {
    if (equal_ignoring_case(cell, text)) return false;
  }
  return std::nullopt;
}

LoanFlags choose_loan_flags(const LoanColumns& columns, const std::string& file, const std::vector<long>& lines) {
  LoanFlags loans;
  loans.named = columns.named;
  loans.looked_for = columns.looked_for;
  for (const LoanColumnCells& column : columns.found) {
    std::vector<bool> flags(column.cells.size(), false);
    long flagged = 0;
    for (std::size_t f = 0; f < column.cells.size(); ++f) {
      const std::optional<bool> value = loan_value(column.cells[f], column.format);
      if (!value) {
        throw text::InputError(file + " line " + std::to_string(lines[f]) + ", column " + column.name + ": the value " +
                        quoted_value(column.cells[f]) + " is neither true nor false (" +
                        accepted_values(column.format) + ")");
      }
      flags[f] = *value;
      flagged += *value ? 1 : 0;
    }
    // An unnamed candidate with no true value goes into passed_over and the next is tried. For
    // example, Loan all false and then Borrowed with 3 true values gives column Borrowed with
    // flagged 3.
    if (flagged == 0 && !columns.named) {
      loans.passed_over.push_back(column.name);
      continue;
    }
    loans.column = column.name;
    loans.flags = std::move(flags);
    loans.flagged = flagged;
    return loans;
  }
  // Reached when every candidate was passed over or none was found; column and flags stay empty
  // and flagged stays 0.
  return loans;
}

}  // namespace wlm::wordlist
