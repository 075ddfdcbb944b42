// The comprehensive page in the whole program: the first start opens it on
// 行列式 with its list files written, embedded in the main window's sheet
// after layout_order is set, and the main window hides and shows it again
// without losing its tab; 设置 and "过滤条件" reach the program's windows.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <QTimer>

#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_regularzbzh.h"
#include "app/program_fixture.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

struct fxd_start : test::program_fixture {
  void SetUp() override { open_program(false); }
  void TearDown() override { close_windows(); }
  Tf_fxd& page() { return w->window<Tf_fxd>("f_fxd"); }
  void start() {
    w->f_main->show_window();
    testing::process_events();
  }
};

TEST_F(fxd_start, the_first_start_opens_the_page_on_the_matrix_with_its_lists_written) {
  start();
  EXPECT_TRUE(page().is_shown());
  EXPECT_TRUE(page().is_embedded());
  EXPECT_EQ(page().parentWidget(), w->f_main->ts_fxd);
  EXPECT_EQ(page().active_tab(), fxd_hns);
  EXPECT_EQ(read_gbk_lines(app_dir + "save/hnssort.txt").size(), 11u);
  EXPECT_EQ(fs::file_size(app_dir + "save/zbzhfx.txt"), 0u);
  EXPECT_EQ(fs::file_size(app_dir + "save/zbzhxt.txt"), 0u);
}

TEST_F(fxd_start, layout_order_is_set_before_the_page_is_first_shown) {
  ctx.layout_order.fill(0);
  std::array<std::uint8_t, 100> seen{};
  int shows = 0;
  auto before = page().page_shown[fxd_hns];
  page().page_shown[fxd_hns] = [&, before] {
    if (shows++ == 0) seen = ctx.layout_order;
    if (before) before();
  };
  start();
  ASSERT_GE(shows, 1);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i + 1) << i;
}

TEST_F(fxd_start, the_page_is_hidden_by_the_draw_window_and_shown_again_on_the_tab_it_was_on) {
  start();
  page().pc_redfxd->setCurrentIndex(fxd_jgd);
  int shows = 0;
  auto before = page().page_shown[fxd_hns];
  page().page_shown[fxd_hns] = [&, before] {
    ++shows;
    if (before) before();
  };
  // 数据更新 closes every page first (the page is hidden, not closed); the
  // dialog itself is closed at once.
  QTimer::singleShot(0, [this] { w->find("f_gxsjq")->close_window(); });
  w->f_main->n_gxsjqClick();
  EXPECT_FALSE(page().is_shown());
  w->f_main->n_fxdClick();
  testing::process_events();
  EXPECT_TRUE(page().is_shown());
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(page().active_tab(), fxd_jgd);
}

TEST_F(fxd_start, the_common_lists_are_edited_in_the_programs_dialogs) {
  start();
  auto& lists = w->window<Tf_regularzbzhset>("f_regularzbzhset");
  auto& entry = w->window<Tf_regularzbzh>("f_regularzbzh");
  EXPECT_EQ(page().f_regularzbzhset, &lists);
  EXPECT_EQ(lists.f_regularzbzh, &entry);
  EXPECT_TRUE(entry.formula_input);
  EXPECT_TRUE(page().add_self_condition);
  QTimer::singleShot(0, &lists, [&] {
    QTimer::singleShot(0, &entry, [&] {
      entry.Edit1->set_text_u8("和值");
      entry.Edit2->set_text_u8("z_hz");
      entry.b_ok->click();
    });
    lists.b_zbzhfx_add->click();
    lists.Button1->click();
  });
  EXPECT_TRUE(page().edit_shape_combinations());
  EXPECT_EQ(read_gbk_lines(app_dir + "save/zbzhxt.txt"), (std::vector<std::string>{"和值        z_hz"}));
}

}  // namespace
}  // namespace tesmira
