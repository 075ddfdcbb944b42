/*
 * Drives the Tf_bh window over a history of 30 draws, by its handlers, its signals and the mouse,
 * and checks its grid against the draw store. The window and the tests share one context, so a
 * pick turned into a forecast row or a change of transform shows in the store as well. The history
 * is saved to a temporary folder before the window is built, as a transform needs that file. An
 * expected dialog is announced before the action that brings it up.
 */
#include "formulas/qt/tf_bh.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct bh_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  scripted_dialogs sd;
  // Held by pointer because the window is built only after the kind, the draws and their file are
  // ready.
  std::unique_ptr<Tf_bh> w;
  // -1 means that the window has reported no transform yet.
  int mode_told = -1;
  bh_fixture() {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, test::random_rows(ctx, 30, 9));
    ctx.draw_store.set_file_name(dir.path() + "/basedata0.rec");
    ctx.draw_store.save();
    w = std::make_unique<Tf_bh>(ctx, sd);
    w->on_transform_changed = [this](int m) { mode_told = m; };
    w->resize(1000, 700);
    w->show_window();
  }
  ~bh_fixture() override {
    // An announced dialog that never came up fails the test here.
    EXPECT_TRUE(sd.all_answered());
    w->hide_window();
  }
  void pick(std::initializer_list<int> labels) {
    // The label itself is the index, and earlier picks stay: {1, 2, 3} and then {4, 5, 6} make
    // six.
    for (int l : labels) w->pick_flags[static_cast<std::size_t>(l)] = true;
  }
};

TEST_F(bh_fixture, the_grid_lists_every_draw_and_the_pick_row) {
  // Headings, 30 draws and the pick row make 32 rows; the issue, 33 numbers and one closing column
  // make 35 columns. Cells are addressed by column first, then row.
  EXPECT_EQ(w->sg_bhdb->row_count(), 32);
  EXPECT_EQ(w->sg_bhdb->col_count(), 35);
  EXPECT_EQ(w->sg_bhdb->text(0, 0), "期号");
  EXPECT_EQ(w->sg_bhdb->text(0, 31), "选号区");
  const std::string n1 = num_two_digits(ctx.draw_store.record(1)[1]);
  EXPECT_EQ(w->sg_bhdb->text(ctx.draw_store.record(1)[1], 1), n1);
  EXPECT_EQ(w->sg_bhdb->text(34, 1).substr(0, 3), n1 + " ");
}

TEST_F(bh_fixture, a_wrong_pick_count_is_refused_and_a_right_one_makes_the_forecast_row) {
  pick({1, 2, 3});
  sd.expect_message("选号区红号个数应为6个");
  w->n_xhtoycClick();
  EXPECT_EQ(ctx.draw_store.count(), 30);
  pick({4, 5, 6});
  w->n_xhtoycClick();
  ASSERT_EQ(ctx.draw_store.count(), 31);
  EXPECT_EQ(w->sg_bhdb->text(0, 31), "预测区");
  // The pick row has already become the forecast row, so a second click must not append a 32nd
  // record.
  w->n_xhtoycClick();  // again: the same record
  EXPECT_EQ(ctx.draw_store.count(), 31);
  w->n_clearycClick();
  EXPECT_EQ(ctx.draw_store.count(), 30);
}

TEST_F(bh_fixture, a_transform_and_back_restores_the_file_s_draws_and_the_forecast_numbers) {
  std::vector<draw_record> before;
  for (int r = 1; r <= 30; ++r) before.push_back(ctx.draw_store.record(r));
  w->cb_bhstyle->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it.
  emit w->cb_bhstyle->activated(1);  // as the user picks it
  EXPECT_EQ(ctx.transform_mode, 1);
  EXPECT_EQ(mode_told, 1);
  pick({1, 2, 3, 4, 5, 6});
  w->n_xhtoycClick();
  std::vector<std::int32_t> numbers;
  // Under the transform the picks are labels. The last map record tells which number each label
  // stands for, and it is read before the switch back.
  const t_s_dm& map = ctx.transform_map_store;
  for (int l = 1; l <= 6; ++l) numbers.push_back(map.record(map.count())[l]);
  // The forecast record is expected in ascending order, while the map gives the numbers in label
  // order.
  std::sort(numbers.begin(), numbers.end());
  w->cb_bhstyle->setCurrentIndex(0);
  emit w->cb_bhstyle->activated(0);
  EXPECT_EQ(ctx.transform_mode, 0);
  ASSERT_EQ(ctx.draw_store.count(), 31);
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(ctx.draw_store.record(r).f, before[static_cast<std::size_t>(r - 1)].f) << r;
  for (int f = 1; f <= 6; ++f) EXPECT_EQ(ctx.draw_store.record(31)[f], numbers[static_cast<std::size_t>(f - 1)]);
  // The picks followed their numbers back.
  for (std::int32_t n : numbers) EXPECT_TRUE(w->pick_flags[static_cast<std::size_t>(n)]) << n;
}

TEST_F(bh_fixture, a_transform_that_fails_leaves_the_list_on_the_data_in_force) {
  const std::string file = ctx.draw_store.file_name();
  // A folder where the history's file was: it cannot be read, even by root.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  sd.expect_error("开奖数据文件" + file + "无法读取，数据变换没有进行");
  // The user's pick of 变换1 with the mouse.
  combo_box* box = w->cb_bhstyle;
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(view->isVisible());
  // Clipped to the viewport, so the centre lies on a visible part of the item.
  const QPoint item = view->visualRect(view->model()->index(1, 0)).intersected(view->viewport()->rect()).center();
  // The pointer first goes to the lower edge, so that the next move onto the item is a real change
  // of place.
  QTest::mouseMove(view->viewport(), QPoint(item.x(), view->viewport()->height() - 2));
  QTest::mouseMove(view->viewport(), item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item);
  QCoreApplication::processEvents();
  // The click had already moved the list to entry 1. After the failure the mode is unchanged, no
  // report was made and the list is back on entry 0.
  EXPECT_EQ(ctx.transform_mode, 0);
  EXPECT_EQ(mode_told, -1);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->currentText().toStdString(), "原始数据");
}

TEST(transform_zone, bands_of_the_zone_count) {
  for (int n : {1, 11}) EXPECT_EQ(transform_zone(n, 33, 3), 1);
  for (int n : {12, 22}) EXPECT_EQ(transform_zone(n, 33, 3), 2);
  for (int n : {23, 33}) EXPECT_EQ(transform_zone(n, 33, 3), 3);
  // 33 / 2 is cut to 16, so zone 1 is 1 to 16 and zone 2 takes the odd number: 17 to 33.
  EXPECT_EQ(transform_zone(16, 33, 2), 1);
  EXPECT_EQ(transform_zone(17, 33, 2), 2);
}

}  // namespace
}  // namespace tesmira
