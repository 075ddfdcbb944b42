#include "core/value_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

namespace tesmira {
namespace {

using ::testing::ElementsAre;

TEST(tseqlist, reads_one_based_and_gives_minus_one_outside) {
  tseqlist l;
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.item(1), -1);
  l.add(5);
  l.add(7);
  EXPECT_EQ(l.count(), 2);
  EXPECT_EQ(l.item(1), 5);
  EXPECT_EQ(l.item(2), 7);
  EXPECT_EQ(l.item(3), -1);
  EXPECT_EQ(l.item(0), -1);
  EXPECT_EQ(l.item(-1), -1);
  EXPECT_EQ(l.item(std::numeric_limits<int>::min()), -1);
  l.clear();
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.item(1), -1);
}

TEST(tseqlist, refuses_the_value_past_its_capacity) {
  tseqlist l;
  for (int i = 1; i <= tseqlist::capacity; ++i) ASSERT_TRUE(l.add(i));
  EXPECT_FALSE(l.add(9999));
  EXPECT_EQ(l.count(), 2001);
  EXPECT_EQ(l.item(2001), 2001);
  EXPECT_EQ(l.item(2002), -1);
  // A cleared full list takes values again.
  l.clear();
  EXPECT_TRUE(l.add(3));
  EXPECT_EQ(l.item(1), 3);
}

TEST(tseqlist, copies_are_independent_and_walk_in_adding_order) {
  tseqlist a;
  a.add(4);
  a.add(-2);
  tseqlist b = a;
  b.add(9);
  EXPECT_EQ(a.count(), 2);
  EXPECT_THAT(std::vector<std::int32_t>(b.begin(), b.end()), ElementsAre(4, -2, 9));
}

struct seq_key {
  std::int32_t seq;
  float key;
  bool operator==(const seq_key&) const = default;
};

std::vector<seq_key> seq_keys(const tsortseqlist& l) {
  std::vector<seq_key> out;
  for (int i = 1; i <= l.count(); ++i) out.push_back({l.item(i).seq, l.item(i).key});
  return out;
}

TEST(tsortseqlist, sorts_stably_both_ways) {
  tsortseqlist l;
  for (float k : {3.0f, 1.0f, 3.0f, 2.0f}) l.add_key(k);
  l.sort(false);
  EXPECT_THAT(seq_keys(l), ElementsAre(seq_key{2, 1}, seq_key{4, 2}, seq_key{1, 3}, seq_key{3, 3}));

  tsortseqlist d;
  for (float k : {3.0f, 1.0f, 3.0f, 2.0f}) d.add_key(k);
  d.sort(true);
  EXPECT_THAT(seq_keys(d), ElementsAre(seq_key{1, 3}, seq_key{3, 3}, seq_key{4, 2}, seq_key{2, 1}));

  // Sorting the other way afterwards still keeps equal keys in the order
  // they now stand (seq 1 before seq 3), and data travels with its entry.
  tsortseqlist p;
  p.add(10, 2.0f);
  p.add(20, 5.0f);
  p.add(30, 2.0f);
  p.sort(true);
  p.sort(false);
  EXPECT_EQ(p.item(1).data, 10);
  EXPECT_EQ(p.item(2).data, 30);
  EXPECT_EQ(p.item(3).data, 20);
  EXPECT_EQ(p.item(3).seq, 2);
}

TEST(tsortseqlist, item_outside_gives_the_empty_entry) {
  tsortseqlist l;
  l.add(8, 1.5f);
  for (int i : {2, 0, -3}) {
    const tsortseqlist_entry e = l.item(i);
    EXPECT_EQ(e.seq, -1);
    EXPECT_EQ(e.key, -1.0f);
    EXPECT_EQ(e.data, 0);
  }
  EXPECT_EQ(l.item(1).data, 8);
  l.clear();
  EXPECT_EQ(l.count(), 0);
  EXPECT_EQ(l.item(1).seq, -1);
}

TEST(tsortseqlist, refuses_the_entry_past_its_capacity) {
  tsortseqlist l;
  for (int i = 1; i <= tsortseqlist::capacity; ++i) ASSERT_TRUE(l.add(i, static_cast<float>(i % 7)));
  EXPECT_FALSE(l.add(1, 0.0f));
  EXPECT_FALSE(l.add_key(0.0f));
  EXPECT_EQ(l.count(), 2001);
  l.sort(true);
  // Full-size sort: keys descending, seq ascending within equal keys.
  for (int i = 2; i <= l.count(); ++i) {
    const auto a = l.item(i - 1), b = l.item(i);
    ASSERT_TRUE(a.key > b.key || (a.key == b.key && a.seq < b.seq)) << i;
  }
}

