// wlmeasure-cldf --tsv and --entries: the deck measured in the same process.
// From mwl on, the table is the pipeline's (wlmeasure-cldf | wlmeasure --tsv)
// byte for byte, and so are the entries' figures; in front stands each
// language as the LanguageTable writes it, so that the table joins back to
// languages.csv by language_id; the entries name the concept and the
// counted form as the forms table writes them, and add up to the table.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "child_run.hpp"
#include "plain_tables.hpp"
#include "small_word_list.hpp"
#include "support/table_rows.hpp"

namespace cldf_test {
namespace {

using wlm::testing::split;
using wlm::testing::table_rows;
using wlm::testing::unquoted_field;

const fs::path kDataset = fs::path(CLDF_TEST_DATA) / "chaconcolumbian";

using Rows = std::vector<std::vector<std::string>>;

std::string header_of(const std::string& table) { return table.substr(0, table.find('\n')); }

std::string joined(const std::vector<std::string>& fields, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < fields.size(); ++i) text += (i > from ? "\t" : "") + fields[i];
  return text;
}

// The word list of the loan tests: names with a comma and quotes, with
// non-ASCII letters, a language without ISO code and Glottocode, one without
// forms; first forms, second forms and both forms flagged as loans.
std::map<std::string, std::string> loan_word_list() {
  return {
      {"cldf-metadata.json", kMetadata},
      {"languages.csv",
       "ID,Name,Glottocode,ISO639P3code,Family,Macroarea\n"
       "l1,\"Tika, \"\"pa\"\"\",tika1234,qaa,Tikan,Papunesia\n"
       "l2,Old Tavoro,,,Tavoran,\n"
       "l3,Z\xC3\xBCrich Deutsch,zuri1234,gsw,Indo-European,Eurasia\n"
       "l4,Silent,,qac,,\n"},
      {"parameters.csv", kParametersHeader + "hand,hand,,\neye,eye,,\near,ear,,\nnose,nose,,\n"},
      {"forms.csv", kFormsHeader +
                        "f1,l1,hand,pata,p a t a,true\n"
                        "f2,l1,hand,tata,t a t a,\n"
                        "f3,l1,eye,kit,k i t,\n"
                        "f4,l1,ear,ti,t i,true\n"
                        "f5,l1,ear,ka,k a,true\n"
                        "f6,l2,hand,ʃapa,ʃ a p a,\n"
                        "f7,l2,eye,tʃi,tʃ i,true\n"
                        "f8,l2,nose,nose,n o s e,\n"
                        "f9,l3,hand,hant,h a n t,\n"
                        "f10,l3,eye,aukə,a u k ə,\n"
                        "f11,l3,ear,or,o r,true\n"
                        "f12,l3,ear,ora,o r a,\n"
                        "f13,l3,nose,nasə,n a s ə,\n"},
  };
}

struct Pipeline {
  ChildRun measured;  // wlmeasure-cldf --tsv or --entries
  ChildRun deck;      // wlmeasure-cldf
  ChildRun run;       // wlmeasure --tsv or --entries on the deck
};

// The table of wlmeasure-cldf with `table_args` and wlmeasure's of the deck
// wlmeasure-cldf writes, both with `args`.
Pipeline both_ways(const std::string& path, const std::vector<std::string>& args, const std::string& table_option,
                   const std::vector<std::string>& table_args = {}) {
  std::vector<std::string> measured_args = args;
  measured_args.insert(measured_args.end(), table_args.begin(), table_args.end());
  measured_args.push_back(table_option);
  measured_args.push_back(path);
  std::vector<std::string> deck_args = args;
  deck_args.push_back(path);
  Pipeline p{run_converter(measured_args), run_converter(deck_args), {}};
  p.run = run_wlmeasure(p.deck.out, {table_option});
  return p;
}

// The language columns of `measured` (language_id to language, with
// `with_columns` after them) against the LanguageTable's records.
void expect_identity_of_the_table(const Rows& measured, const std::vector<Record>& languages,
                                  const std::vector<std::string>& with_columns) {
  std::map<std::string, Record> by_id;
  for (const Record& language : languages) by_id[language.at("ID")] = language;
  for (const std::vector<std::string>& row : measured) {
    ASSERT_TRUE(by_id.count(row.at(0))) << row.at(0);
    const Record& language = by_id[row[0]];
    EXPECT_EQ(row[1], language.at("Glottocode"));
    EXPECT_EQ(row[2], language.at("ISO639P3code"));
    EXPECT_EQ(unquoted_field(row[3]), language.at("Name"));
    for (std::size_t i = 0; i < with_columns.size(); ++i) EXPECT_EQ(row[4 + i], language.at(with_columns[i]));
  }
}

struct Case {
  std::string name;
  std::string path;
  std::vector<std::string> args;
  std::vector<std::string> table_args;  // --with
  std::string languages_csv;
  std::vector<std::string> with_columns;  // as the LanguageTable names them
};

std::vector<Case> cases(const WordListFiles& loans) {
  const std::string dataset = (kDataset / "cldf-metadata.json").string();
  const std::string languages = wlm::testing::read_file(kDataset / "languages.csv");
  const std::string loan_languages = loan_word_list().at("languages.csv");
  return {
      {"shipped", dataset, {}, {}, languages, {"Family", "Macroarea"}},
      {"shipped, Holman", dataset, {"--concepts", "Holman-2008-40"}, {}, languages, {"Family", "Macroarea"}},
      {"shipped, Tadmor, tones kept, --with",
       dataset,
       {"--concepts", "Tadmor-2009-100", "--keep-tones"},
       {"--with", "Glottolog_Name", "--with", "latitude"},
       languages,
       {"Glottolog_Name", "Latitude"}},
      {"loans counted",
       loans.path("cldf-metadata.json"),
       {"--min-words", "1"},
       {},
       loan_languages,
       {"Family", "Macroarea"}},
      {"loans excluded",
       loans.path("cldf-metadata.json"),
       {"--exclude-loans", "--min-words", "1"},
       {},
       loan_languages,
       {"Family", "Macroarea"}},
      {"loans excluded, minimum 3",
       loans.path("cldf-metadata.json"),
       {"--exclude-loans", "--min-words", "3"},
       {},
       loan_languages,
       {"Family", "Macroarea"}},
  };
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The case's table both ways; both must have run.
::testing::AssertionResult ran_both_ways(const Case& c, const std::string& table_option, Pipeline& p) {
  p = both_ways(c.path, c.args, table_option, c.table_args);
  if (p.measured.status != 0) return ::testing::AssertionFailure() << "wlmeasure-cldf: " << p.measured.err;
  if (p.run.status != 0) return ::testing::AssertionFailure() << "wlmeasure: " << p.run.err;
  return ::testing::AssertionSuccess();
}

// The language columns of the case's tables, as their header names them.
std::string language_header(const Case& c) {
  std::string header = "language_id\tglottocode\tiso\tlanguage";
  for (const std::string& column : c.with_columns) header += "\t" + lower(column);
  return header;
}

TEST(MeasuredTables, TheTableIsThePipelinesFromMwlOn) {
  const WordListFiles loans(loan_word_list());
  for (const Case& c : cases(loans)) {
    SCOPED_TRACE(c.name);
    Pipeline p;
    ASSERT_TRUE(ran_both_ways(c, "--tsv", p));
    EXPECT_EQ(p.measured.err, p.deck.err) << "the same notes";
    const std::string run_header = header_of(p.run.out);
    EXPECT_EQ(header_of(p.measured.out), language_header(c) + run_header.substr(run_header.find("\tmwl")));
    const Rows measured = table_rows(p.measured.out);
    const Rows run = table_rows(p.run.out);
    ASSERT_EQ(measured.size(), run.size());
    ASSERT_FALSE(measured.empty());
    const std::size_t identity = 4 + c.with_columns.size();
    for (std::size_t i = 0; i < measured.size(); ++i) {
      EXPECT_EQ(joined(measured[i], identity), joined(run[i], 2)) << "row " << i + 1;
    }
    expect_identity_of_the_table(measured, csv_table(c.languages_csv), c.with_columns);
  }
}

// The segments of a segments cell as the converter counts them: its
// blank-separated tokens less the boundary markers + _ # (the forms of
// these word lists hold no tone).
std::size_t segments_in(const std::string& cell) {
  std::istringstream in(cell);
  std::size_t n = 0;
  for (std::string token; in >> token;) n += token != "+" && token != "_" && token != "#";
  return n;
}

TEST(MeasuredTables, EntriesAreThePipelinesAndAddUpToTheTable) {
  const WordListFiles loans(loan_word_list());
  for (const Case& c : cases(loans)) {
    SCOPED_TRACE(c.name);
    Pipeline p;
    ASSERT_TRUE(ran_both_ways(c, "--entries", p));
    EXPECT_EQ(header_of(p.measured.out),
              language_header(c) +
                  "\tmeaning\tconcept_id\tconcepticon_gloss\tform\tform_segments\tsegments\tcounted\tloan\tloan_rewritten");
    const Rows entries = table_rows(p.measured.out);
    const Rows run = table_rows(p.run.out);
    ASSERT_EQ(entries.size(), run.size());
    const std::size_t identity = 4 + c.with_columns.size();
    const std::string forms_csv = wlm::testing::read_file(fs::path(c.path).parent_path() / "forms.csv");
    std::set<std::string> forms;
    for (const Record& form : csv_table(forms_csv)) {
      forms.insert(form.at("Language_ID") + "\t" + form.at("Parameter_ID") + "\t" + form.at("Form") + "\t" +
                   form.at("Segments"));
    }
    std::map<std::string, std::vector<long>> figures;  // counted, segments, loans
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::vector<std::string>& e = entries[i];
      ASSERT_EQ(e.size(), identity + 9);
      // meaning, then segments, counted, loan and loan_rewritten as the run's.
      EXPECT_EQ(e[identity] + "\t" + joined(e, identity + 5), run[i][2] + "\t" + joined(run[i], 3)) << "row " << i + 1;
      std::vector<long>& f = figures[e[0]];
      f.resize(3);
      f[0] += e[identity + 6] == "1";
      f[1] += std::stol(e[identity + 5]);
      f[2] += e[identity + 8] == "1";
      if (e[identity + 6] == "1") {
        // The counted form stands so in the forms table, and has the segments counted.
        EXPECT_TRUE(forms.count(e[0] + "\t" + e[identity + 1] + "\t" + unquoted_field(e[identity + 3]) + "\t" +
                                unquoted_field(e[identity + 4])))
            << joined(e, 0);
        EXPECT_EQ(std::to_string(segments_in(unquoted_field(e[identity + 4]))), e[identity + 5]) << joined(e, 0);
      } else {
        EXPECT_EQ(e[identity + 3], "");
        EXPECT_EQ(e[identity + 4], "");
      }
    }
    const Rows table = table_rows(both_ways(c.path, c.args, "--tsv", c.table_args).measured.out);
    for (const std::vector<std::string>& language : table) {
      SCOPED_TRACE(language[0]);
      const std::vector<long>& f = figures[language[0]];
      ASSERT_EQ(f.size(), 3u);
      EXPECT_EQ(std::to_string(f[0]), language[identity + 2]) << "NW";
      EXPECT_LE(std::fabs(static_cast<double>(f[1]) / static_cast<double>(f[0]) - std::stod(language[identity])),
                0.0005 + 1e-9);
      EXPECT_EQ(std::to_string(f[2]), language[identity + 7]) << "loan_entries";
    }
  }
}

// The loan word list row by row: names kept verbatim (quoted where they hold
// a quote), the columns the LanguageTable leaves empty empty, the language
// without forms left out.
TEST(MeasuredTables, TheLoanWordListRowByRow) {
  const WordListFiles loans(loan_word_list());
  const ChildRun table = run_converter({"--tsv", "--exclude-loans", "--quiet", loans.path("cldf-metadata.json")});
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.err, "");
  EXPECT_EQ(table.out,
            "language_id\tglottocode\tiso\tlanguage\tfamily\tmacroarea\tmwl\tsr\tnw\tsr_at_min\tmin_words\tdate_limit\t"
            "loanwords_excluded\tloan_entries\tmwl_sd\tsegment_tokens\tsr_at_tokens\tsr_at_tokens_sd\trarefaction_tokens\t"
            "entropy\n"
            "l1\ttika1234\tqaa\t\"Tika, \"\"pa\"\"\"\tTikan\tPapunesia\t3.500\t4\t2\t4.000\t2\t0\t1\t2\t0.707\t7\t\t\t100\t"
            "1.842\n"
            "l2\t\t\tOld Tavoro\tTavoran\t\t4.000\t7\t2\t7.000\t2\t0\t1\t1\t0.000\t8\t\t\t100\t2.750\n"
            "l3\tzuri1234\tgsw\tZ\xC3\xBCrich Deutsch\tIndo-European\tEurasia\t3.750\t10\t4\t6.167\t2\t0\t1\t1\t0.500\t15\t"
            "\t\t100\t3.107\n");
  const ChildRun entries =
      run_converter({"--entries", "--exclude-loans", "--with", "family", "--quiet", loans.path("cldf-metadata.json")});
  ASSERT_EQ(entries.status, 0) << entries.err;
  EXPECT_EQ(entries.out,
            "language_id\tglottocode\tiso\tlanguage\tfamily\tmeaning\tconcept_id\tconcepticon_gloss\tform\t"
            "form_segments\tsegments\tcounted\tloan\tloan_rewritten\n"
            "l1\ttika1234\tqaa\t\"Tika, \"\"pa\"\"\"\tTikan\t1\thand\t\ttata\tt a t a\t4\t1\t0\t1\n"
            "l1\ttika1234\tqaa\t\"Tika, \"\"pa\"\"\"\tTikan\t2\teye\t\tkit\tk i t\t3\t1\t0\t0\n"
            "l1\ttika1234\tqaa\t\"Tika, \"\"pa\"\"\"\tTikan\t3\tear\t\t\t\t0\t0\t1\t1\n"
            "l2\t\t\tOld Tavoro\tTavoran\t1\thand\t\tʃapa\tʃ a p a\t4\t1\t0\t0\n"
            "l2\t\t\tOld Tavoro\tTavoran\t2\teye\t\t\t\t0\t0\t1\t1\n"
            "l2\t\t\tOld Tavoro\tTavoran\t4\tnose\t\tnose\tn o s e\t4\t1\t0\t0\n"
            "l3\tzuri1234\tgsw\tZ\xC3\xBCrich Deutsch\tIndo-European\t1\thand\t\thant\th a n t\t4\t1\t0\t0\n"
            "l3\tzuri1234\tgsw\tZ\xC3\xBCrich Deutsch\tIndo-European\t2\teye\t\taukə\ta u k ə\t4\t1\t0\t0\n"
            "l3\tzuri1234\tgsw\tZ\xC3\xBCrich Deutsch\tIndo-European\t3\tear\t\tora\to r a\t3\t1\t0\t1\n"
            "l3\tzuri1234\tgsw\tZ\xC3\xBCrich Deutsch\tIndo-European\t4\tnose\t\tnasə\tn a s ə\t4\t1\t0\t0\n");
}

