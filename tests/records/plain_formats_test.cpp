// Plain formats are written straight through a list of steps; every result
// must be what the general walk gives for the same statement: the same bytes,
// the same status and the same diagnostic.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "records/format.hpp"
#include "records/formatted_io.hpp"
#include "records/record_streams.hpp"
#include "support/in_process_run.hpp"
#include "support/shown_bytes.hpp"

namespace wlm {
namespace {

using testing::shown;

constexpr std::string_view kLanguageLine = "(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))";

// Which formats have a plan.
TEST(PlainFormats, WhichFormatsArePlain) {
  const struct {
    std::string_view format;
    bool plain;
  } cases[] = {
      {kLanguageLine, true},
      {"(I2,16X,F12.0,9X,A3)", true},
      {"(400A1)", true},
      {"(A)", true},
      {"('text',I3,5X)", true},
      {"(TR3,I3)", true},
      {"(2(I3,1X),A2)", true},
      {"(I3,0A1)", false},       // an edit descriptor that takes nothing
      {"(0(I3))", false},        // a group performed once without repeating
      {"(2(3X))", false},        // a group that only moves
      {"(2(I3,2(I2)))", false},  // nested groups
      {"(I3,T5,I3)", false},
      {"(I3,TL2,I3)", false},
      {"(SP,I3)", false},
      {"(BZ,I3)", false},
      {"(2P,F7.3)", false},
      {"(I3/I3)", false},
      {"(I3:I3)", false},
      {"(I3,$)", false},
      {"(G8.2)", false},
      {"(E12.4)", false},
      {"(Z8)", false},
      {"(I0)", false},
      {"(A0)", false},
      {"(I3,Q)", false},
      {"(I3", false},
      {"I3", false},
      {"(I3,K)", false},
      {"(5X)", false},           // takes no item
  };
  for (const auto& c : cases) {
    const ParsedFormat parsed = parse_format(c.format);
    EXPECT_EQ(!parsed.plain_steps.empty(), c.plain) << c.format;
  }
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "{status " << o.status << ", out \"" << shown(o.out) << "\", err \"" << shown(o.err) << "\"}";
}

// One statement after a record, so that the new record's line end shows,
// then one more record after it.
Outcome write_with(bool general, std::string_view format, const std::vector<OutputValue>& values) {
  const ParsedFormat parsed = parse_format(format);
  testing::RunResult r = testing::run_in_process("", [&] {
    write_output_record(" P");
    if (general) {
      detail::write_under_format_control(parsed, values);
    } else {
      write_formatted(parsed, values);
    }
    write_output_record(" Q");
  });
  return Outcome{r.status, r.out, r.err};
}

std::vector<OutputValue> language_line(std::string_view iso, std::string_view name, float mwl, std::int32_t sr,
                                       std::int32_t nw) {
  std::vector<OutputValue> values{character_value(iso)};
  for (std::size_t i = 0; i < 42; ++i) values.push_back(character_value(name.substr(i, 1)));
  values.push_back(real_value(mwl));
  values.push_back(integer_value(sr));
  values.push_back(integer_value(nw));
  return values;
}

TEST(PlainFormats, WritesAsTheGeneralWalk) {
  const std::string name(42, 'n');
  const std::string nuls(42, '\0');
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::int32_t big = std::numeric_limits<std::int32_t>::max();
  const std::int32_t small = std::numeric_limits<std::int32_t>::min();
  const struct {
    std::string_view format;
    std::vector<OutputValue> values;
  } cases[] = {
      {kLanguageLine, language_line("abc", name, 3.5f, 12, 40)},
      {kLanguageLine, language_line(std::string_view("\0\0\0", 3), nuls, 0.0f, 0, 1)},
      {kLanguageLine, language_line("xyz", name, 12345.678f, big, big)},
      {kLanguageLine, language_line("xyz", name, -1.0f / 3.0f, small, -1)},
      {kLanguageLine, language_line("xyz", name, inf, 1, 1)},
      {kLanguageLine, language_line("xyz", name, -inf, 1, 1)},
      {kLanguageLine, language_line("xyz", name, nan, 1, 1)},
      {kLanguageLine, language_line("xyz", name, 1e-30f, 1, 1)},
      {"(A)", {character_value("any length at all")}},
      {"(A)", {character_value("")}},
      {"(A5)", {character_value("ab")}},
      {"(A2)", {character_value("abcdef")}},
      {"(3X,A2,4X)", {character_value("ab")}},
      {"('lit',2X,'eral',I4)", {integer_value(-12)}},
      {"(I5.3,F8.0,F3.1)", {integer_value(7), real_value(-0.4f), real_value(100.0f)}},
      {"(TR2,I3,TR1,'x')", {integer_value(5)}},
      {"(2(I3,1X),A2)", {integer_value(1), integer_value(2), character_value("zz")}},
      {"(3('<',I1,'>'))", {integer_value(1), integer_value(2), integer_value(3)}},
      // Fewer or more values than one pass takes: the general walk.
      {"(I3,I3)", {integer_value(1)}},
      {"(I3,'end')", {integer_value(1), integer_value(2), integer_value(3)}},
      // A value that meets an editor of another type fails as it always does.
      {"(I3)", {real_value(1.0f)}},
      {"(F7.3)", {integer_value(1)}},
      {"(A3)", {integer_value(1)}},
      {kLanguageLine, [] {
         std::vector<OutputValue> v = language_line("abc", std::string(42, 'n'), 1.0f, 1, 1);
         v[44] = real_value(2.0f);
         return v;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "format " << c.format << ", " << c.values.size() << " values");
    const Outcome general = write_with(true, c.format, c.values);
    const Outcome plain = write_with(false, c.format, c.values);
    EXPECT_EQ(plain, general);
  }
}

}  // namespace
}  // namespace wlm
