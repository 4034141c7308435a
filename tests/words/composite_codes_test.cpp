/*
 * Checks CompositeTables, which hands out one code to each distinct ordered pair or triple of
 * segment codes. reset(nsym) starts the counter at 3 * nsym, above every plain, double-quoted or
 * asterisked symbol code. Pairs and triples then share that counter in the order they are first
 * requested. Repeated requests return the stored code, and pair_code and triple_code join the last
 * two or three used slots of a list.
 */
#include "words/composite_codes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace wlm {
namespace {

// One request against the run-wide tables: a pair when `third` is 0.
struct Request {
  SegmentCode first;
  SegmentCode second;
  SegmentCode third;
  // The code the request must return.
  SegmentCode code;
  const char* what;
};

// Each call starts from freshly reset tables and runs the requests in the given order, so every
// expected code depends on the requests before it.
void run_requests(std::int32_t nsym, const std::vector<Request>& requests) {
  CompositeTables tables;
  tables.reset(nsym);
  for (const Request& r : requests) {
    const SegmentCode code =
        r.third == 0 ? tables.pair(r.first, r.second) : tables.triple(r.first, r.second, r.third);
    EXPECT_EQ(code, r.code) << r.what;
  }
}

TEST(CompositeCodes, CodesFollowFirstOccurrenceAcrossPairsAndTriples) {
  run_requests(13, {
      {2, 12, 0, 40, "first pair of the run"},
      {40, 4, 13, 41, "triple over the composite"},
      {2, 12, 0, 40, "same pair again"},
      {12, 2, 0, 42, "swapped pair is another pair"},
      {40, 4, 13, 41, "same triple again"},
      {2, 12, 4, 43, "triple starting like a known pair"},
      {12, 2, 0, 42, "swapped pair again"},
  });
}

TEST(CompositeCodes, ModifiedAndCompositeMembersMakeOtherSequences) {
  // With nsym 13, 15 and 25 are symbols 2 and 12 plus 13 (a double quote). 28 is 2 plus 26 (an
  // asterisk), so each is a new sequence.
  run_requests(13, {
      {2, 12, 0, 40, "plain pair"},
      {15, 12, 0, 41, "first member after a double quote"},
      {2, 25, 0, 42, "second member after a double quote"},
      {28, 12, 0, 43, "first member after an asterisk"},
      {40, 3, 0, 44, "pair holding a composite"},
      {3, 40, 0, 45, "composite second"},
      {40, 40, 0, 46, "composite twice"},
      {40, 3, 1, 47, "triple holding a composite"},
      {40, 3, 0, 44, "pair holding a composite again"},
      {2, 12, 0, 40, "plain pair again"},
  });
}

TEST(CompositeCodes, LookupsLeaveTheCounterAlone) {
  CompositeTables tables;
  tables.reset(13);
  // 3 * 13 = 39, so the first new sequence gets 40.
  EXPECT_EQ(tables.last_code(), 39);
  EXPECT_EQ(tables.pair(1, 2), 40);
  EXPECT_EQ(tables.triple(1, 2, 3), 41);
  EXPECT_EQ(tables.last_code(), 41);
  EXPECT_EQ(tables.pair(1, 2), 40);
  EXPECT_EQ(tables.triple(1, 2, 3), 41);
  EXPECT_EQ(tables.last_code(), 41);
  EXPECT_EQ(tables.pair_count(), 1u);
  EXPECT_EQ(tables.triple_count(), 1u);
}

TEST(CompositeCodes, ResetForgetsEverySequence) {
  CompositeTables tables;
  tables.reset(13);
  tables.pair(7, 8);
  tables.triple(7, 8, 9);
  tables.reset(100);
  // After reset(100) the counter stands at 300 and the old sequences are gone. The triple asked
  // first now takes 301.
  EXPECT_EQ(tables.last_code(), 300);
  EXPECT_EQ(tables.triple(7, 8, 9), 301);
  EXPECT_EQ(tables.pair(7, 8), 302);

  tables.reset(0);
  // With nsym 0 the counter starts at 0, so the first sequence gets code 1.
  EXPECT_EQ(tables.pair(7, 8), 1);
}

TEST(CompositeCodes, TablesHaveNoFixedSize) {
  CompositeTables tables;
  tables.reset(100);
  constexpr SegmentCode kPairs = 5000;
  for (SegmentCode i = 0; i < kPairs; ++i) {
    // For i from 0 to 4999, (1 + i % 100, 1 + i / 100) never repeats. Pair i therefore gets 301 +
    // i, and the second loop must find each of them stored.
    ASSERT_EQ(tables.pair(1 + i % 100, 1 + i / 100), 301 + i) << i;
  }
  for (SegmentCode i = 0; i < kPairs; ++i) {
    ASSERT_EQ(tables.pair(1 + i % 100, 1 + i / 100), 301 + i) << i;
  }
  EXPECT_EQ(tables.pair_count(), 5000u);
  EXPECT_EQ(tables.triple(1, 1, 1), 301 + kPairs);
  EXPECT_EQ(tables.last_code(), 301 + kPairs);
}

TEST(CompositeCodes, ListOperationsJoinTheLastSlotsInUse) {
  CompositeTables tables;
  tables.reset(13);
  // Slots above the count hold leftovers of an earlier entry.
  const SegmentCode list[] = {5, 6, 7, 8, 99, 99};

  // A count of 4 joins list[2] and list[3], which are 7 and 8. The 99s above the count are never
  // read.
  EXPECT_EQ(pair_code(tables, list, 4), 40);          // 7, 8
  EXPECT_EQ(tables.pair(7, 8), 40);
  EXPECT_EQ(pair_code(tables, list, 2), 41);          // 5, 6
  EXPECT_EQ(triple_code(tables, list, 4), 42);        // 6, 7, 8
  EXPECT_EQ(tables.triple(6, 7, 8), 42);
  EXPECT_EQ(triple_code(tables, list, 3), 43);        // 5, 6, 7

  // Too few slots to join: no code, no table change.
  EXPECT_EQ(pair_code(tables, list, 1), 0);
  EXPECT_EQ(pair_code(tables, list, 0), 0);
  EXPECT_EQ(triple_code(tables, list, 2), 0);
  // Even with a count of 3, a null list yields 0 and takes no code.
  EXPECT_EQ(triple_code(tables, nullptr, 3), 0);
  EXPECT_EQ(tables.last_code(), 43);
}

}  // namespace
}  // namespace wlm
