// Memory that runs out anywhere in a run, in every mode: an allocator that
// fails from the Nth allocation of the run on, for every N up to the run's
// last allocation. Each run fails with the memory diagnostic naming a deck
// line, in the control block and among the language records alike; the
// check still writes its summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <regex>
#include <string>

#include "deck/library.hpp"
#include "deck/run_driver.hpp"
#include "support/in_process_run.hpp"
#include "support/program_run.hpp"

namespace {

// Allocations still allowed before every further one fails; -1 while the
// allocator is not armed.
std::atomic<long> g_allocations_left{-1};

void* allocate(std::size_t size) {
  long left = g_allocations_left.load(std::memory_order_relaxed);
  if (left == 0) throw std::bad_alloc();
  if (left > 0) g_allocations_left.store(left - 1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace wlm {
namespace {

struct Outcome {
  testing::RunResult result;
  long allocations_left = 0;  // of those allowed, when the run ended
};

// Runs the deck in a mode with `allowed` allocations (-1: no limit), in a
// fresh workspace on the shared units, whose buffers exist already.
Outcome run_with_memory(const std::string& deck, RunMode mode, long allowed) {
  testing::SharedStreams& streams = testing::shared_streams();
  testing::refill(streams.in, deck);
  testing::refill(streams.out, "");
  testing::refill(streams.err, "");
  RecordUnits& units = testing::shared_units();
  units.attach(streams.in, streams.out, streams.err);
  units.start();
  Outcome o;
  {
    RunWorkspace workspace;
    RunRequest request;
    request.mode = mode;
    g_allocations_left.store(allowed);
    o.result.status = run_on_units(units, workspace, request);
    o.allocations_left = g_allocations_left.exchange(-1);
  }
  o.result.out = testing::read_back(streams.out);
  o.result.err = testing::read_back(streams.err);
  units.attach(0, 1, 2);
  return o;
}

// The line a memory diagnostic names, or 0 when the diagnostic is none.
long line_named(const std::string& err) {
  static const std::regex frame("\r\nrun-time error F6700: MEMORY\r\n- out of memory [^\r\n]*line ([0-9]+)[^\r\n]*\r\n");
  std::smatch m;
  return std::regex_match(err, m, frame) ? std::stol(m[1].str()) : 0;
}

TEST(OutOfMemory, EveryAllocationOfEveryModeFailsWithTheDiagnostic) {
  // Composite segments first met in the second language make the run's
  // tables grow among the language records, not only in the control block.
  const std::string deck = testing::read_file(WLM_SOURCE_DIR "/tests/decks/composite_run_wide_codes.deck");
  ASSERT_FALSE(deck.empty());
  // The control block ends with the separator line.
  const auto separator_line = static_cast<long>(std::count(deck.begin(), deck.begin() + deck.find("separator"), '\n')) + 1;
  const struct {
    const char* name;
    RunMode mode;
  } modes[] = {{"report", RunMode::Report},
               {"--tsv", RunMode::Table},
               {"--entries", RunMode::Entries},
               {"--check", RunMode::Check}};
  for (const auto& m : modes) {
    SCOPED_TRACE(m.name);
    const Outcome whole = run_with_memory(deck, m.mode, -1);
    ASSERT_EQ(whole.result.err, "");
    long in_control_block = 0;
    long among_languages = 0;
    long allowed = 0;
    for (;; ++allowed) {
      const Outcome o = run_with_memory(deck, m.mode, allowed);
      if (o.allocations_left > 0 || (o.allocations_left == 0 && o.result.err.empty())) {
        // The run needed no more than it was allowed: it ends as without a limit.
        EXPECT_EQ(o.result.status, whole.result.status);
        EXPECT_EQ(o.result.out, whole.result.out);
        break;
      }
      const long line = line_named(o.result.err);
      EXPECT_GT(line, 0) << allowed << " allocations: " << o.result.err;
      EXPECT_EQ(o.result.status, 1) << allowed << " allocations";
      (line <= separator_line ? in_control_block : among_languages) += 1;
      if (m.mode == RunMode::Check) {
        EXPECT_NE(o.result.out.find("summary:\n  the run fails (see the diagnostic on standard error)\n"),
                  std::string::npos)
            << allowed << " allocations: " << o.result.out;
        EXPECT_EQ(o.result.out.back(), '\n');
      }
    }
    EXPECT_GT(allowed, 0);
    EXPECT_GT(in_control_block, 0);
    EXPECT_GT(among_languages, 0);
  }
}

// A deck in memory, whose output and diagnostic are strings that grow as
// the run goes: wherever memory runs out, also in them, the run fails with
// F6700 and hands the failure back; the output holds a start of the whole
// run's (the check's findings and summary aside), and the diagnostic is
// whole or, when memory cannot hold it either, empty.
TEST(OutOfMemory, ADeckInMemoryHandsTheFailureBack) {
  const std::string deck = testing::read_file(WLM_SOURCE_DIR "/tests/decks/composite_run_wide_codes.deck");
  for (const RunMode mode : {RunMode::Report, RunMode::Table, RunMode::Entries, RunMode::Check}) {
    SCOPED_TRACE(static_cast<int>(mode));
    RunRequest request;
    request.mode = mode;
    const RunResult whole = run_deck(std::string_view(deck), request);
    ASSERT_FALSE(whole.failure.has_value());
    long failed = 0;
    for (long allowed = 0;; ++allowed) {
      g_allocations_left.store(allowed);
      RunResult r = run_deck(std::string_view(deck), request);
      const long left = g_allocations_left.exchange(-1);
      if (left > 0 || (left == 0 && !r.failure)) {
        EXPECT_EQ(r.status, whole.status);
        EXPECT_EQ(r.output, whole.output);
        break;
      }
      ++failed;
      EXPECT_EQ(r.status, 1) << allowed;
      ASSERT_TRUE(r.failure.has_value()) << allowed;
      EXPECT_EQ(r.failure->code, "F6700");
      EXPECT_EQ(r.failure->kind, "MEMORY");
      if (!r.diagnostic.empty()) {
        EXPECT_EQ(r.diagnostic.rfind("\r\nrun-time error F6700: MEMORY\r\n- out of memory ", 0), 0u) << r.diagnostic;
        EXPECT_EQ(r.diagnostic.substr(r.diagnostic.size() - 2), "\r\n");
      }
      if (mode != RunMode::Check) {
        EXPECT_EQ(whole.output.substr(0, r.output.size()), r.output) << allowed;
      }
    }
    EXPECT_GT(failed, 10);
  }
}

}  // namespace
}  // namespace wlm
