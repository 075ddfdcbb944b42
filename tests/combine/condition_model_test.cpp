/*
 * Checks how switches, slots and resets of the condition model act on the storage behind them.
 * Each test builds its own model, changes it through setters or directly in its fields, then reads
 * flags, counts and the numbered value lists to see what was emptied and what was left. Switching
 * off does not mean the same everywhere: a classic condition loses its values, while the custom
 * switch drops only the count. Because several conditions share one array of lists, many checks go
 * by list index to catch values stored or cleared in the wrong place.
 */
#include "combine/condition_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace tesmira {
namespace {

std::vector<int> values(const tseqlist& list) { return {list.begin(), list.end()}; }

TEST(condition_model, a_new_model_is_reset_for_its_kind) {
  condition_model m(33, 16);
  // The loop runs past both ranges to 49, so numbers the kind does not have are checked as well:
  // 34 must be 0 in the main zone and 17 in the secondary one. Selectable is marked by -1, not 1.
  for (int n = 1; n <= 49; ++n) {
    EXPECT_EQ(m.main.main_selectable[static_cast<std::size_t>(n)], n <= 33 ? -1 : 0) << n;
    EXPECT_EQ(m.main.main_banker[static_cast<std::size_t>(n)], 0);
    EXPECT_EQ(m.secondary.selectable[static_cast<std::size_t>(n)], n <= 16 ? -1 : 0) << n;
  }
  EXPECT_EQ(m.main.rcnum_from, "0");
  EXPECT_EQ(m.main.rcnum_to, "3");
  EXPECT_EQ(m.value_lists.size(), 901u);
  EXPECT_EQ(m.secondary_value_lists.size(), 30u);
  EXPECT_FALSE(m.main.classic[25].enabled);
}

// Slot 25 writes to list 94 and leaves list 25 empty, so a slot number must not be used as a list
// index. Slots without a value list, such as 34 and 36, return null, which callers have to check
// before use.
TEST(condition_model, a_classic_slot_keeps_its_values_under_its_code_not_its_slot) {
  condition_model m;
  m.set_classic(25, true);
  m.classic_values(25)->add(100);
  EXPECT_EQ(values(m.value_lists[94]), (std::vector<int>{100}));
  EXPECT_EQ(m.value_lists[25].count(), 0);
  EXPECT_EQ(m.classic_values(36), nullptr);
  EXPECT_EQ(m.classic_values(34), nullptr);
}

TEST(condition_model, unticking_a_condition_empties_it_ticking_again_starts_empty) {
  condition_model m;
  m.set_classic(25, true);
  m.main.classic[25].tolerance = true;
  m.classic_values(25)->add(100);
  m.set_classic(25, false);
  m.set_classic(25, true);
  EXPECT_EQ(m.classic_values(25)->count(), 0);
  EXPECT_FALSE(m.main.classic[25].tolerance);

  // Slot 34 has no value list; its bounds are two texts, and unticking must empty these as well.
  m.set_classic(34, true);
  m.main.bzc_from = "3";
  m.main.bzc_to = "9";
  m.set_classic(34, false);
  EXPECT_EQ(m.main.bzc_from, "");
  EXPECT_EQ(m.main.bzc_to, "");
}

// After this the count is 0 but node 1 and list 501 still hold their old content, so readers must
// go by the count and not by what a node contains.
TEST(condition_model, unticking_the_custom_switch_drops_the_count_but_keeps_the_nodes) {
  condition_model m;
  m.set_custom_on(true);
  m.main.red_custom_indicators.count = 1;
  m.main.red_custom_indicators.node(1).formula = "z_hz";
  m.custom_values(1).add(7);
  m.set_custom_on(false);
  EXPECT_EQ(m.main.red_custom_indicators.count, 0);
  EXPECT_EQ(m.main.red_custom_indicators.node(1).formula, "z_hz");
  EXPECT_EQ(values(m.value_lists[501]), (std::vector<int>{7}));
}

TEST(condition_model, unticking_self_and_tail_switches_empties_their_tables) {
  condition_model m;
  m.set_self_conditions_on(true);
  m.main.self_conditions.count = 2;
  m.main.self_conditions.entry(1).count = 3;
  m.main.self_conditions.entry(1).counts.add(1);
  m.set_self_conditions_on(false);
  EXPECT_EQ(m.main.self_conditions.count, 0);
  // The entry's own number count is cleared too, not just the count of the table.
  EXPECT_EQ(m.main.self_conditions.entry(1).count, 0);
  // The count lists are reused by new entries, not emptied here.
  EXPECT_EQ(m.main.self_conditions.entry(1).counts.count(), 1);

  m.set_tail_conditions_on(true);
  m.main.tail_conditions.count = 1;
  m.set_tail_conditions_on(false);
  EXPECT_EQ(m.main.tail_conditions.count, 0);
}

TEST(condition_model, main_reset_clears_the_main_zone_and_leaves_the_blue_lists) {
  condition_model m;
  m.main.not_equal_dist = true;
  m.main.spec_next = true;
  m.main.not_history = true;
  m.main.rcnum_limit = true;
  m.main.rcnum_from = "1";
  m.main.main_banker[5] = -1;
  m.main.main_selectable[3] = 0;
  m.set_classic(1, true);
  // The main reset is probed at both ends of the array, lists 0 and 900. Lists 45 and 50 lie
  // between them but belong to the blue zone, so a plain sweep over the whole array would wrongly
  // empty them.
  m.value_lists[0].add(2);
  m.value_lists[900].add(1);
  m.value_lists[45].add(1);
  m.value_lists[50].add(1);
  // The range comes from the argument: with 35, number 35 becomes selectable and number 3,
  // switched off above, is selectable again. Two of the flags set above survive the reset, while
  // not_history and rcnum_limit are cleared.
  m.reset_main_conditions(35);
  EXPECT_TRUE(m.main.not_equal_dist);
  EXPECT_TRUE(m.main.spec_next);
  EXPECT_FALSE(m.main.not_history);
  EXPECT_FALSE(m.main.rcnum_limit);
  EXPECT_EQ(m.main.rcnum_from, "1");  // the band keeps its texts
  EXPECT_EQ(m.main.main_banker[5], 0);
  EXPECT_EQ(m.main.main_selectable[3], -1);
  EXPECT_EQ(m.main.main_selectable[35], -1);
  EXPECT_FALSE(m.main.classic[1].enabled);
  EXPECT_EQ(m.value_lists[0].count(), 0);
  EXPECT_EQ(m.value_lists[900].count(), 0);
  EXPECT_EQ(m.value_lists[45].count(), 1);
  EXPECT_EQ(m.value_lists[50].count(), 1);

  m.reset_blue_conditions();
  EXPECT_EQ(m.value_lists[45].count(), 0);
  EXPECT_EQ(m.value_lists[50].count(), 0);
}

TEST(condition_model, blue_mean_toggle_presets_its_bounds) {
  condition_model m;
  // The third argument becomes the upper bound, stored as text: 16 gives "1" to "16". Slot 4 works
  // with a value list instead, list 45, which unticking empties.
  m.set_blue_condition(9, true, 16);
  EXPECT_EQ(m.blue.mean_from[9], "1");
  EXPECT_EQ(m.blue.mean_to[9], "16");
  m.set_blue_condition(4, true, 16);
  m.blue_values(4)->add(2);
  EXPECT_EQ(m.value_lists[45].count(), 1);
  m.set_blue_condition(4, false, 16);
  EXPECT_EQ(m.value_lists[45].count(), 0);
}

TEST(condition_model, a_copy_is_a_snapshot_independent_of_later_edits) {
  condition_model m;
  m.set_classic(25, true);
  m.classic_values(25)->add(100);
  m.main.self_conditions.entry(1).counts.add(1);
  // The copy must own its lists. If it shared them, the later add of 101 and the emptying by
  // set_classic would show up in the snapshot, which has to keep 100 alone.
  const condition_model snapshot = m;
  m.classic_values(25)->add(101);
  m.main.self_conditions.entry(1).counts.add(2);
  m.set_classic(25, false);
  EXPECT_TRUE(snapshot.main.classic[25].enabled);
  EXPECT_EQ(values(*snapshot.classic_values(25)), (std::vector<int>{100}));
  EXPECT_EQ(snapshot.main.self_conditions.entry(1).counts.count(), 1);
}

TEST(condition_model, secondary_slots_map_to_their_lists) {
  // Where a slot has a list, its index is the slot minus one: 3 gives 2 and 5 gives 4. Slots 0, 4
  // and 9 have none and give -1, which must not be used as an index.
  const int expected[] = {-1, 0, 1, 2, -1, 4, 5, 6, 7, -1};
  for (int slot = 0; slot <= 9; ++slot) EXPECT_EQ(secondary_list_of_slot(slot), expected[slot]) << slot;
}

}  // namespace
}  // namespace tesmira
