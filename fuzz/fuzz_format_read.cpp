// Fuzz target: a format text and a record stream, read in-process.
//
// Input layout:
//   byte 0      selector (below)
//   bytes 1..   the format text: up to the first LF, at most 72 bytes
//   the rest    standard input, the records the statements read
// Selector bits:
//   bit 0       pad the format text with blanks to 72 characters, as the
//               meaning-list format of a deck always is
//   bits 1-3    which item list each statement reads (kItemLists)
//   bits 4-5    number of statements, 1 to 4
//   bit 6       parse the text once up front instead of at every statement
//   bit 7       console mode (the typed-line rules of standard input)
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"
#include "records/notation/format.hpp"
#include "records/statements/formatted_io.hpp"
#include "records/io/record_units.hpp"

namespace {

using namespace wlm;

constexpr std::size_t kFormatLength = 72;

// Destinations of one statement; refilled with a marker before every statement.
struct Items {
  std::array<std::int32_t, 4> integers{};
  std::array<float, 2> reals{};
  std::array<unsigned char, 3> char1{};      // three items of length 1
  std::array<unsigned char, 6> char3{};      // two items of length 3
  std::array<unsigned char, 72> columns{};   // 72 items of length 1
};

std::vector<InputItem> item_list(unsigned which, Items& v) {
  switch (which & 7u) {
    case 0:  // the meaning list: one integer
      return {integer_item(v.integers[0])};
    case 1:
      return {integer_item(v.integers[0]), real_item(v.reals[0]), character_item(v.char1.data(), 1),
              character_item(v.char3.data(), 3)};
    case 2:
      return {real_item(v.reals[0]), real_item(v.reals[1])};
    case 3:
      return {character_item(v.char3.data(), 3), character_item(v.char3.data() + 3, 3),
              integer_item(v.integers[0])};
    case 4:  // the parameter line: four integers
      return {integer_item(v.integers[0]), integer_item(v.integers[1]), integer_item(v.integers[2]),
              integer_item(v.integers[3])};
    case 5:  // the meaning-list format line: 72 single characters
      return {character_items(v.columns.data(), 1, 72)};
    case 6:
      return {integer_items(v.integers.data(), 3), real_item(v.reals[0]),
              character_items(v.char1.data(), 1, 3)};
    default:  // a statement without items
      return {};
  }
}

// What every parse must give: a non-empty item list that ends with the final
// parenthesis or a fault, and nothing of either kind before that.
void check_parsed(const ParsedFormat& f) {
  if (f.items.empty()) std::abort();
  for (std::size_t i = 0; i + 1 < f.items.size(); ++i) {
    if (f.items[i].kind == ItemKind::FinalParen || f.items[i].kind == ItemKind::Fault) std::abort();
  }
  const ItemKind last = f.items.back().kind;
  if (last != ItemKind::FinalParen && last != ItemKind::Fault) std::abort();
  if (f.reversion_index >= f.items.size()) std::abort();
  for (const FormatItem& item : f.items) {
    if (item.kind == ItemKind::Literal &&
        std::size_t{item.literal_offset} + item.literal_length > f.literals.size()) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  ++data;
  --size;

  const std::size_t limit = size < kFormatLength ? size : kFormatLength;
  const void* lf = std::memchr(data, '\n', limit);
  const std::size_t text_length =
      lf ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - data) : limit;
  std::string text(reinterpret_cast<const char*>(data), text_length);
  if (selector & 1u) text.resize(kFormatLength, ' ');
  const std::size_t stream_start = lf ? text_length + 1 : text_length;

  const unsigned which = (selector >> 1) & 7u;
  const int statements = static_cast<int>((selector >> 4) & 3u) + 1;
  const bool parse_once = (selector & 0x40u) != 0;
  const bool console = (selector & 0x80u) != 0;

  const RecordFormat parsed = prepare_format(text);
  check_parsed(parsed.parsed);

  Items values;
  // use_text: parse the text at every statement; general: always the general walk.
  auto run = [&](const RecordFormat& format, bool use_text, bool general = false) {
    return fuzzing::run_in_process(
        data + stream_start, size - stream_start,
        [console](RecordUnits& u) {
          if (console) u.input.set_console(true, &u.output);
        },
        [&](RecordUnits& u) {
          for (int s = 0; s < statements; ++s) {
            values = Items{};
            const std::vector<InputItem> items = item_list(which, values);
            if (general) {
              detail::read_under_format_control(u.input, format.parsed, std::span<const InputItem>(items));
            } else if (use_text) {
              read_formatted(u.input, std::string_view(text), std::span<const InputItem>(items));
            } else {
              read_formatted(u.input, format, std::span<const InputItem>(items));
            }
          }
        });
  };
  const fuzzing::RunResult r = run(parsed, !parse_once);
  const Items read_values = values;

  // A format of one repeated A1 over single characters is read by copying
  // the record straight in. The same format with a colon before its final
  // parenthesis means the same but takes the general way: both must agree.
  if (which == 5 && parsed.plain.character_columns > 0) {
    const std::array<unsigned char, 72> fast = values.columns;
    RecordFormat general{parsed.parsed, {}};
    FormatItem colon;
    colon.kind = ItemKind::Colon;
    general.parsed.items.insert(general.parsed.items.begin() + 1, colon);
    general.plain = plan_plain_steps(general.parsed);
    if (general.plain.character_columns != 0) fuzzing::broken("a colon left the copying read in place", r);
    const fuzzing::RunResult g = run(general, false);
    if (g.status != r.status || g.out != r.out || g.err != r.err) {
      fuzzing::broken("the copying read and the general read end differently", g);
    }
    if (fast != values.columns) {
      fuzzing::broken("the copying read and the general read give different characters", g);
    }
  }

  // A plain format is read straight through its steps when the items fit
  // them; the general walk over the same statements must end the same way
  // and leave the same items.
  if (!parsed.plain.empty()) {
    const Items& plain = read_values;
    const fuzzing::RunResult g = run(parsed, false, true);
    if (g.status != r.status || g.out != r.out || g.err != r.err) {
      fuzzing::broken("the plain read and the general read end differently", g);
    }
    if (std::memcmp(&plain.integers, &values.integers, sizeof plain.integers) != 0 ||
        std::memcmp(&plain.reals, &values.reals, sizeof plain.reals) != 0 || plain.char1 != values.char1 ||
        plain.char3 != values.char3 || plain.columns != values.columns) {
      fuzzing::broken("the plain read and the general read give different items", g);
    }
  }

  // Input statements never write a report byte: nothing is pending.
  if (!r.out.empty()) fuzzing::broken("an input statement wrote to standard output", r);
  if (r.status == -1) {
    if (!r.err.empty()) fuzzing::broken("standard error written without a failure", r);
    return 0;
  }
  if (r.status != 1) fuzzing::broken("an input statement ended the run with a status other than 1", r);
  const fuzzing::Diagnostic d = fuzzing::check_diagnostic(r);
  if (d.kind != ": READ(CON)") fuzzing::broken("an input statement failed with a kind other than READ", r);
  if (!fuzzing::is_read_failure_code(d.code)) fuzzing::broken("unexpected failure code", r);
  if (d.code == "F6407" && !console) fuzzing::broken("F6407 outside console mode", r);
  return 0;
}
