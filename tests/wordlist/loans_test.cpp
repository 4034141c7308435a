// Which forms are loans: the column named with --loan-column, else Loan,
// else Borrowed, whichever holds a true value first; values read by the
// column's boolean format where the metadata gives one.
#include <gtest/gtest.h>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// A metadata file whose forms table has the columns Loan and Borrowed, each
// with the given datatype (JSON).
std::string metadata_with_loan_columns(const std::string& loan_type, const std::string& borrowed_type) {
  // Copies kMetadata and swaps its Loan column for three: Loan and Borrowed with the case's
  // datatypes, then an untyped Status. This makes the forms table's columns match the header
  // convert_loans writes. The splice relies on kMetadata spelling the Loan column exactly as
  // `loan` does.
  std::string metadata = kMetadata;
  const std::string loan = R"({"name": "Loan", "datatype": "boolean"})";
  metadata.replace(metadata.find(loan), loan.size(),
                   R"({"name": "Loan", "datatype": )" + loan_type + R"(}, {"name": "Borrowed", "datatype": )" +
                       borrowed_type + "}, " + R"({"name": "Status"})");
  return metadata;
}

// One run of the converter, with the word lines or the error it must give for rows whose Loan,
// Borrowed and Status cells differ. The two type fields are raw JSON spliced into the metadata,
// hence the escaped quotes of the defaults. An object such as the boolean base with format yes|no
// fits there as well.
struct LoanCase {
  std::string name;
  std::string rows;  // Language_ID,Parameter_ID,Segments,Loan,Borrowed,Status
  std::vector<std::string> args;
  std::string loan_type = "\"boolean\"";
  std::string borrowed_type = "\"string\"";
  std::vector<std::string> words;  // the word lines, or empty for an error
  std::string expected;            // the loans note, or the error after "forms.csv"
};

// Builds forms.csv from the case's rows. Each row gets an ID f1, f2 and so on in order, and the
// Form value "form" after its Parameter_ID, so the entries are read from Segments alone.
ChildRun convert_loans(const LoanCase& c) {
  std::string forms = "ID,Language_ID,Parameter_ID,Form,Segments,Loan,Borrowed,Status\n";
  std::istringstream rows(c.rows);
  int n = 0;
  for (std::string row; std::getline(rows, row);) {
    // Cuts at the second comma. For "l1,hand,p a,,yes," that is index 7, which gives
    // "f1,l1,hand,form,p a,,yes,".
    const std::size_t second_comma = row.find(',', row.find(',') + 1);
    forms += "f" + std::to_string(++n) + "," + row.substr(0, second_comma) + ",form" + row.substr(second_comma) + "\n";
  }
  // Only the metadata and the forms table are handed over; c.args goes to the converter as given.
  return convert_changed({{"cldf-metadata.json", metadata_with_loan_columns(c.loan_type, c.borrowed_type)},
                          {"forms.csv", forms}},
                         c.args);
}

