// The statistics page in the whole program: the main menu's 统计区 embeds and
// shows it counting the last 100 draws, and 数据更新 closes it so that the next
// opening counts the changed draws.

#include <gtest/gtest.h>

#include <QTimer>

#include "app/program_fixture.h"
#include "stats/qt/tf_tjq.h"

namespace tesmira {
namespace {

struct tjq_program : test::program_fixture {
  void SetUp() override { open_program(); }
  void TearDown() override { close_windows(); }
  Tf_tjq& page() { return w->window<Tf_tjq>("f_tjq"); }
};

TEST_F(tjq_program, the_menu_opens_the_page_in_its_sheet_counting_the_last_hundred_draws) {
  w->f_main->show_window();
  testing::process_events();
  EXPECT_FALSE(page().is_shown());
  w->f_main->n_tjqClick();
  testing::process_events();
  EXPECT_TRUE(page().is_shown());
  EXPECT_EQ(page().parentWidget(), w->f_main->ts_tjq);
  EXPECT_EQ(w->f_main->pagecontrol1->currentWidget(), w->f_main->ts_tjq);
  EXPECT_EQ(w->f_main->status_text(), "统计区");
  EXPECT_EQ(page().stats().draws, 100);
  EXPECT_EQ(page().cb_fxtj_from->count(), ctx.draw_store.count());

  // 数据更新 closes the page; the draws change; the menu opens it again.
  const int before = ctx.draw_store.count();
  QTimer::singleShot(0, [this] { w->find("f_gxsjq")->close_window(); });
  w->f_main->n_gxsjqClick();
  EXPECT_FALSE(page().is_shown());
  test::append_draw(ctx, 2099001, {1, 2, 3, 4, 5, 6, 7});
  w->f_main->n_tjqClick();
  testing::process_events();
  EXPECT_EQ(page().cb_fxtj_from->count(), before + 1);
  EXPECT_EQ(page().stats().main[0].omission, 0);
  EXPECT_EQ(page().stats().special[6].omission, 0);
}

}  // namespace
}  // namespace tesmira
