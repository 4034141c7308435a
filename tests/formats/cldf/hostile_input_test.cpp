// Inputs that once crashed, hung, misled or passed in silence: each now
// gets a clear message, status 1 and no deck, or the deck it should.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "small_word_list.hpp"

namespace cldf_test {
namespace {

// The small word list's metadata with the forms table's url replaced.
std::string metadata_with_forms_url(const std::string& url) {
  std::string metadata = kMetadata;
  const std::string forms = R"("url": "forms.csv")";
  metadata.replace(metadata.find(forms), forms.size(), R"("url": ")" + url + "\"");
  return metadata;
}

// "sub/../../forms.csv" ends at a file name that exists in the folder, yet must still be refused,
// because its steps climb out.
TEST(HostileInput, TablesOnlyFromRegularFilesInsideTheMetadatasFolder) {
  const struct {
    std::string url;
    std::string message;
  } cases[] = {
      {"/etc/passwd", "the table url \"/etc/passwd\" is an absolute path; tables are read only from inside the "
                      "folder of the metadata file"},
      {"../../etc/passwd", "the table url \"../../etc/passwd\" climbs out of the folder"},
      {"sub/../../forms.csv", "climbs out of the folder"},
      {"file:///etc/passwd", "the table url \"file:///etc/passwd\" is no relative path (it holds a colon)"},
      {"outside/forms.csv", "the table url \"outside/forms.csv\" leads out of the folder through a symbolic link"},
      {"fifo.csv", "fifo.csv: not a regular file (a FIFO, socket or device); the tables of a word list are read "
                   "only from regular files"},
      {"", "the table url \"\" is empty"},
      {"forms.csv\\u0000/../../x", "the table url \"forms.csv\\x00/../../x\" holds a control character"},
  };
  for (const auto& c : cases) {
    auto word_list = small_word_list();
    word_list["cldf-metadata.json"] = metadata_with_forms_url(c.url);
    const WordListFiles files(word_list);
    // The folder that holds the written word list is the parent of forms.csv.
    const fs::path folder = fs::path(files.path("forms.csv")).parent_path();
    // The symbolic link and the FIFO are made in every case's folder, so the "outside/forms.csv"
    // and "fifo.csv" urls find them.
    fs::create_directory_symlink(fs::temp_directory_path(), folder / "outside");
    ASSERT_EQ(::mkfifo((folder / "fifo.csv").c_str(), 0600), 0) << std::strerror(errno);
    wlm::testing::ProgramSetup setup;
    setup.program = WLMEASURE_CLDF_BINARY;
    setup.args = {files.path("cldf-metadata.json")};
    // Opening a FIFO for reading blocks until a writer appears, so the limit turns a hang into
    // `timed_out` instead of a stuck test.
    setup.limit = std::chrono::seconds(10);
    const ChildRun run = run_child(setup);
    EXPECT_FALSE(run.timed_out) << c.url;
    EXPECT_EQ(run.status, 1) << c.url;
    EXPECT_EQ(run.out, "") << c.url;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.url << ": " << run.err;
  }
}

TEST(HostileInput, LinesEndedByCarriageReturnsAloneAreCounted) {
  std::string forms = kFormsHeader;
  for (int i = 0; i < 5000; ++i) forms += "f,l1,hand,pa,p a,\n";
  forms += "f,l9,hand,pa,p a,\n";
  for (char& c : forms) c = c == '\n' ? '\r' : c;
  const ChildRun run = convert_changed({{"forms.csv", forms}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("forms.csv line 5002: language \"l9\" is not in "), std::string::npos) << run.err;

  // The whole small word list with CR-only line ends must give the very same deck as with LF.
  auto cr_only = small_word_list();
  for (auto& [name, bytes] : cr_only) {
    if (name.ends_with(".csv")) std::replace(bytes.begin(), bytes.end(), '\n', '\r');
  }
  const WordListFiles files(cr_only);
  const ChildRun deck = convert(files);
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(deck_body(deck.out), kSmallDeck);
}

// A value holding control bytes, NUL among them, stands whole in the message.
TEST(HostileInput, ControlBytesOfAValueAreShownInTheMessage) {
  const ChildRun run =
      convert_changed({{"forms.csv", kFormsHeader + "f1,l" + std::string(1, '\0') + "x\x1B[2J,hand,pa,p a,\n"}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("forms.csv line 2: language \"l\\x00x\\x1B[2J\" is not in "), std::string::npos) << run.err;
  EXPECT_EQ(run.err.back(), '\n');
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST(HostileInput, MetadataNamedInCapitalsIsReadAsMetadata) {
  auto word_list = small_word_list();
  // The same metadata bytes are stored under a capitalised name and given as the path.
  word_list["CLDF-METADATA.JSON"] = word_list["cldf-metadata.json"];
  const WordListFiles files(word_list);
  const ChildRun deck = convert(files, {}, "CLDF-METADATA.JSON");
  ASSERT_EQ(deck.status, 0) << deck.err;
  EXPECT_EQ(deck_body(deck.out), kSmallDeck);
}

}  // namespace
}  // namespace cldf_test