// Each case is converted on its own, and the loop picks the failing or the passing set of checks
// by whether words is empty.
TEST(Loans, TheColumnThatFlagsThemAndHowItsValuesRead) {
  const LoanCase cases[] = {
      {"Loan empty, Borrowed filled", "l1,hand,p a,,yes,\nl1,eye,k i,,no,\nl2,hand,t a,, ,", {}, "\"boolean\"",
       "\"string\"", {"1 HAND\tpa%", "2 EYE\tki", "1 HAND\tta"},
       "loans: column Borrowed (Loan holds no true value) flags 1 form of the data, 1 of them in the deck (1 first "
       "form, 0 second forms); counted like other forms (--exclude-loans leaves them out); --loan-column NAME "
       "reads another column"},
      {"a true Loan is read, Borrowed not", "l1,hand,p a,True,,\nl1,eye,k i,,yes,\nl2,hand,t a,0,maybe,", {},
       "\"boolean\"", "\"string\"", {"1 HAND\tpa%", "2 EYE\tki", "1 HAND\tta"},
       "loans: column Loan flags 1 form of the data, 1 of them in the deck (1 first form, 0 second forms); "
       "counted like other forms (--exclude-loans leaves them out); --loan-column NAME reads another column"},
      {"values without a format, case ignored",
       "l1,hand,p a,TRUE,,\nl1,hand,t a, Yes ,,\nl1,eye,k i,false,,\nl1,eye,t i,NO,,\nl2,hand,m a,1,,\n"
       "l2,eye,n i,0,,\nl2,ear,s a,,,",
       {}, "\"boolean\"", "\"string\"", {"1 HAND\tpa%, ta%", "2 EYE\tki, ti", "1 HAND\tma%", "2 EYE\tni", "3 ear\tsa"},
       "loans: column Loan flags 3 forms of the data, 3 of them in the deck (2 first forms, 1 second form); "
       "counted like other forms (--exclude-loans leaves them out); --loan-column NAME reads another column"},
      {"the metadata's boolean format yes|no", "l1,hand,p a,yes,,\nl1,eye,k i,no,,\nl2,hand,t a,,,", {},
       R"({"base": "boolean", "format": "yes|no"})", "\"string\"", {"1 HAND\tpa%", "2 EYE\tki", "1 HAND\tta"},
       "loans: column Loan flags 1 form of the data, 1 of them in the deck (1 first form, 0 second forms); "
       "counted like other forms (--exclude-loans leaves them out); --loan-column NAME reads another column"},
      {"a value outside the metadata's format", "l1,hand,p a,yes,,\nl1,eye,k i,true,,", {},
       R"({"base": "boolean", "format": "yes|no"})", "\"string\"", {},
       " line 3, column Loan: the value \"true\" is neither true nor false (the metadata's boolean format "
       "\"yes|no\" takes \"yes\" for true, \"no\" and the empty value for false)"},
      {"maybe", "l1,hand,p a,,,\nl1,eye,k i,maybe,,", {}, "\"boolean\"", "\"string\"", {},
       " line 3, column Loan: the value \"maybe\" is neither true nor false (true, 1 and yes are true, false, 0, "
       "no and the empty value false, case ignored)"},
      {"a column named with --loan-column", "l1,hand,p a,true,,borrowed\nl1,eye,k i,,,1", {"--loan-column", "Status"},
       "\"boolean\"", "\"string\"", {},
       " line 2, column Status: the value \"borrowed\" is neither true nor false"},
      {"a column named with --loan-column, read alone", "l1,hand,p a,true,,no\nl1,eye,k i,,,1",
       {"--loan-column", "Status"}, "\"boolean\"", "\"string\"", {"1 HAND\tpa", "2 EYE\tki%"},
       "loans: column Status (--loan-column) flags 1 form of the data, 1 of them in the deck (1 first form, 0 "
       "second forms); counted like other forms (--exclude-loans leaves them out)"},
      {"a column that is not there", "l1,hand,p a,,,", {"--loan-column", "Borrowing"}, "\"boolean\"", "\"string\"",
       {}, ": no column \"Borrowing\" (named with --loan-column)"},
      {"no column holds a true value", "l1,hand,p a,false,no,", {}, "\"boolean\"", "\"string\"", {"1 HAND\tpa"},
       "loans: no form is flagged as a loan, since neither Loan nor Borrowed holds a true value; --loan-column "
       "NAME reads another column"},
      {"--exclude-loans and no flagged form", "l1,hand,p a,,,", {"--exclude-loans"}, "\"boolean\"", "\"string\"",
       {}, "--exclude-loans, but no first or second form in the deck is flagged as a loan (no column flags loans; "
           "--loan-column NAME names the one that does): the report would claim an exclusion that was never made"},
      {"--exclude-loans and flagged forms only after the second", "l1,hand,p a,,,\nl1,hand,t a,,,\nl1,hand,k a,1,,",
       {"--exclude-loans"}, "\"boolean\"", "\"string\"", {},
       "--exclude-loans, but no first or second form in the deck is flagged as a loan (column Loan)"},
  };
  for (const LoanCase& c : cases) {
    const ChildRun deck = convert_loans(c);
    if (c.words.empty()) {
      EXPECT_EQ(deck.status, 1) << c.name;
      EXPECT_EQ(deck.out, "") << c.name;
      EXPECT_NE(deck.err.find(c.expected), std::string::npos) << c.name << ": " << deck.err;
      continue;
    }
    // ASSERT rather than EXPECT: a failed conversion ends the whole test here, since its output
    // has nothing to compare.
    ASSERT_EQ(deck.status, 0) << c.name << ": " << deck.err;
    EXPECT_EQ(word_lines(deck.out), c.words) << c.name;
    EXPECT_EQ(note_on(deck.err, "loans"), c.expected) << c.name;
  }
}

