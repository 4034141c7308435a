// Parsing a format text into its items, in one left-to-right pass.
//
// Outside literals blanks and TABs stand for nothing: they are skipped between
// items, between the letters of a two-letter descriptor and inside numbers.
// The first fault ends the parse with a Fault item; everything before it stays.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "limits.hpp"
#include "records/failure/failure.hpp"
#include "records/notation/format.hpp"

namespace wlm {
namespace {

bool is_blank(unsigned char b) { return b == ' ' || b == '\t'; }
bool is_digit(unsigned char b) { return b >= '0' && b <= '9'; }

// Letters of the notation in either case; every other byte is left as it is.
unsigned char upper(unsigned char b) {
  return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - ('a' - 'A')) : b;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  ParsedFormat run() {
    skip_blanks();
    if (at_end() || byte() != '(') {
      add_fault(FailureCode::F6981);
      return std::move(out_);
    }
    ++pos_;
    if (parse_items()) finish_reversion();
    return std::move(out_);
  }

 private:
  // --- reading the text ---

  bool at_end() const { return pos_ >= text_.size(); }
  unsigned char byte() const { return static_cast<unsigned char>(text_[pos_]); }

  void skip_blanks() {
    while (!at_end() && is_blank(byte())) ++pos_;
  }

  // Next byte that is not a blank, upper-cased; 0 at the end of the text
  // (a NUL byte is then told apart by at_end()).
  unsigned char peek() {
    skip_blanks();
    return at_end() ? 0 : upper(byte());
  }

  bool next_is_digit() {
    skip_blanks();
    return !at_end() && is_digit(byte());
  }

  // A digit string with blanks and TABs anywhere inside it. Only the first
  // digits count; the rest are read past.
  FailureCode read_number(std::int32_t& value) {
    std::int64_t v = 0;
    int counted = 0;
    while (!at_end()) {
      const unsigned char b = byte();
      if (is_blank(b)) {
        ++pos_;
        continue;
      }
      if (!is_digit(b)) break;
      if (counted < kFormatNumberDigits) {
        v = v * 10 + (b - '0');
        ++counted;
      }
      ++pos_;
    }
    if (v > kMaxFormatNumber) return FailureCode::F6991;
    value = static_cast<std::int32_t>(v);
    return FailureCode::None;
  }

  // A number that the notation requires at this place.
  FailureCode need_number(std::int32_t& value) {
    skip_blanks();
    if (at_end()) return FailureCode::F6988;
    if (!is_digit(byte())) return FailureCode::F6980;
    return read_number(value);
  }

  // ".m" after a width, when written; m must not exceed w.
  FailureCode optional_min_digits(DataEdit& e) {
    if (peek() != '.') return FailureCode::None;  // also at the end of the text
    ++pos_;
    std::int32_t m = 0;
    if (const FailureCode f = need_number(m); f != FailureCode::None) return f;
    if (m > e.width) return FailureCode::F6990;
    e.min_digits = m;
    return FailureCode::None;
  }

  // "w.d" of the real descriptors: both numbers and the point are required.
  FailureCode width_point_digits(DataEdit& e) {
    if (const FailureCode f = need_number(e.width); f != FailureCode::None) return f;
    e.has_width = true;
    skip_blanks();
    if (at_end()) return FailureCode::F6988;
    if (byte() != '.') return FailureCode::F6987;
    ++pos_;
    return need_number(e.digits);
  }

  // "Ee" (or "De" where D is allowed) after w.d, when written.
  FailureCode optional_exponent(DataEdit& e, bool d_allowed) {
    const unsigned char c = peek();
    if (at_end() || !(c == 'E' || (d_allowed && c == 'D'))) return FailureCode::None;
    ++pos_;
    e.exponent_letter = static_cast<char>(c);
    return need_number(e.exponent_width);
  }

  // --- building the result ---

  FormatItem& add(ItemKind kind, std::int32_t count = 1) {
    FormatItem item;
    item.kind = kind;
    item.count = count;
    out_.items.push_back(item);
    return out_.items.back();
  }

  void add_fault(FailureCode code) { add(ItemKind::Fault).fault = code; }

  std::uint32_t next_index() const { return static_cast<std::uint32_t>(out_.items.size()); }

  // --- the grammar ---

