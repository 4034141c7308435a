// Runs the program on one deck and checks the result byte for byte:
//   deck_runner PROGRAM NAME.deck EXPECTED NAME.status [ARGUMENT...]
// The arguments go to the program (none for the report; --tsv for a table,
// say, whose expected bytes are then in EXPECTED). The status file holds
// "status N" and, after a failure, "code XNNNN" and "kind READ|WRITE|MATH".
// Standard output must equal EXPECTED; standard error must be empty after a
// normal end and hold exactly one diagnostic frame after a failure.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.hpp"
#include "support/shown_bytes.hpp"

namespace {

using wlm::testing::shown;

// The whole file; a file that cannot be read ends the runner.
std::string read_file(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) {
    std::cerr << "cannot open " << path << "\n";
    std::exit(2);
  }
  return wlm::testing::read_file(path);
}

std::string show(const std::string& bytes) { return shown(bytes, true); }

wlm::testing::ProgramRun run(const std::string& program, const std::string& deck,
                             std::vector<std::string> arguments) {
  const int in = ::open(deck.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) std::exit(2);
  wlm::testing::ProgramSetup setup;
  setup.program = program;
  setup.args = std::move(arguments);
  setup.input_fd = in;
  const wlm::testing::ProgramRun r = wlm::testing::run_program(setup);
  ::close(in);
  return r;
}

std::map<std::string, std::string> read_status(const std::string& path) {
  std::map<std::string, std::string> fields;
  std::istringstream in(read_file(path));
  std::string key, value;
  while (in >> key >> value) fields[key] = value;
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: deck_runner PROGRAM DECK EXPECTED STATUS [ARGUMENT...]\n";
    return 2;
  }
  const wlm::testing::ProgramRun r = run(argv[1], argv[2], std::vector<std::string>(argv + 5, argv + argc));
  std::string expected_out = read_file(argv[3]);
  auto expected = read_status(argv[4]);
  bool ok = true;
  if (r.out != expected_out) {
    std::cerr << "standard output differs.\n--- expected\n" << show(expected_out) << "\n--- actual\n"
              << show(r.out) << "\n";
    ok = false;
  }
  if (std::to_string(r.status) != expected["status"]) {
    std::cerr << "exit status " << r.status << ", expected " << expected["status"] << "\n";
    ok = false;
  }
  if (expected["status"] == "0") {
    if (!r.err.empty()) {
      std::cerr << "standard error not empty:\n" << show(r.err) << "\n";
      ok = false;
    }
  } else {
    // CR LF, "run-time error ", code, ": READ(CON)" / ": WRITE(CON)" / ": MATH",
    // CR LF, "- ", message, CR LF.
    std::string kind = expected["kind"];
    std::string head = "\r\nrun-time error " + expected["code"] +
                       (kind == "MATH" ? std::string(": MATH") : ": " + kind + "(CON)") + "\r\n- ";
    bool frame = r.err.size() > head.size() + 2 && r.err.compare(0, head.size(), head) == 0 &&
                 r.err.compare(r.err.size() - 2, 2, "\r\n") == 0 &&
                 r.err.find("\r\n", head.size()) == r.err.size() - 2;
    if (!frame) {
      std::cerr << "diagnostic does not match code " << expected["code"] << " kind " << kind << ":\n"
                << show(r.err) << "\n";
      ok = false;
    }
  }
  if (ok) std::cout << "ok: " << show(r.err) << "\n";
  return ok ? 0 : 1;
}