class thash_test : public ::testing::Test {
 protected:
  // One table for the fixture, as the program creates one and clears it.
  static void SetUpTestSuite() { table_ = std::make_unique<thash>(); }
  static void TearDownTestSuite() { table_.reset(); }
  void SetUp() override { table_->clear(); }
  thash& h() { return *table_; }
  static std::unique_ptr<thash> table_;
};
std::unique_ptr<thash> thash_test::table_;

TEST_F(thash_test, adds_probes_and_marks) {
  std::int32_t slot = -7;
  EXPECT_TRUE(h().add(5, 100));
  EXPECT_FALSE(h().add(5, 100));
  EXPECT_TRUE(h().add(5, 200));
  EXPECT_EQ(h().find(5, 100, slot), 1);
  EXPECT_EQ(slot, 5);
  EXPECT_EQ(h().find(5, 200, slot), 1);
  EXPECT_EQ(slot, 6);  // the slot after 100's
  EXPECT_TRUE(h().mark(5, 200));
  EXPECT_FALSE(h().mark(5, 200));
  EXPECT_EQ(h().find(5, 200, slot), 2);
  EXPECT_FALSE(h().add(5, 200));  // a marked value is still present
  EXPECT_EQ(h().find(5, 300, slot), 0);
  EXPECT_EQ(slot, 7);              // the first free slot met
  EXPECT_FALSE(h().mark(5, 300));  // absent
  // A value probed from a later start is not seen behind it: probing only
  // runs forward from the start.
  EXPECT_EQ(h().find(6, 100, slot), 0);
}

TEST_F(thash_test, an_add_that_tells_where_the_value_is_stands_where_later_lookups_find_it) {
  std::int32_t slot = -7, found = -7;
  EXPECT_EQ(h().add_or_find(5, 100, slot), 1);
  EXPECT_EQ(slot, 5);
  EXPECT_EQ(h().add_or_find(5, 200, slot), 1);  // stored behind 100
  EXPECT_EQ(slot, 6);
  EXPECT_EQ(h().find(5, 200, found), 1);
  EXPECT_EQ(found, 6);
  // Already there: where it is, with its state; nothing stored twice.
  EXPECT_TRUE(h().mark(5, 200));
  EXPECT_EQ(h().add_or_find(5, 200, slot), 2);
  EXPECT_EQ(slot, 6);
  EXPECT_EQ(h().add_or_find(6, 200, slot), 2);  // found from a later start too
  EXPECT_EQ(slot, 6);
  EXPECT_EQ(h().find(5, 300, found), 0);
  EXPECT_EQ(found, 7);
  // -1 marks a free slot and is never stored.
  slot = -7;
  EXPECT_EQ(h().add_or_find(5, -1, slot), -1);
  EXPECT_EQ(slot, -7);
}

TEST_F(thash_test, wraps_at_the_end_and_reduces_any_start) {
  std::int32_t slot = 0;
  EXPECT_TRUE(h().add(thash::slot_count - 1, 7));
  EXPECT_TRUE(h().add(thash::slot_count - 1, 8));
  EXPECT_EQ(h().find(thash::slot_count - 1, 8, slot), 1);
  EXPECT_EQ(slot, 0);
  // Starts beyond the table and negative starts land in 0 .. 2^20 - 1.
  EXPECT_TRUE(h().add(thash::slot_count + 10, 11));
  EXPECT_EQ(h().find(10, 11, slot), 1);
  EXPECT_EQ(slot, 10);
  EXPECT_TRUE(h().add(-1, 12));  // -1 mod 2^20 is the last slot, taken by 7
  EXPECT_EQ(h().find(-1, 12, slot), 1);
  EXPECT_EQ(slot, 1);  // after 7 (last slot) and 8 (slot 0)
  EXPECT_TRUE(h().add(std::numeric_limits<std::int32_t>::min(), 13));
  EXPECT_EQ(h().find(0, 13, slot), 1);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(h().state_at(2), 1);
}