// Without a LanguageTable the languages are named by their Language_ID, and
// no LanguageTable column can be asked for.
TEST(MeasuredTables, AFormsTableAlone) {
  const WordListFiles loans(loan_word_list());
  const ChildRun table = run_converter({"--tsv", "--quiet", "--min-words", "1", loans.path("forms.csv")});
  ASSERT_EQ(table.status, 0) << table.err;
  const Rows rows = table_rows(table.out);
  EXPECT_EQ(header_of(table.out).substr(0, 40), "language_id\tglottocode\tiso\tlanguage\tmwl\t");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(joined(rows[1], 0).substr(0, 13), "l2\t\t\tl2\t3.333");
  const ChildRun with = run_converter({"--tsv", "--with", "Family", loans.path("forms.csv")});
  EXPECT_EQ(with.status, 1);
  EXPECT_EQ(with.out, "");
  EXPECT_NE(with.err.find("--with Family: the word list has no LanguageTable"), std::string::npos) << with.err;
}

// Columns asked for that cannot be had, and command lines that ask for two
// things at once.
TEST(MeasuredTables, WhatCannotBeAskedFor) {
  auto word_list = loan_word_list();
  word_list["languages.csv"] =
      "ID,Name,Glottocode,ISO639P3code,Family,FAMILY,MWL\nl1,A,,,F,G,x\nl2,B,,,F,G,x\nl3,C,,,F,G,x\nl4,D,,,F,G,x\n";
  const WordListFiles files(word_list);
  const std::string path = files.path("cldf-metadata.json");
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--tsv", "--with", "Area"}, 1, "--with Area: " + files.path("languages.csv") + " has no such column; its columns: \"ID\", \"Name\""},
      {{"--tsv", "--with", "family"}, 1, "--with family: " + files.path("languages.csv") + " has no such column"},
      {{"--tsv", "--with", "Family", "--with", "Family"}, 1, "--with Family: the column \"Family\" is named twice"},
      {{"--entries", "--with", "mwl"}, 0, ""},
      {{"--tsv", "--with", "mwl"}, 1, "--with mwl: the table has a column \"mwl\" of its own"},
      {{"--tsv", "--with", "Name"}, 0, ""},
      {{"--tsv", "--with", "Glottocode"}, 1, "the table has a column \"glottocode\" of its own"},
      {{"--with", "Family"}, 2, "--with: the columns go into a table: add --tsv or --entries"},
      {{"--tsv", "--entries"}, 2, "--tsv excludes --entries"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(path);
    SCOPED_TRACE(joined(args, 0));
    const ChildRun run = run_converter(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.status != 0) {
      EXPECT_EQ(run.out, "");
    }
  }
}

}  // namespace
}  // namespace cldf_test
