/*
 * Checks the relabelling of drawn numbers through a map with one row per draw, where field p of a
 * row is the number ranked at place p. In mode 1 apply_transform rewrites main numbers as their
 * places in an earlier row; mode 0 turns the draws, the forecast row and the picks back into
 * numbers. The fixture fills a store with four draws and saves it first, because apply_transform
 * fails when the store's file cannot be read. Fixture tests each start from that saved state in
 * mode 0.
 */
#include "formulas/transform.h"

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

TEST(transform_shuffle, is_the_fixed_permutation) {
  EXPECT_EQ(transform_shuffle({1, 5, 12, 20, 28, 33}, 3), (std::vector<std::int32_t>{12, 20, 1, 5, 33, 28}));
  // A 0 gives j = 1: the first number changes places with the one after it.
  EXPECT_EQ(transform_shuffle({0, 2, 3}, 1), (std::vector<std::int32_t>{2, 0, 3}));
}

struct transform_fixture : ::testing::Test {
  testing::temp_folder dir;
  app_context ctx;
  // Six main numbers, then the special one. Draws 1 and 2 share no number, so their groups in the
  // map fill places 1 to 12 without overlap.
  test::history_rows rows = {{1, 2, 3, 4, 5, 6, 9}, {7, 8, 9, 10, 11, 12, 3}, {1, 7, 13, 20, 30, 33, 5},
                             {2, 8, 14, 21, 31, 32, 1}};
  transform_fixture() {
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, rows);
    ctx.draw_store.set_file_name(dir.path() + "/basedata0.rec");
    ctx.draw_store.save();
  }
  std::vector<std::int32_t> main_of(int record) const {
    std::vector<std::int32_t> v;
    for (int f = 1; f <= 6; ++f) v.push_back(ctx.draw_store.record(record)[f]);
    return v;
  }
};

TEST_F(transform_fixture, ranking_rows_rank_by_recency) {
  transform_build_map(ctx);
  const t_s_dm& map = ctx.transform_map_store;
  ASSERT_EQ(map.count(), 4);
  // No draw is ranked yet in row 1, so every number stands at its own place.
  for (int p = 1; p <= 33; ++p) EXPECT_EQ(map.record(1)[p], p);
  // Row 2: draw 1 shuffled (3 first), then 7 .. 33 ascending.
  const std::vector<std::int32_t> first = transform_shuffle({1, 2, 3, 4, 5, 6}, 3);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(map.record(2)[p], first[static_cast<std::size_t>(p - 1)]);
  EXPECT_EQ(map.record(2)[7], 7);
  // Row 3: draw 2's numbers, then draw 1's, then the rest.
  const std::vector<std::int32_t> second = transform_shuffle({7, 8, 9, 10, 11, 12}, 3);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(map.record(3)[p], second[static_cast<std::size_t>(p - 1)]);
  // Draw 1's group keeps its shuffled order but moves down six places, from place 1 in row 2 to
  // place 7 here.
  EXPECT_EQ(map.record(3)[7], first[0]);
  EXPECT_EQ(map.record(3)[13], 13);
}

TEST_F(transform_fixture, the_first_two_draws_keep_their_numbers_and_the_third_is_relabelled) {
  apply_transform(ctx, 1, {});
  EXPECT_EQ(ctx.transform_mode, 1);
  EXPECT_EQ(main_of(1), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(main_of(2), (std::vector<std::int32_t>{7, 8, 9, 10, 11, 12}));
  // Draw 3 by row 2: 1 and 7 are ranked by draw 1's shuffle, 13 .. 33 keep
  // their places, 7 .. 12 come right after draw 1's six.
  const std::vector<std::int32_t> first = transform_shuffle({1, 2, 3, 4, 5, 6}, 3);
  // The map leads from place to number, so a label is found by searching: the zero-based index
  // plus 1, because places count from 1.
  const auto one = std::find(first.begin(), first.end(), 1) - first.begin() + 1;
  std::vector<std::int32_t> want = {static_cast<std::int32_t>(one), 7, 13, 20, 30, 33};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(main_of(3), want);
  EXPECT_EQ(ctx.draw_store.record(3)[7], 5);  // special numbers untouched
}

TEST_F(transform_fixture, back_to_the_drawn_numbers_with_the_forecast_row_and_picks) {
  apply_transform(ctx, 1, {});
  // A forecast row made in the label space of the next draw (the last row).
  const t_s_dm& map = ctx.transform_map_store;
  std::vector<std::int32_t> labels = {1, 2, 3, 4, 5, 6};
  test::append_draw(ctx, forecast_issue, labels);
  std::vector<std::int32_t> numbers;
  // The way back is a direct read, with the label as the field index.
  for (std::int32_t l : labels) numbers.push_back(map.record(map.count())[l]);
  std::sort(numbers.begin(), numbers.end());
  // Read before the call below, so the expectation cannot depend on what that call does to the
  // map.
  const std::vector<std::int32_t> picked_numbers = {map.record(map.count())[1], map.record(map.count())[7]};
  const transform_result r = apply_transform(ctx, 0, {1, 7});
  EXPECT_EQ(ctx.transform_mode, 0);
  ASSERT_EQ(ctx.draw_store.count(), 5);
  for (int d = 1; d <= 4; ++d)
    EXPECT_EQ(main_of(d), std::vector<std::int32_t>(rows[static_cast<std::size_t>(d - 1)].begin(),
                                                    rows[static_cast<std::size_t>(d - 1)].begin() + 6));
  EXPECT_EQ(ctx.draw_store.record(5)[0], forecast_issue);
  EXPECT_EQ(main_of(5), numbers);
  std::vector<std::int32_t> want = picked_numbers;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(r.picks, want);
}

TEST_F(transform_fixture, an_unreadable_file_leaves_the_store_as_it_stands) {
  // The name changes after the fixture has saved, so memory holds four draws while the named file
  // is absent. The failure has to come before the store or the mode is touched.
  ctx.draw_store.set_file_name(dir.path() + "/missing.rec");
  EXPECT_THROW(apply_transform(ctx, 1, {}), io_error);
  EXPECT_EQ(ctx.draw_store.count(), 4);
  EXPECT_EQ(ctx.transform_mode, 0);
}

}  // namespace
}  // namespace tesmira