TEST_F(thash_test, never_stores_the_empty_marker) {
  std::int32_t slot = 0;
  EXPECT_FALSE(h().add(3, -1));
  EXPECT_FALSE(h().mark(3, -1));
  EXPECT_EQ(h().find(3, -1, slot), 0);
  EXPECT_EQ(h().value_at(3), -1);
  EXPECT_EQ(h().state_at(3), 0);
}

TEST_F(thash_test, a_full_table_refuses_and_clear_empties_it) {
  for (std::int32_t v = 0; v < thash::slot_count; ++v) ASSERT_TRUE(h().add(v, v));
  std::int32_t slot = 42;
  EXPECT_EQ(h().find(0, -5, slot), -1);
  EXPECT_EQ(slot, 42);
  EXPECT_FALSE(h().add(0, -5));
  EXPECT_FALSE(h().mark(0, -5));
  // Present values are still found and marked in a full table.
  EXPECT_EQ(h().find(0, 77, slot), 1);
  EXPECT_TRUE(h().mark(0, 77));
  h().clear();
  EXPECT_EQ(h().find(0, 77, slot), 0);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(h().state_at(77), 0);
}

// A wheel over 44 numbers has C(44,5) = 1,086,008 targets, more than the
// 2^20 slots: the table grows for them, or it fills and every lookup of an
// absent value walks all of it.
TEST(thash_sizing, a_table_cleared_for_more_values_than_its_slots_holds_them_all) {
  thash h;
  constexpr std::int32_t targets = 1'086'008;
  h.clear_for(targets);
  EXPECT_GE(h.table_size(), 2 * targets);
  for (std::int32_t v = 0; v < targets; ++v) ASSERT_TRUE(h.add(v, v)) << v;
  std::int32_t slot = -3;
  EXPECT_EQ(h.find(0, -5, slot), 0);  // a free slot ends the probe
  EXPECT_GE(slot, targets);
  EXPECT_TRUE(h.mark(targets - 1, targets - 1));
  EXPECT_EQ(h.find(targets - 1, targets - 1, slot), 2);

  // Cleared for a small wheel again: the 2^20 slots, wrapping at their end.
  h.clear_for(21);
  EXPECT_EQ(h.table_size(), thash::slot_count);
  EXPECT_EQ(h.find(5, 5, slot), 0);
  EXPECT_TRUE(h.add(thash::slot_count - 1, 7));
  EXPECT_TRUE(h.add(thash::slot_count - 1, 8));
  EXPECT_EQ(h.find(thash::slot_count - 1, 8, slot), 1);
  EXPECT_EQ(slot, 0);
}

struct rank_case {
  std::vector<std::int32_t> values;
  int order;
  std::vector<std::int32_t> expected;
};

void PrintTo(const rank_case& c, std::ostream* os) {
  *os << "order " << c.order << " on";
  for (std::int32_t v : c.values) *os << ' ' << v;
}

class rank_by_frequency_test : public ::testing::TestWithParam<rank_case> {};

TEST_P(rank_by_frequency_test, orders_distinct_values) {
  std::vector<std::int32_t> v = GetParam().values;
  rank_by_frequency(v, GetParam().order);
  EXPECT_EQ(v, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    cases, rank_by_frequency_test,
    ::testing::Values(rank_case{{5, 5, 3, 9, 9, 9}, 2, {9, 5, 3}},
                      rank_case{{5, 5, 3, 9, 9, 9}, 1, {3, 5, 9}},
                      rank_case{{4, 2}, 1, {2, 4}},                      // equal frequency: ascending value
                      rank_case{{4, 2}, 2, {2, 4}},                      // in both orders
                      rank_case{{0, 999, 999, 7, 0, 0}, 2, {0, 999, 7}},  // both ends of the range count
                      rank_case{{}, 2, {}},
                      // Values outside 0 .. 999 (a failed formula's -1) are left out.
                      rank_case{{-1, 1000, 6, -1, 6, 2000000000, 3}, 2, {6, 3}},
                      rank_case{{-1, -1}, 1, {}}));

TEST(rank_by_frequency, writes_the_front_of_a_span_and_returns_the_count) {
  std::int32_t values[] = {8, 1, 8, -4, 1, 8, 50};
  const int n = rank_by_frequency(std::span<std::int32_t>(values), 2);
  EXPECT_EQ(n, 3);
  EXPECT_THAT(std::vector<std::int32_t>(values, values + n), ElementsAre(8, 1, 50));
}

}  // namespace
}  // namespace tesmira