  // Items up to the final parenthesis. False when a fault ended the parse.
  bool parse_items() {
    bool item_must_begin = true;  // just after a left parenthesis or a comma
    for (;;) {
      skip_blanks();
      if (at_end()) {
        add_fault(FailureCode::F6988);
        return false;
      }
      const unsigned char c = byte();
      if (c == ',') {
        if (item_must_begin) {
          add_fault(FailureCode::F6989);
          return false;
        }
        ++pos_;
        item_must_begin = true;
        continue;
      }
      if (c == ')') {
        ++pos_;
        if (open_groups_.empty()) {
          add(ItemKind::FinalParen);
          return true;
        }
        const std::uint32_t start = open_groups_.back();
        open_groups_.pop_back();
        out_.items[start].partner = next_index();
        out_.items[start].only_moves = only_moves_between(start + 1, next_index());
        add(ItemKind::GroupEnd).partner = start;
        item_must_begin = false;
        continue;
      }
      const FailureCode f = parse_item();
      if (f != FailureCode::None) {
        add_fault(f);
        return false;
      }
      // A group's left parenthesis wants an item (or its right parenthesis) next.
      item_must_begin = out_.items.back().kind == ItemKind::GroupStart;
    }
  }

  // One item, with the repeat count written before it.
  FailureCode parse_item() {
    bool counted = false;
    std::int32_t repeat = 1;
    if (is_digit(byte())) {
      if (const FailureCode f = read_number(repeat); f != FailureCode::None) return f;
      counted = true;
      skip_blanks();
      if (at_end()) return FailureCode::F6988;
    }
    const unsigned char c = upper(byte());
    switch (c) {
      case 'I': ++pos_; return parse_data(EditKind::I, repeat);
      case 'F': ++pos_; return parse_data(EditKind::F, repeat);
      case 'D': ++pos_; return parse_data(EditKind::D, repeat);
      case 'G': ++pos_; return parse_data(EditKind::G, repeat);
      case 'L': ++pos_; return parse_data(EditKind::L, repeat);
      case 'A': ++pos_; return parse_data(EditKind::A, repeat);
      case 'Z': ++pos_; return parse_data(EditKind::Z, repeat);
      case 'O': ++pos_; return parse_data(EditKind::O, repeat);
      case 'E': {
        ++pos_;
        const unsigned char n = peek();
        if (!at_end() && (n == 'S' || n == 'N')) {
          ++pos_;
          return parse_data(n == 'S' ? EditKind::ES : EditKind::EN, repeat);
        }
        return parse_data(EditKind::E, repeat);
      }
      case 'B': {
        ++pos_;
        const unsigned char n = peek();
        if (!at_end() && (n == 'N' || n == 'Z')) {
          if (counted) return FailureCode::F6983;
          ++pos_;
          add(ItemKind::BlankMode).blank_zero = (n == 'Z');
          return FailureCode::None;
        }
        return parse_data(EditKind::B, repeat);
      }
      case 'X':
        ++pos_;
        add(ItemKind::MoveRight, repeat);
        return FailureCode::None;
      case '/':
        ++pos_;
        add(ItemKind::RecordEnd, repeat);
        return FailureCode::None;
      case 'P':
        if (!counted) return FailureCode::F6984;
        ++pos_;
        add(ItemKind::ScaleFactor, repeat);
        return FailureCode::None;
      case 'H':
        if (!counted) return FailureCode::F6984;
        ++pos_;
        return counted_literal(repeat);
      case '(':
        ++pos_;
        return open_group(repeat);
      case 'Q': case 'T': case 'S': case ':': case '$': case '\\':
      case '\'': case '"': case '+': case '-':
        if (counted) return FailureCode::F6983;
        return parse_uncounted(c);
      default:
        return FailureCode::F6989;
    }
  }

  // Items that never take a repeat count.
  FailureCode parse_uncounted(unsigned char c) {
    ++pos_;
    switch (c) {
      case 'Q': {
        FormatItem& item = add(ItemKind::Data);
        item.edit.kind = EditKind::Q;
        return FailureCode::None;
      }
      case 'T': return parse_tab();
      case 'S': {
        const unsigned char n = peek();
        const bool second = !at_end() && (n == 'S' || n == 'P');
        if (second) ++pos_;
        add(ItemKind::SignMode).sign_plus = second && n == 'P';
        return FailureCode::None;
      }
      case ':': add(ItemKind::Colon); return FailureCode::None;
      case '$': case '\\': add(ItemKind::KeepOpen); return FailureCode::None;
      case '\'': case '"': return quoted_literal(static_cast<char>(c));
      default: return signed_scale_factor(c == '-');
    }
  }

  // Tc, TLn, TRn: the number is required and may not be 0.
  FailureCode parse_tab() {
    ItemKind kind = ItemKind::TabTo;
    const unsigned char n = peek();
    if (!at_end() && (n == 'L' || n == 'R')) {
      ++pos_;
      kind = n == 'L' ? ItemKind::MoveLeft : ItemKind::MoveRight;
    }
    std::int32_t value = 0;
    if (const FailureCode f = need_number(value); f != FailureCode::None) return f;
    if (value == 0) return FailureCode::F6982;
    add(kind, value);
    return FailureCode::None;
  }

