// Parsing format texts: the item vector, literals, faults and the reversion point.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/failure/failure.hpp"
#include "records/notation/format.hpp"

namespace wlm {
namespace {

using namespace std::string_view_literals;

bool is_real_kind(EditKind k) {
  return k == EditKind::F || k == EditKind::D || k == EditKind::E || k == EditKind::ES ||
         k == EditKind::EN || k == EditKind::G;
}

std::string kind_name(EditKind k) {
  switch (k) {
    case EditKind::I: return "I";
    case EditKind::F: return "F";
    case EditKind::A: return "A";
    case EditKind::D: return "D";
    case EditKind::E: return "E";
    case EditKind::ES: return "ES";
    case EditKind::EN: return "EN";
    case EditKind::G: return "G";
    case EditKind::L: return "L";
    case EditKind::Z: return "Z";
    case EditKind::O: return "O";
    case EditKind::B: return "B";
    case EditKind::Q: return "Q";
  }
  return "?";
}

// A data item as "<count><kind><w>.<d or m><letter><e>". A field that holds a
// value its kind never has shows as "!<field>", so a value stored in the wrong
// field cannot pass unnoticed.
std::string render_edit(const FormatItem& item) {
  const DataEdit& e = item.edit;
  std::string s = std::to_string(item.count) + kind_name(e.kind);
  if (e.has_width) {
    s += std::to_string(e.width);
  } else if (e.width != 0) {
    s += "!w";
  }
  if (is_real_kind(e.kind)) {
    s += "." + std::to_string(e.digits);
    if (e.min_digits != -1) s += "!m";
  } else {
    if (e.digits != 0) s += "!d";
    if (e.min_digits != -1) s += "." + std::to_string(e.min_digits);
  }
  if (e.exponent_width != -1 || e.exponent_letter != 0) {
    s += e.exponent_letter == 0 ? '?' : e.exponent_letter;
    s += std::to_string(e.exponent_width);
  }
  return s;
}

// The items in a compact text form, separated by blanks: "12I6 END",
// "1X 2( 'ab' 1I7 ) END", "1I3 !F6989".
std::string render(const ParsedFormat& p) {
  std::string s;
  for (const FormatItem& item : p.items) {
    if (!s.empty()) s += ' ';
    const std::string n = std::to_string(item.count);
    switch (item.kind) {
      case ItemKind::Data: s += render_edit(item); break;
      case ItemKind::MoveRight: s += n + "X"; break;
      case ItemKind::TabTo: s += "T" + n; break;
      case ItemKind::MoveLeft: s += "TL" + n; break;
      case ItemKind::ScaleFactor: s += n + "P"; break;
      case ItemKind::SignMode: s += item.sign_plus ? "SP" : "S"; break;
      case ItemKind::BlankMode: s += item.blank_zero ? "BZ" : "BN"; break;
      case ItemKind::RecordEnd: s += n + "/"; break;
      case ItemKind::Colon: s += ":"; break;
      case ItemKind::KeepOpen: s += "$"; break;
      case ItemKind::Literal: s += "'" + std::string(p.literal(item)) + "'"; break;
      case ItemKind::GroupStart: s += n + "("; break;
      case ItemKind::GroupEnd: s += ")"; break;
      case ItemKind::FinalParen: s += "END"; break;
      case ItemKind::Fault: s += "!" + std::string(failure_code_text(item.fault)); break;
    }
  }
  return s;
}

// What every parsed format holds, whatever its text: one last item that is the
// final parenthesis or a fault, matched group partners, literals laid end to end,
// a reversion point at the start or at a group start.
void expect_well_formed(const ParsedFormat& p, std::string_view text) {
  SCOPED_TRACE(std::string(text));
  ASSERT_FALSE(p.items.empty());
  const std::size_t last = p.items.size() - 1;
  const ItemKind end_kind = p.items[last].kind;
  EXPECT_TRUE(end_kind == ItemKind::FinalParen || end_kind == ItemKind::Fault);
  std::vector<std::size_t> open;
  std::size_t literal_end = 0;
  for (std::size_t i = 0; i < p.items.size(); ++i) {
    const FormatItem& item = p.items[i];
    if (i != last) {
      EXPECT_NE(item.kind, ItemKind::FinalParen) << i;
      EXPECT_NE(item.kind, ItemKind::Fault) << i;
    }
    EXPECT_EQ(item.fault == FailureCode::None, item.kind != ItemKind::Fault) << i;
    if (item.kind == ItemKind::GroupStart) open.push_back(i);
    if (item.kind == ItemKind::GroupEnd) {
      ASSERT_FALSE(open.empty()) << i;
      EXPECT_EQ(item.partner, open.back()) << i;
      EXPECT_EQ(p.items[open.back()].partner, i) << i;
      open.pop_back();
    }
    EXPECT_LE(open.size(), 16u);
    if (item.kind == ItemKind::Literal) {
      EXPECT_EQ(item.literal_offset, literal_end) << i;
      literal_end += item.literal_length;
    }
  }
  EXPECT_EQ(literal_end, p.literals.size());
  if (end_kind == ItemKind::FinalParen) {
    EXPECT_TRUE(open.empty());
  }
  ASSERT_LE(p.reversion_index, last);
  if (p.reversion_index != 0) {
    EXPECT_EQ(p.items[p.reversion_index].kind, ItemKind::GroupStart);
  }
}

struct ParseCase {
  std::string_view text;
  std::string_view items;
};

void check_cases(const std::vector<ParseCase>& cases) {
  for (const ParseCase& c : cases) {
    const ParsedFormat p = parse_format(c.text);
    EXPECT_EQ(render(p), c.items) << "text: " << c.text;
    expect_well_formed(p, c.text);
  }
}

std::string nested(int depth) {
  return "(" + std::string(depth, '(') + "I1" + std::string(depth, ')') + ")";
}

TEST(ParseFormat, ProgramLayouts) {
  check_cases({
      {"(12I6)", "12I6 END"},
      {"(400A1)", "400A1 END"},
      {"(A1,I4)", "1A1 1I4 END"},
      {"(I2,16X,F12.0,9X,A3)", "1I2 16X 1F12.0 9X 1A3 END"},
      {"(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))",
       "1X 1A3 '\t' 42A1 '\t' 1F7.3 2( '\t' 1I7 ) END"},
      {"(' ISO\tLANGUAGE',32X,'\t    MWL\t     SR\t     NW')",
       "' ISO\tLANGUAGE' 32X '\t    MWL\t     SR\t     NW' END"},
      {"(I2,' SYNONYMS,',I4,' WORDS, DATE >',I5)",
       "1I2 ' SYNONYMS,' 1I4 ' WORDS, DATE >' 1I5 END"},
  });
}

TEST(ParseFormat, BlanksCaseAndCommas) {
  check_cases({
      {"(1 2 I 6)", "12I6 END"},
      {"(T L5)", "TL5 END"},
      {"(T\tR 1 0)", "10X END"},
      {"(B\tZ,I3)", "BZ 1I3 END"},
      {"(E S 10 . 3 E 2)", "1ES10.3E2 END"},
      {"  \t(I3)", "1I3 END"},
      {"(i3)", "1I3 END"},
      {"(e10.3d2,es9.2e1,en8.2,g5.1,tl2,tr3,t4,sp,ss,bz,bn,1p,2h ab)",
       "1E10.3D2 1ES9.2E1 1EN8.2 1G5.1 TL2 3X T4 SP S BZ BN 1P ' a' 1B END"},
      {"(I5,)", "1I5 END"},
      {"(I5I3)", "1I5 1I3 END"},
      {"(2(I1,),X,)", "2( 1I1 ) 1X END"},
      {"(I2 ,\t, I3)", "1I2 !F6989"},
      // Nothing after the final parenthesis is looked at.
      {"(I3) junk & ^ \xff ( ,,", "1I3 END"},
      {"(I3))", "1I3 END"},
      {"()", "END"},
      {"(())", "1( ) END"},
  });
}

TEST(ParseFormat, DataEditDescriptors) {
  check_cases({
      {"(I5.3,I5.5,I0)", "1I5.3 1I5.5 1I0 END"},
      {"(F12.0,D10.3,3F5.7)", "1F12.0 1D10.3 3F5.7 END"},
      {"(A,A1,A 1 2,5A)", "1A 1A1 1A12 5A END"},
      {"(G3.0)", "1G3.0 END"},
      {"(E10.3,E10.3E2,E10.3D2,E10.3E0)", "1E10.3 1E10.3E2 1E10.3D2 1E10.3E0 END"},
      {"(G10.3E2,G10.3D3)", "1G10.3E2 1G10.3D3 END"},
      {"(ES10.3E2)", "1ES10.3E2 END"},
      {"(ES10.3,EN12.3,EN12.3E4,ES3.3)", "1ES10.3 1EN12.3 1EN12.3E4 1ES3.3 END"},
      // ES and EN take no D: it begins the next descriptor.
      {"(ES10.3D5.2)", "1ES10.3 1D5.2 END"},
      {"(L2,3L1)", "1L2 3L1 END"},
      {"(Z4)", "1Z4 END"},
      {"(Z,O,B)", "1Z 1O 1B END"},
      {"(Z8.4,O12.0,B16.16,3Z)", "1Z8.4 1O12.0 1B16.16 3Z END"},
      {"(2B)", "2B END"},
      {"(B5)", "1B5 END"},
      {"(Q,I3)", "1Q 1I3 END"},
      {"(Q5X)", "1Q 5X END"},
      {"(0I3,0A)", "0I3 0A END"},
      {"(1PE10.3)", "1P 1E10.3 END"},
  });
}

TEST(ParseFormat, ControlItems) {
  check_cases({
      {"(X,0X,16X)", "1X 0X 16X END"},
      {"(T2,I2)", "T2 1I2 END"},
      {"(1X,I2)", "1X 1I2 END"},
      {"(TR3,TL2,T1)", "3X TL2 T1 END"},
      {"(-2P)", "-2P END"},
      {"(+1P,0P,- 2 P,-0P)", "1P 0P -2P 0P END"},
      {"(3P,F5.1)", "3P 1F5.1 END"},
      {"(S,SS,SP,S P)", "S S SP SP END"},
      {"(BN,B N,BZ)", "BN BN BZ END"},
      {"(BZ,I3)", "BZ 1I3 END"},
      {"(/,3/,0/)", "1/ 3/ 0/ END"},
      {"(I5/)", "1I5 1/ END"},
      {"(//I2)", "1/ 1/ 1I2 END"},
      {"(I3:I4)", "1I3 : 1I4 END"},
      {"(I3,$)", "1I3 $ END"},
      {"(\\,$)", "$ $ END"},
      {"(2(3(I1)))", "2( 3( 1I1 ) ) END"},
      {"(0(I2))", "0( 1I2 ) END"},
      {"(00000000000000005X)", "0X END"},
      {"(0000000000000001234X)", "1X END"},
      {"(2147483647X)", "2147483647X END"},
      {"(12345678901234566666I2)", "!F6991"},
  });
  // Sixteen levels inside the outermost parentheses are accepted.
  const std::string deepest = nested(16);
  const ParsedFormat p = parse_format(deepest);
  EXPECT_EQ(p.items.size(), 16u * 2 + 2);
  EXPECT_EQ(p.items.back().kind, ItemKind::FinalParen);
  expect_well_formed(p, deepest);
}

TEST(ParseFormat, Literals) {
  check_cases({
      {"('it''s')", "'it's' END"},
      {"(\"say \"\"hi\"\"\")", "'say \"hi\"' END"},
      {"('a\"b',\"c'd\")", "'a\"b' 'c'd' END"},
      {"('',\"\")", "'' '' END"},
      {"(' a  b ','\t')", "' a  b ' '\t' END"},
      {"('^\xe9\x01')", "'^\xe9\x01' END"},
      {"(3HABC)", "'ABC' END"},
      {"(3HABC,I3)", "'ABC' 1I3 END"},
      {"(3H ,))", "' ,)' END"},
      {"(3H'''I2)", "''''' 1I2 END"},
      {"(0H,I3)", "'' 1I3 END"},
      {"(2hab)", "'ab' END"},
      {"(1 2H123456789012)", "'123456789012' END"},
      {"('a'2HbcI1'd')", "'a' 'bc' 1I1 'd' END"},
  });
  // A literal may hold a NUL byte.
  const ParsedFormat p = parse_format("('a\0b',2H\0\0)"sv);
  ASSERT_EQ(p.items.size(), 3u);
  EXPECT_EQ(p.literal(p.items[0]), "a\0b"sv);
  EXPECT_EQ(p.literal(p.items[1]), "\0\0"sv);
  EXPECT_EQ(p.items[2].kind, ItemKind::FinalParen);
}

TEST(ParseFormat, Faults) {
  check_cases({
      // Not beginning with a left parenthesis.
      {"", "!F6981"},
      {"  \t ", "!F6981"},
      {"I3", "!F6981"},
      {")", "!F6981"},
      {",(I3)", "!F6981"},
      // The text ends before the final parenthesis.
      {"(", "!F6988"},
      {"(I3", "1I3 !F6988"},
      {"(I3,", "1I3 !F6988"},
      {"(2(I3)", "2( 1I3 ) !F6988"},
      {"(2", "!F6988"},
      {"(I", "!F6988"},
      {"(I5.", "!F6988"},
      {"(F5", "!F6988"},
      {"(F5.", "!F6988"},
      {"(E10.3E", "!F6988"},
      {"(T", "!F6988"},
      {"(TL", "!F6988"},
      {"(-", "!F6988"},
      {"(-2", "!F6988"},
      {"('abc", "!F6988"},
      {"('abc)", "!F6988"},
      {"(\"a'", "!F6988"},
      {"('ab'", "'ab' !F6988"},
      {"('ab'''", "'ab'' !F6988"},
      {"(3HAB", "!F6988"},
      {"(3H", "!F6988"},
      // A number missing where one is required.
      {"(I)", "!F6980"},
      {"(I.2)", "!F6980"},
      {"(I5.)", "!F6980"},
      {"(F.2)", "!F6980"},
      {"(F5.)", "!F6980"},
      {"(L)", "!F6980"},
      {"(ES,I2)", "!F6980"},
      {"(T)", "!F6980"},
      {"(TL,I2)", "!F6980"},
      {"(TR)", "!F6980"},
      {"(-P)", "!F6980"},
      {"(+X)", "!F6980"},
      {"(E10.3E)", "!F6980"},
      {"(G5.1D,I2)", "!F6980"},
      {"(ES10.3E)", "!F6980"},
      // After Ew.d an E is the exponent letter, never the start of ES.
      {"(E10.3ES10.3)", "!F6980"},
      // The point missing after the width of a real descriptor.
      {"(G3)", "!F6987"},
      {"(F5)", "!F6987"},
      {"(D5,I2)", "!F6987"},
      {"(E5)", "!F6987"},
      {"(ES10.3D2)", "1ES10.3 !F6987"},
      // Zero with T, TL or TR; a signed number not followed by P.
      {"(T0)", "!F6982"},
      {"(TL0)", "!F6982"},
      {"(TR 0)", "!F6982"},
      {"(-2X)", "!F6982"},
      {"(+1)", "!F6982"},
      // A repeat count before an item that takes none.
      {"(2T3)", "!F6983"},
      {"(2TL1)", "!F6983"},
      {"(2TR1)", "!F6983"},
      {"(2-1P)", "!F6983"},
      {"(2+1P)", "!F6983"},
      {"(2S)", "!F6983"},
      {"(2SP)", "!F6983"},
      {"(2BN)", "!F6983"},
      {"(2B Z)", "!F6983"},
      {"(2Q)", "!F6983"},
      {"(2:)", "!F6983"},
      {"(2$)", "!F6983"},
      {"(2\\)", "!F6983"},
      {"(2'a')", "!F6983"},
      {"(I1,2\"a\")", "1I1 !F6983"},
      // P or H without a number before it.
      {"(P)", "!F6984"},
      {"(I3,P)", "1I3 !F6984"},
      {"(H)", "!F6984"},
      // m greater than w.
      {"(I3.4)", "!F6990"},
      {"(I3,I2.3)", "1I3 !F6990"},
      {"(Z2.3)", "!F6990"},
      {"(O1.2)", "!F6990"},
      {"(B4.5)", "!F6990"},
      // d greater than w in ES and EN, seen before anything after d.
      {"(ES3.4)", "!F6971"},
      {"(EN5.6E2)", "!F6971"},
      {"(ES3.4E0)", "!F6971"},
      {"(ES3.4", "!F6971"},
      // Exponent width 0 in ES and EN.
      {"(ES10.3E0)", "!F6972"},
      {"(I2,EN10.3E0)", "1I2 !F6972"},
      // Numbers above 2147483647.
      {"(12345678901234567X)", "!F6991"},
      {"(2147483648X)", "!F6991"},
      {"(I2147483648)", "!F6991"},
      {"(F5.99999999999)", "!F6991"},
      {"(T99999999999)", "!F6991"},
      {"(-2147483648P)", "!F6991"},
      // Characters that cannot begin an item.
      {"(I3,I4,&)", "1I3 1I4 !F6989"},
      {"(3,I3)", "!F6989"},
      {"(I3,5)", "1I3 !F6989"},
      {"(2))", "!F6989"},
      {"(5.)", "!F6989"},
      {"(,I3)", "!F6989"},
      {"(I3,,I4)", "1I3 !F6989"},
      {"((,I3))", "1( !F6989"},
      {"(.)", "!F6989"},
      {"(^)", "!F6989"},
      {"(\xe9)", "!F6989"},
      {"(I3 \x80)", "1I3 !F6989"},
      {"(K)", "!F6989"},
      {"(I3.2.1)", "1I3.2 !F6989"},
      {"(Z.3)", "1Z !F6989"},
      {"(E10.3E2.1)", "1E10.3E2 !F6989"},
  });
  // A NUL byte outside a literal begins no item.
  EXPECT_EQ(render(parse_format("(I3,\0)"sv)), "1I3 !F6989");
  EXPECT_EQ(render(parse_format("(2\0X)"sv)), "!F6989");
}

TEST(ParseFormat, GroupDepth) {
  // A 17th level inside the outermost parentheses: sixteen groups open, then the fault.
  std::string expected;
  for (int i = 0; i < 16; ++i) expected += "1( ";
  EXPECT_EQ(render(parse_format(nested(17))), expected + "!F6986");
  // Depth counts open groups only: many groups side by side are fine.
  std::string wide = "(";
  for (int i = 0; i < 40; ++i) wide += "(I1)";
  wide += ")";
  const ParsedFormat p = parse_format(wide);
  EXPECT_EQ(p.items.back().kind, ItemKind::FinalParen);
  EXPECT_EQ(p.reversion_index, 39u * 3);
}

struct ReversionCase {
  std::string_view text;
  std::uint32_t index;
  bool has_edit;
};

TEST(ParseFormat, ReversionPoint) {
  const ReversionCase cases[] = {
      {"(I3)", 0, true},
      {"()", 0, false},
      {"(2X)", 0, false},
      {"('A',:,T5,$,S,BZ)", 0, false},
      {"(I3,0I2)", 0, true},
      {"(X,0I2)", 0, false},
      {"(I3,(1X))", 1, false},
      {"(I3,(/))", 1, false},
      {"(I3,2(0I2,'a'))", 1, false},
      {"(0(I2))", 0, true},
      {"(I3,0(I2))", 1, true},
      {"(I2,2(I3,(I4)),I5)", 1, true},
      {"(I2,2(X,(I4)),X)", 1, true},
      {"((I1),(I2),X)", 3, true},
      {"((I1),(X),X)", 3, false},
      {"(I1,(2(I2)),X)", 1, true},
      {"(1X,A3,'\t',42A1,'\t',F7.3,2('\t',I7))", 6, true},
      {"(I1,(A1),Q)", 1, true},
  };
  for (const ReversionCase& c : cases) {
    const ParsedFormat p = parse_format(c.text);
    ASSERT_EQ(p.items.back().kind, ItemKind::FinalParen) << c.text;
    EXPECT_EQ(p.reversion_index, c.index) << c.text;
    EXPECT_EQ(p.reversion_has_edit, c.has_edit) << c.text;
  }
}

// Every short text over the characters that matter to the notation parses to a
// well-formed value: this walks through truncations, stray commas and
// parentheses, literals cut short and numbers in odd places.
TEST(ParseFormat, EveryShortTextIsWellFormed) {
  constexpr std::string_view alphabet = "()I3,'HEST.0 P-";
  std::string text = "(";
  std::vector<std::size_t> digits(5, 0);
  for (;;) {
    text.resize(1);
    for (std::size_t d : digits) text += alphabet[d];
    expect_well_formed(parse_format(text), text);
    if (HasFailure()) return;
    std::size_t i = 0;
    while (i < digits.size() && ++digits[i] == alphabet.size()) digits[i++] = 0;
    if (i == digits.size()) break;
  }
}

}  // namespace
}  // namespace wlm
