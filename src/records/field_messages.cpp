/*
 * Builds the wording of a failed input field. field_failure_text names the numeric-field codes and
 * hands every other code to format_fault_text, which names format and edit-descriptor faults and
 * falls back to "failure". printable escapes bytes that cannot be shown. field_message joins these
 * into one line: the wording, the line number, the column or columns, and the quoted field text.
 */
#include "records/field_messages.hpp"

#include "records/format_control.hpp"

namespace wlm {

std::string_view field_failure_text(FailureCode code) {
  switch (code) {
    case FailureCode::F6100: return "integer out of range";
    case FailureCode::F6101: return "invalid integer";
    case FailureCode::F6102: return "real number out of range";
    case FailureCode::F6103: return "invalid real number";
    case FailureCode::F6104: return "real number too large";
    case FailureCode::F6302: return "second # in an integer";
    case FailureCode::F6303: return "radix base outside 2 to 36";
    case FailureCode::F6501: return "Ctrl-Z in a numeric field";
    case FailureCode::F6510: return "invalid hexadecimal digit";
    case FailureCode::F6801: return "invalid binary digit";
    case FailureCode::F6802: return "invalid octal digit";
    // Codes not named here go to format_fault_text, so one call covers both field and format
    // failures.
    default: return format_fault_text(code);
  }
}

std::string_view format_fault_text(FailureCode code) {
  switch (code) {
    case FailureCode::F6971: return "format error: d greater than w in ES or EN";
    case FailureCode::F6972: return "format error: exponent width 0 in ES or EN";
    case FailureCode::F6980: return "format error: a number is missing";
    case FailureCode::F6981: return "format error: the format does not begin with a left parenthesis";
    case FailureCode::F6982: return "format error: 0 after T, TL or TR, or a signed number not followed by P";
    case FailureCode::F6983: return "format error: a repeat count before an item that takes none";
    case FailureCode::F6984: return "format error: P or H without a number before it";
    case FailureCode::F6986: return "format error: groups nested more than 16 deep";
    case FailureCode::F6987: return "format error: the point after the width is missing";
    case FailureCode::F6988: return "format error: the format ends before its closing parenthesis";
    case FailureCode::F6989: return "format error: a character that cannot begin an item";
    case FailureCode::F6990: return "format error: m greater than w";
    case FailureCode::F6991: return "format error: a number above 2147483647";
    case FailureCode::F6509: return "a literal in an input format";
    case FailureCode::F6205: return "a character item meets an unsuitable edit descriptor";
    case FailureCode::F6206: return "a real item meets an unsuitable edit descriptor";
    case FailureCode::F6207: return "an integer item meets an unsuitable edit descriptor";
    // Any other code, None included, gets the generic word.
    default: return "failure";
  }
}

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    // Only printable ASCII passes unchanged; a backslash is escaped too, so that a literal "\x" in
    // the data cannot be read as an escape. For example, a tab (byte 9) becomes \x09 and byte 200
    // becomes \xC8.
    if (c >= 32 && c < 127 && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string field_message(FailureCode code, std::int64_t line, std::int64_t first_column,
                          std::int64_t last_column, std::string_view text) {
  std::string m(field_failure_text(code));
  m += " in line " + std::to_string(line);
  // A field wider than one column names its span: first 5 and last 9 give ", columns 5-9". Equal
  // or reversed bounds name only the first column.
  if (last_column > first_column) {
    m += ", columns " + std::to_string(first_column) + "-" + std::to_string(last_column);
  } else {
    m += ", column " + std::to_string(first_column);
  }
  // The text is escaped before it is quoted, so a control byte shows as \xNN inside the quotes.
  m += ": \"" + printable(text) + "\"";
  return m;
}

}  // namespace wlm