  // +kP, -kP: the sign has been read.
  FailureCode signed_scale_factor(bool negative) {
    std::int32_t k = 0;
    if (const FailureCode f = need_number(k); f != FailureCode::None) return f;
    const unsigned char n = peek();
    if (at_end()) return FailureCode::F6988;
    if (n != 'P') return FailureCode::F6982;
    ++pos_;
    add(ItemKind::ScaleFactor, negative ? -k : k);
    return FailureCode::None;
  }

  FailureCode parse_data(EditKind kind, std::int32_t repeat) {
    DataEdit e;
    e.kind = kind;
    FailureCode f = FailureCode::None;
    switch (kind) {
      case EditKind::I:
        f = need_number(e.width);
        e.has_width = true;
        if (f == FailureCode::None) f = optional_min_digits(e);
        break;
      case EditKind::L:
        f = need_number(e.width);
        e.has_width = true;
        break;
      case EditKind::A:
        if (next_is_digit()) {
          f = read_number(e.width);
          e.has_width = true;
        }
        break;
      case EditKind::Z: case EditKind::O: case EditKind::B:
        if (next_is_digit()) {
          f = read_number(e.width);
          e.has_width = true;
          if (f == FailureCode::None) f = optional_min_digits(e);
        }
        break;
      case EditKind::F: case EditKind::D:
        f = width_point_digits(e);
        break;
      case EditKind::E: case EditKind::G:
        f = width_point_digits(e);
        if (f == FailureCode::None) f = optional_exponent(e, true);
        break;
      case EditKind::ES: case EditKind::EN:
        f = width_point_digits(e);
        if (f == FailureCode::None && e.digits > e.width) f = FailureCode::F6971;
        if (f == FailureCode::None) f = optional_exponent(e, false);
        if (f == FailureCode::None && e.exponent_width == 0) f = FailureCode::F6972;
        break;
      case EditKind::Q:
        break;
    }
    if (f != FailureCode::None) return f;
    add(ItemKind::Data, repeat).edit = e;
    return FailureCode::None;
  }

  // Text between two delimiters; the delimiter doubled stands for one. A
  // delimiter in the last position of the text always closes the literal.
  FailureCode quoted_literal(char delimiter) {
    const std::size_t offset = out_.literals.size();
    for (;;) {
      if (at_end()) {
        out_.literals.resize(offset);
        return FailureCode::F6988;
      }
      const char b = text_[pos_++];
      if (b == delimiter) {
        if (at_end() || text_[pos_] != delimiter) break;
        ++pos_;
      }
      out_.literals.push_back(b);
    }
    add_literal(offset);
    return FailureCode::None;
  }

  // nH: the next n bytes, whatever they are.
  FailureCode counted_literal(std::int32_t n) {
    const auto length = static_cast<std::size_t>(n);
    if (text_.size() - pos_ < length) return FailureCode::F6988;
    const std::size_t offset = out_.literals.size();
    out_.literals.append(text_.substr(pos_, length));
    pos_ += length;
    add_literal(offset);
    return FailureCode::None;
  }

  void add_literal(std::size_t offset) {
    FormatItem& item = add(ItemKind::Literal);
    item.literal_offset = static_cast<std::uint32_t>(offset);
    item.literal_length = static_cast<std::uint32_t>(out_.literals.size() - offset);
  }

  FailureCode open_group(std::int32_t repeat) {
    if (open_groups_.size() >= static_cast<std::size_t>(kMaxGroupDepth)) {
      return FailureCode::F6986;
    }
    // A group directly inside the outermost parentheses; the last one is
    // where a reversion resumes.
    if (open_groups_.empty()) out_.reversion_index = next_index();
    open_groups_.push_back(next_index());
    add(ItemKind::GroupStart, repeat);
    return FailureCode::None;
  }

  // Whether the items in [from, to) only move or set modes: no item taken, no
  // record ended, no literal. Repeating such a group changes nothing but
  // positions and modes.
  bool only_moves_between(std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) {
      const FormatItem& item = out_.items[i];
      if ((item.kind == ItemKind::Data || item.kind == ItemKind::RecordEnd) && item.count > 0) return false;
      if (item.kind == ItemKind::Literal || item.kind == ItemKind::Fault) return false;
    }
    return true;
  }

  // The reversion needs a data edit descriptor that takes at least one item
  // between the reversion point and the final parenthesis.
  void finish_reversion() {
    for (std::size_t i = out_.reversion_index; i < out_.items.size(); ++i) {
      const FormatItem& item = out_.items[i];
      if (item.kind == ItemKind::Data && item.count > 0) {
        out_.reversion_has_edit = true;
        return;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  ParsedFormat out_;
  std::vector<std::uint32_t> open_groups_;  // indices of the GroupStart items still open
};

}  // namespace

ParsedFormat parse_format(std::string_view text) { return Parser(text).run(); }

}  // namespace wlm
