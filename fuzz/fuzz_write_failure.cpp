// Fuzz target: whole decks with standard output failing at a chosen write.
//
// The input's first four bytes choose the failure: the error (byte 0), the
// write call that fails (bytes 1-2, taken modulo the number of writes a run
// without failure makes, plus one) and how much of that call's bytes go out
// before it fails (byte 3, in 256ths); the rest is the deck. The deck is run
// once as it is, then once with the write function of the output unit
// replaced by one that fails from the chosen call on; so for the report, the
// check's findings and the table of entries (written a batch of rows at a
// time) alike. The failing run must report the failure
// exactly once with the right code, end with the right status, and leave on
// standard output a prefix of the first run's output that ends where one of
// its writes began: the cut-back takes a record or a line cut short out of
// the file again.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness.hpp"
#include "support/failing_writes.hpp"

namespace {

using wlm::fuzzing::broken;
using wlm::fuzzing::RunResult;

constexpr std::size_t kChoiceBytes = 4;
using wlm::testing::FailingWrites;
using wlm::testing::kNothingWritten;

// The errors the failing write gives; EINTR fails once and is retried.
constexpr int kErrors[] = {EIO, ENOSPC, EPIPE, EBADF, EPERM, EINTR, kNothingWritten};

RunResult run_deck(std::string_view deck, FailingWrites& writes, wlm::RunMode mode) {
  const auto seam = [&writes](wlm::RecordUnits& u) { writes.attach(u.output); };
  const auto body = [mode](wlm::RecordUnits& u) { return wlm::fuzzing::run_in_mode(u, mode); };
  return wlm::testing::run_in_process(deck, seam, body);
}

bool same_run(const RunResult& a, const RunResult& b) {
  return a.status == b.status && a.out == b.out && a.err == b.err;
}

// The deck in one mode, first as it is, then with the chosen write failing.
void hold_to_the_plain_run(const std::uint8_t* choice, std::string_view deck, wlm::RunMode mode) {
  FailingWrites plain;
  const RunResult ref = run_deck(deck, plain, mode);

  FailingWrites failing;
  failing.error = kErrors[choice[0] % std::size(kErrors)];
  const std::size_t fail_at = static_cast<std::size_t>(choice[1] | choice[2] << 8) % (plain.calls + 1);
  failing.fail_at = fail_at;
  failing.partial = choice[3];
  const RunResult r = run_deck(deck, failing, mode);

  if (fail_at == plain.calls || failing.error == EINTR) {
    if (!same_run(r, ref)) broken("a run without a failing write differs from the plain run", r);
    return;
  }
  if (r.out.size() > ref.out.size() || ref.out.compare(0, r.out.size(), r.out) != 0) {
    broken("standard output is not a prefix of the plain run's", r);
  }
  if (failing.error == EPIPE) {
    // A reader that has gone ends nothing.
    if (r.status != ref.status || r.err != ref.err) broken("a closed pipe changed the run's end", r);
    return;
  }
  // Every write of the plain run put out whole records, line ends, lines of
  // the check or the stop message.
  if (r.out.size() < ref.out.size() &&
      std::find(plain.call_starts.begin(), plain.call_starts.end(), r.out.size()) == plain.call_starts.end()) {
    broken("standard output ends inside a record", r);
  }
  if (r.status != 1) broken("a failing write did not end the run with status 1", r);
  if (fail_at >= plain.reportable_calls) {
    // Only writes after the plain run's own failure failed: not reported again.
    if (r.err != ref.err) broken("a failing write at the run's end was reported", r);
    return;
  }
  const wlm::fuzzing::Diagnostic d = wlm::fuzzing::check_diagnostic(r);
  const std::string_view code = failing.error == EPERM ? "F6421" : "F6422";
  if (d.kind != ": WRITE(CON)" || d.code != code) broken("a failing write reported with the wrong code", r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kChoiceBytes) return 0;
  const std::string_view deck(reinterpret_cast<const char*>(data + kChoiceBytes), size - kChoiceBytes);
  hold_to_the_plain_run(data, deck, wlm::RunMode::Report);
  hold_to_the_plain_run(data, deck, wlm::RunMode::Check);
  hold_to_the_plain_run(data, deck, wlm::RunMode::Entries);
  return 0;
}
