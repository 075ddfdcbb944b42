// The grid tabs of the more-charts page in the whole program: the menu opens
// the page on 综合形态, and a double click on a 关联分析 column shows 指标剖析
// over the matching draws, with the history in memory (a relabelled draw
// included) as it was afterwards; another page in front ends the page's
// automatic scrolling.

#include <gtest/gtest.h>

#include <QTimer>

#include "app/program_fixture.h"
#include "platform/qt/desktop.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {
namespace {

struct moredb_program : test::program_fixture {
  void SetUp() override { open_program(); }
  void TearDown() override { close_windows(); }
  Tf_moredb& page() { return w->window<Tf_moredb>("f_moredb"); }
  template <class T>
  T* control(const char* name) {
    T* c = page().findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

TEST_F(moredb_program, a_column_goes_to_the_analysis_window_and_the_history_stays_as_it_was_in_memory) {
  w->f_main->show_window();
  testing::process_events();
  // What the data transform leaves: draws relabelled in memory only.
  ctx.transform_mode = 1;
  ctx.draw_store.record(1)[1] = 2;
  const int n = ctx.draw_store.count();
  w->f_main->n_moredbClick();
  testing::process_events();
  ASSERT_TRUE(page().is_shown());
  EXPECT_EQ(control<string_grid>("sg_zhxt")->row_count(), n + 1);

  page().pc_moredb->setCurrentIndex(moredb_glfx);
  testing::process_events();
  auto* first = control<combo_box>("cb_glfx_1");
  first->set_text_u8("02");
  first->on_change();
  string_grid* g = control<string_grid>("sg_glfx");
  ASSERT_GT(g->row_count(), 2);
  const int matches = g->row_count() - 1;

  auto& analysis = w->window<Tf_zbpxz>("f_zbpxz");
  int shown_rows = -1;
  std::int32_t first_value = -1;
  std::string caption;
  QTimer::singleShot(0, [&] {
    shown_rows = ctx.draw_store.count();
    first_value = ctx.draw_store.record(1).f[10];
    caption = analysis.windowTitle().toStdString();
    analysis.close_window();
  });
  g->select_cell(1, 1);
  g->on_dbl_click();
  EXPECT_EQ(shown_rows, matches);
  EXPECT_EQ(first_value, 2);
  EXPECT_EQ(caption, "主号1");
  EXPECT_EQ(ctx.draw_store.count(), n);
  EXPECT_EQ(ctx.draw_store.record(1)[1], 2);
  EXPECT_EQ(ctx.transform_mode, 1);
}

TEST_F(moredb_program, another_page_brought_to_the_front_ends_the_automatic_scrolling) {
  w->f_main->show_window();
  testing::process_events();
  w->f_main->n_moredbClick();
  testing::process_events();
  page().pc_moredb->setCurrentIndex(moredb_extend);
  testing::process_events();
  page().mi_zsd_start->trigger();
  auto* t = control<timer>("t_extend");
  ASSERT_TRUE(t->enabled());
  w->f_main->n_fxdClick();
  testing::process_events();
  EXPECT_FALSE(t->enabled());
  EXPECT_TRUE(page().mi_zsd_stop->isChecked());
  EXPECT_FALSE(page().mi_zsd_start->isChecked());
}

}  // namespace
}  // namespace tesmira
