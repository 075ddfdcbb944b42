#include <gtest/gtest.h>

#include "combine/condition_slots.h"
#include "conditions/panel_logic.h"

namespace tesmira {
namespace {

TEST(kind_rows, the_panel_offers_only_the_rows_a_kind_can_use) {
  const condition_slot* red5 = find_condition_slot(92);
  const condition_slot* red6 = find_condition_slot(93);
  const condition_slot* jg65 = find_condition_slot(32);  // 差值6_5
  const condition_slot* sum = find_condition_slot(25);   // 和值
  ASSERT_TRUE(red5 && red6 && jg65 && sum);
  EXPECT_TRUE(slot_row_visible(*red5, 5));
  EXPECT_FALSE(slot_row_visible(*red6, 5));
  EXPECT_FALSE(slot_row_visible(*jg65, 5));
  EXPECT_TRUE(slot_row_visible(*red6, 6));
  EXPECT_TRUE(slot_row_visible(*jg65, 6));
  EXPECT_TRUE(slot_row_visible(*sum, 1));
  // Over the whole table: no row reads a position the kind lacks, and the
  // position-7 rows belong to seven-number kinds alone.
  for (int m = 1; m <= 7; ++m)
    for (const condition_slot& s : classic_condition_slots()) {
      SCOPED_TRACE(std::to_string(m) + " " + std::string(s.caption));
      if (s.max_position > m) EXPECT_FALSE(slot_row_visible(s, m));
      if (s.max_position == 7) EXPECT_EQ(slot_row_visible(s, m), m == 7);
    }
}

}  // namespace
}  // namespace tesmira
