/*
 * Turns number sets into masks, stores them in a history_hash and looks them up again. The tests
 * pin that order does not matter, that different sets stay apart, and that a number the mask
 * cannot hold gives no_set, which is neither stored nor found.
 */
#include "combine/history_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tesmira {
namespace {

TEST(history_hash, a_set_is_found_whatever_the_order_of_its_numbers) {
  history_hash h;
  const std::int32_t draw[] = {33, 1, 12, 5, 20, 28};
  EXPECT_TRUE(h.add(history_hash::mask_of(draw, 6)));
  const std::uint8_t combination[] = {1, 5, 12, 20, 28, 33};
  EXPECT_TRUE(h.find(history_hash::mask_of(combination, 6)));
  const std::uint8_t other[] = {1, 5, 12, 20, 28, 32};
  EXPECT_FALSE(h.find(history_hash::mask_of(other, 6)));
  h.clear();
  EXPECT_FALSE(h.find(history_hash::mask_of(combination, 6)));
}

// Every 3-subset of 1 .. 49 is stored except one; no stored set may stand in
// for it (sums of weights could, masks cannot).
TEST(history_hash, distinct_sets_never_collide) {
  history_hash h;
  std::int32_t c[3];
  for (c[0] = 1; c[0] <= 49; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 49; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 49; ++c[2])
        if (!(c[0] == 7 && c[1] == 21 && c[2] == 49)) h.add(history_hash::mask_of(c, 3));
  // 1 .. 49 has 49 * 48 * 47 / 6 = 18424 subsets of three; without 7 21 49 that is 18423, so a
  // smaller size would mean two sets taken as one.
  EXPECT_EQ(h.size(), 18423u);
  const std::uint8_t missing[] = {49, 21, 7};
  EXPECT_FALSE(h.find(history_hash::mask_of(missing, 3)));
  const std::uint8_t present[] = {1, 2, 3};
  EXPECT_TRUE(h.find(history_hash::mask_of(present, 3)));
}

TEST(history_hash, numbers_outside_the_mask_make_a_set_that_matches_nothing) {
  history_hash h;
  const std::int32_t odd_draw[] = {1, 2, 3, 4, 5, 64};
  EXPECT_EQ(history_hash::mask_of(odd_draw, 6), history_hash::no_set);
  EXPECT_FALSE(h.add(history_hash::no_set));
  EXPECT_FALSE(h.find(history_hash::no_set));
  EXPECT_EQ(h.size(), 0u);
}

}  // namespace
}  // namespace tesmira