// With the switch on, wlmeasure counts a second form in place of a flagged
// first one; the notes count what the switch does.
TEST(Loans, ExcludedLoansAndTheNotesThatCountThem) {
  // Loan is empty throughout, so Borrowed flags the two forms marked yes: l1's first hand form and
  // l1's only eye form. Once they are excluded, tata takes pa's place for hand, and eye is left
  // without a counted form.
  LoanCase c;
  c.rows = "l1,hand,p a,,yes,\nl1,hand,t a t a,,,\nl1,eye,k i,,yes,\nl2,hand,m a,,,\nl2,ear,s a,,,";
  c.args = {"--exclude-loans"};
  const ChildRun deck = convert_loans(c);
  ASSERT_EQ(deck.status, 0) << deck.err;
  // The second field is the minimum word count, 2: half of the three meanings hand, eye and ear,
  // rounded up.
  EXPECT_EQ(lines_of(deck.out).at(0), "     1     2     0     1");
  EXPECT_EQ(word_lines(deck.out),
            (std::vector<std::string>{"1 HAND\tpa%, tata", "2 EYE\tki%", "1 HAND\tma", "3 ear\tsa"}));
  EXPECT_EQ(note_on(deck.err, "loans"),
            "loans: column Borrowed (Loan holds no true value) flags 2 forms of the data, 2 of them in the deck (2 "
            "first forms, 0 second forms); loans are not counted (--exclude-loans), which leaves 1 entry without a "
            "form; --loan-column NAME reads another column");
  EXPECT_NE(note_on(deck.err, "forms").find(": in 1 entry here;"), std::string::npos) << deck.err;
  // After the exclusion l1 keeps a form only for hand. That is one meaning against a minimum of 2,
  // so it is named as under the minimum.
  EXPECT_EQ(note_on(deck.err, "minimum word count"),
            "minimum word count: 2, half the 3 meanings rounded up (--min-words N sets another); 1 language of the "
            "deck is under it and not reported, each with its meanings that keep a form once loans are excluded: "
            "Tikapa (1)");
  // Only l2, with forms for hand and ear, reaches the minimum, so wlmeasure reports one language.
  EXPECT_EQ(language_lines(run_wlmeasure(deck.out).out).size(), 1u);
  // With --min-words 1 both languages are reported, and fields 1 to 4 are name, MWL, SR and NW.
  // Tikapa counts tata alone: 4 segments in 1 word, with 2 symbols, t and a. Old_Tavoro counts ma
  // and sa: 2.000 segments per word and 3 symbols, m, a and s.
  LoanCase lower = c;
  lower.args.insert(lower.args.end(), {"--min-words", "1"});
  std::vector<std::string> shown;
  for (const auto& fields : language_lines(run_wlmeasure(convert_loans(lower).out).out)) {
    shown.push_back(trimmed(fields[1]) + " " + trimmed(fields[2]) + " " + trimmed(fields[3]) + " " +
                    trimmed(fields[4]));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Tikapa 4.000 2 1", "Old_Tavoro 2.000 3 2"}));
}

}  // namespace
}  // namespace cldf_test
