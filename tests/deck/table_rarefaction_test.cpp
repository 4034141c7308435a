// sr_at_min end to end: the test reads the example decks itself, derives each
// counted entry's segment codes by the rules of the word notation, and
// computes the rarefied number of distinct codes from them with log-gamma
// binomials, a road of its own; the table must agree to its three decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/program_run.hpp"
#include "support/table_rows.hpp"

namespace {

namespace fs = std::filesystem;

using namespace wlm::testing;

using Codes = std::vector<std::int64_t>;

struct Language {
  std::vector<Codes> entries;  // counted entries only
};

// A reader for decks whose meaning-list format is (I3) and whose loanword
// switch is off, as the examples used here are.
class DeckReader {
 public:
  explicit DeckReader(const std::string& deck) : lines_(split(deck, '\n')) {
    for (std::string& line : lines_) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
    }
  }

  std::vector<Language> reported_languages() {
    const std::string& parameters = lines_.at(0);
    minimum_ = std::stoi(parameters.substr(6, 6));
    date_limit_ = std::stoi(parameters.substr(12, 6));
    EXPECT_EQ(std::stoi(parameters.substr(18, 6)), 0) << "this reader knows no loanword exclusion";
    EXPECT_EQ(lines_.at(1).substr(0, 4), "(I3)");
    std::size_t i = 2;
    for (; listed_meaning(lines_.at(i)) != 0; ++i) selected_.insert(listed_meaning(lines_[i]));
    for (++i; !lines_.at(i).empty() && lines_[i][0] != ' '; ++i) alphabet_.push_back(lines_[i][0]);
    next_composite_ = 3 * static_cast<std::int64_t>(alphabet_.size());
    i += 2;  // the empty line and the separator line

    std::vector<Language> reported;
    Language current;
    bool skipping = false;
    for (; i < lines_.size(); ++i) {
      const std::string& line = lines_[i];
      if (meaning(line) > 0) {
        if (skipping || selected_.count(meaning(line)) == 0) continue;
        Codes codes = segment(line);
        if (!codes.empty()) current.entries.push_back(codes);
        continue;
      }
      if (!skipping && !current.entries.empty() &&
          static_cast<std::int64_t>(current.entries.size()) >= minimum_) {
        reported.push_back(current);
      }
      current = {};
      if (line.empty() || line[0] == ' ') break;
      const std::string data = lines_.at(++i);
      const std::string population = data.size() > 18 ? trimmed(data.substr(18, 12)) : "";
      const float v = population.empty() ? 0.0f : std::stof(population);
      skipping = -static_cast<float>(date_limit_) <= v && v < -1.0f;
    }
    return reported;
  }

  std::int64_t minimum() const { return minimum_; }

 private:
  // A meaning-list line under (I3): columns 1-3, blank as 0.
  static int listed_meaning(const std::string& line) {
    const std::string field = trimmed(line.substr(0, 3));
    return field.empty() ? 0 : std::stoi(field);
  }

  // A word line's meaning number: the leading digits of columns 1-3.
  static int meaning(const std::string& line) {
    int n = 0;
    for (std::size_t i = 0; i < 3 && i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
      n = 10 * n + (line[i] - '0');
    }
    return n;
  }

  std::int64_t composite(const Codes& parts) {
    auto [it, inserted] = composites_.try_emplace(parts, next_composite_ + 1);
    if (inserted) ++next_composite_;
    return it->second;
  }

  Codes segment(const std::string& line) {
    std::size_t start = line.find('\t', 1);
    if (start == std::string::npos) return {};
    while (start < line.size() && line[start] == '\t') ++start;
    while (start < line.size() && (line[start] == ' ' || line[start] == '/')) ++start;
    if (line.compare(start, 3, "XXX") == 0) return {};
    const auto nsym = static_cast<std::int64_t>(alphabet_.size());
    Codes codes;
    for (std::size_t i = start; i < line.size() && i < 400; ++i) {
      const char c = line[i];
      if (c == ' ' || c == ',') break;
      if (c == '"' || c == '*') {
        if (!codes.empty()) codes.back() += (c == '"' ? 1 : 2) * nsym;
      } else if (c == '~' || c == '$') {
        const std::size_t joined = c == '~' ? 2 : 3;
        if (codes.size() < joined) continue;
        const Codes parts(codes.end() - static_cast<std::ptrdiff_t>(joined), codes.end());
        codes.resize(codes.size() - joined);
        codes.push_back(composite(parts));
      } else {
        for (std::size_t k = 0; k < alphabet_.size(); ++k) {
          if (alphabet_[k] == c) {
            codes.push_back(static_cast<std::int64_t>(k) + 1);
            break;
          }
        }
      }
    }
    return codes;
  }

  std::vector<std::string> lines_;
  std::int64_t minimum_ = 0;
  std::int64_t date_limit_ = 0;
  std::set<int> selected_;
  std::string alphabet_;
  std::map<Codes, std::int64_t> composites_;
  std::int64_t next_composite_ = 0;
};

double log_choose(double n, double k) { return std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1); }

// The expected number of distinct codes among k of the language's entries.
double rarefied(const Language& language, std::int64_t k) {
  std::map<std::int64_t, std::int64_t> holding;
  for (const Codes& entry : language.entries) {
    for (std::int64_t code : std::set<std::int64_t>(entry.begin(), entry.end())) ++holding[code];
  }
  const auto n = static_cast<double>(language.entries.size());
  double sum = 0.0;
  for (const auto& [code, count] : holding) {
    const double without = n - static_cast<double>(count);
    sum += without < static_cast<double>(k)
               ? 1.0
               : 1.0 - std::exp(log_choose(without, static_cast<double>(k)) - log_choose(n, static_cast<double>(k)));
  }
  return sum;
}

TEST(TableRarefaction, SrAtMinAgreesWithCodesDerivedFromTheDeck) {
  for (const char* name : {"small", "loanwords_off"}) {
    SCOPED_TRACE(name);
    const std::string deck = read_file(fs::path(WLM_SOURCE_DIR) / "examples" / (std::string(name) + ".deck"));
    DeckReader reader(deck);
    const std::vector<Language> languages = reader.reported_languages();
    const ProgramRun run = run_program_on(deck, {"--tsv"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<std::string>> rows = table_rows(run.out);
    ASSERT_EQ(rows.size(), languages.size());
    const std::int64_t k = std::max<std::int64_t>(reader.minimum(), 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i][1]);
      const Language& language = languages[i];
      // The derived codes give the table's NW and SR, so they are the codes the run counted.
      std::set<std::int64_t> distinct;
      for (const Codes& entry : language.entries) distinct.insert(entry.begin(), entry.end());
      EXPECT_EQ(rows[i][4], std::to_string(language.entries.size()));
      EXPECT_EQ(rows[i][3], std::to_string(distinct.size()));
      EXPECT_NEAR(std::stod(rows[i][5]), rarefied(language, k), 0.0005 + 1e-9);
    }
  }
}

}  // namespace
