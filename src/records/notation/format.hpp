// A format specification parsed once into a small immutable value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/failure/failure.hpp"

namespace wlm {

// Kinds of data edit descriptor.
enum class EditKind : unsigned char { I, F, A, D, E, ES, EN, G, L, Z, O, B, Q };

// One data edit descriptor as written: Iw.m, Fw.d, Aw, Ew.dEe, Zw.m, ...
struct DataEdit {
  EditKind kind = EditKind::I;
  bool has_width = false;     // A, Z, O, B may be written without a width
  std::int32_t width = 0;     // w
  std::int32_t digits = 0;    // d of F, D, E, ES, EN, G
  std::int32_t min_digits = -1;       // m of Iw.m, Zw.m, Ow.m, Bw.m; -1 when not written
  std::int32_t exponent_width = -1;   // e of Ew.dEe and the like; -1 when not written
  char exponent_letter = 0;           // 'E' or 'D' when an exponent part is written
};

enum class ItemKind : unsigned char {
  Data,         // data edit descriptor; count = repeat count
  MoveRight,    // nX, TRn; count = n
  TabTo,        // Tc; count = c
  MoveLeft,     // TLn; count = n
  ScaleFactor,  // kP; count = k
  SignMode,     // S, SS, SP; sign_plus tells SP
  BlankMode,    // BN, BZ; blank_zero tells BZ
  RecordEnd,    // / and n/; count = n
  Colon,        // :
  KeepOpen,     // $ and backslash
  Literal,      // quoted text or nH; literal_offset/literal_length into ParsedFormat::literals
  GroupStart,   // count = repeat count as written; partner = index of its GroupEnd
  GroupEnd,     // partner = index of its GroupStart
  FinalParen,   // the parenthesis that closes the first one
  Fault,        // fault = failure code of the first fault in the text
};

struct FormatItem {
  ItemKind kind = ItemKind::Fault;
  std::int32_t count = 1;
  bool sign_plus = false;   // SignMode: SP
  bool blank_zero = false;  // BlankMode: BZ
  bool only_moves = false;  // GroupStart: the group holds only moves and modes (no item, record end or literal)
  DataEdit edit{};
  std::uint32_t literal_offset = 0;
  std::uint32_t literal_length = 0;
  std::uint32_t partner = 0;
  FailureCode fault = FailureCode::None;
};

struct ParsedFormat {
  std::vector<FormatItem> items;   // in text order; ends with FinalParen or Fault
  std::string literals;            // characters of all literals
  // Where a reversion resumes (index of a GroupStart, or 0 for the first item).
  std::uint32_t reversion_index = 0;
  // Whether the items from the reversion point to the final parenthesis hold a
  // data edit descriptor with a repeat count above 0; without one a reversion fails.
  bool reversion_has_edit = false;

  std::string_view literal(const FormatItem& item) const {
    return std::string_view(literals).substr(item.literal_offset, item.literal_length);
  }
};

// Parses a format text: a program literal, or a run-time text of a given length.
// Never fails by itself: a fault becomes a Fault item at the place where it stands.
ParsedFormat parse_format(std::string_view text);

}  // namespace wlm
