#include "formulas/qt/tf_tdsh.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTabBar>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform/text_file.h"
#include "platform_qt/qt_test_app.h"
#include "shell/scheme_files.h"

namespace tesmira {
namespace {

struct tdsh_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  scripted_dialogs sd;
  kind_schemes schemes;
  std::unique_ptr<Tf_tdsh> w;

  tdsh_fixture() {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    ctx.app_dir = dir.path() + "/";
    test::use_kind(ctx, 6, 1, 33, 2, 1, 12);
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 5, 9}, {7, 8, 9, 10, 11, 12, 3, 4}, {1, 3, 5, 7, 9, 11, 5, 6}});
    schemes = load_kind_schemes(ctx.app_dir, ctx.kind.index);
    w = std::make_unique<Tf_tdsh>(ctx, sd);
    w->attach_schemes(schemes);
    w->resize(1200, 800);
    w->show_window();
  }
  ~tdsh_fixture() override { EXPECT_TRUE(sd.all_answered()); }
  std::string fqtd_file() const { return scheme_file_path(ctx.app_dir, "fqtd", 0); }
};

TEST_F(tdsh_fixture, a_fresh_install_writes_the_five_scheme_files) {
  const std::pair<const char*, std::size_t> files[] = {{"hmsh", 600}, {"hmsw", 300}, {"lmsh", 600}, {"hmtd", 150}, {"fqtd", 100}};
  for (auto [prefix, lines] : files) {
    const std::vector<std::string> read = read_gbk_lines(scheme_file_path(ctx.app_dir, prefix, 0));
    EXPECT_EQ(read.size(), lines) << prefix;
    EXPECT_EQ(read.front(), "[-1]z_hw");
  }
  EXPECT_EQ(w->tab(scheme_tab::hmsh).formula->text_u8(), "[-1]z_hw");
}

TEST_F(tdsh_fixture, store_goes_into_the_slot_the_edit_was_loaded_from) {
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  c.fa->set_item_index(2);  // 方案三 (by code: silent)
  c.number->setCurrentText("4");
  w->number_changed(scheme_tab::fqtd);
  c.formula->set_text_u8("[-1]z_num1");
  // The selectors move before 确认修改: the edit still belongs to 方案三's fourth.
  c.fa->set_item_index(5);
  c.save->click();
  const std::vector<std::string> lines = read_gbk_lines(fqtd_file());
  ASSERT_EQ(lines.size(), 100u);
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], i == 23 ? "[-1]z_num1" : "[-1]z_hw") << i;
}

TEST_F(tdsh_fixture, a_run_fills_the_grid_and_the_export_writes_whole_values) {
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  EXPECT_EQ(c.qsq->text_u8(), "2020001");
  schemes.fqtd().formulas[0] = "5";
  schemes.fqtd().formulas[1] = "123";
  c.start->click();
  EXPECT_EQ(c.grid->row_count(), 7);
  EXPECT_EQ(c.grid->text(3, 1), "05    正确");
  EXPECT_EQ(c.grid->text(1, 4), "预测期");
  EXPECT_EQ(c.grid->text(3, 6), "66.7");
  const std::string out = dir.path() + "/fq";
  sd.expect_save_file(out, "保存定胆数据");
  c.dcshsj->click();
  const std::vector<std::string> lines = read_gbk_lines(out + ".txt");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], " 期 数 公式01 公式02 ");
  EXPECT_EQ(lines[1], "2020001  05     123     ");
  EXPECT_EQ(lines[4], "预测期   05     123     ");
}

TEST_F(tdsh_fixture, a_row_click_lists_the_values_of_that_row) {
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  schemes.fqtd().formulas[0] = "9";
  schemes.fqtd().formulas[1] = "z_num1";
  c.start->click();
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  c.grid->set_top_row(1);
  const tesmira::rect cell = c.grid->cell_rect(3, 2);
  ASSERT_LT(cell.left, cell.right);
  w->grid_mouse_down(scheme_tab::fqtd, cell.left + 2, cell.top + 2);
  EXPECT_EQ(c.hm->text_u8(), "7  9  ");
}

TEST_F(tdsh_fixture, a_formula_set_import_replaces_the_first_formulas) {
  const std::string set = dir.path() + "/set.txt";
  write_gbk_lines(set, {"1", "2", "3"});
  sd.expect_open_file(set, " 打开公式集文件");
  w->tab(scheme_tab::fqtd).dr->click();
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::fqtd);
  EXPECT_EQ(c.gsgs->text_u8(), "3");
  EXPECT_EQ(c.number->count(), 3);
  const std::vector<std::string> lines = read_gbk_lines(fqtd_file());
  EXPECT_EQ(lines[2], "3");
  EXPECT_EQ(lines[3], "[-1]z_hw");
}

TEST_F(tdsh_fixture, a_self_kill_file_loads_and_runs_and_a_broken_one_keeps_the_last) {
  const std::string scs = dir.path() + "/k.scs";
  std::vector<std::string> lines = {"z_num6", " 11 ", "33"};
  for (int i = 0; i < 1000; ++i) lines.push_back(i == 0 ? "12" : i == 1 ? "11" : "");
  write_gbk_lines(scs, lines);
  sd.expect_open_file(scs, " 打开自定义杀号存储文件");
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::selfsh);
  c.gsgs->set_text_u8("2");  // by code: silent
  w->b_selfsh_load->click();
  EXPECT_EQ(w->e_selfsh_zb->text_u8(), "z_num6");
  EXPECT_EQ(w->e_qzfrom->text_u8(), "11");
  EXPECT_EQ(c.formula->text_u8(), "12");
  ASSERT_EQ(c.grid->row_count(), 7);
  EXPECT_EQ(c.grid->text(3, 2), "12");
  EXPECT_EQ(c.grid->text(4, 2), "12");
  EXPECT_EQ(c.grid->text(5, 2), "11    正确");
  write_gbk_lines(scs, {"z_hz", "x", "1"});
  sd.expect_open_file(scs).expect_error();
  w->b_selfsh_load->click();
  EXPECT_EQ(w->e_selfsh_zb->text_u8(), "z_num6");
  EXPECT_EQ(w->self_kill.indicator, "z_num6");
}

TEST_F(tdsh_fixture, the_rate_row_stays_whole_in_view_on_the_first_load_and_after_a_narrower_window) {
  test::fill_history(ctx, test::random_rows(ctx, 80));
  const std::string scs = dir.path() + "/k.scs";
  std::vector<std::string> lines = {"z_num6", " 11 ", "33"};
  for (int i = 0; i < 1000; ++i) lines.push_back(i < 20 ? std::to_string(20 + i) : "");
  write_gbk_lines(scs, lines);
  Tf_tdsh::scheme_tab_controls& c = w->tab(scheme_tab::selfsh);
  w->pc_tdsh->setCurrentWidget(c.sheet);
  QCoreApplication::processEvents();
  sd.expect_open_file(scs, " 打开自定义杀号存储文件");
  w->b_selfsh_load->click();
  QCoreApplication::processEvents();
  const int last = c.grid->row_count() - 1;
  ASSERT_EQ(c.grid->text(1, last), "正确率");
  auto whole = [&] {
    const tesmira::rect r = c.grid->cell_rect(1, last);
    return r.height() > 0 && r.bottom <= c.grid->viewport()->height();
  };
  EXPECT_TRUE(whole());
  // A narrower window brings the horizontal scroll bar over the bottom.
  w->resize(500, 800);
  QCoreApplication::processEvents();
  ASSERT_TRUE(c.grid->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(whole());
}

TEST_F(tdsh_fixture, special_tabs_follow_the_kind) {
  const struct {
    int specials;
    bool lmsh, fqtd;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {7, true, true}};
  for (const auto& k : cases) {
    ctx.kind.special_count = k.specials;
    w->kind_switched();
    EXPECT_EQ(w->pc_tdsh->isTabVisible(1), k.lmsh) << k.specials;
    EXPECT_EQ(w->pc_tdsh->isTabVisible(3), k.fqtd) << k.specials;
    EXPECT_TRUE(w->pc_tdsh->isTabVisible(0));
  }
}

TEST_F(tdsh_fixture, a_hidden_page_shows_the_banker_tab_of_a_new_kind_when_opened) {
  ctx.kind.special_count = 1;
  w->hide_window();
  w->show_window();
  EXPECT_FALSE(w->pc_tdsh->isTabVisible(3));
  w->hide_window();
  ctx.kind.special_count = 2;
  w->kind_switched();
  w->show_window();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->pc_tdsh->isTabVisible(3));
  EXPECT_TRUE(w->tab(scheme_tab::fqtd).sheet->isVisibleTo(w->pc_tdsh) || w->pc_tdsh->currentIndex() != 3);
}

TEST_F(tdsh_fixture, an_embedded_page_shows_the_banker_tab_of_a_new_kind_when_opened) {
  QWidget top;
  QWidget sheet(&top);
  top.resize(1200, 900);
  top.show();
  w->hide_window();
  w->embed_into(&sheet);
  ctx.kind.special_count = 1;
  w->show_window();
  QCoreApplication::processEvents();
  EXPECT_FALSE(w->pc_tdsh->isTabVisible(3));
  w->close_window();
  sheet.hide();
  ctx.kind.special_count = 2;
  w->kind_switched();
  sheet.show();
  w->show_window();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->pc_tdsh->isTabVisible(3));
  EXPECT_GT(w->pc_tdsh->tabBar()->tabRect(3).width(), 0);
  w->hide_window();
  w->un_embed();
}

}  // namespace
}  // namespace tesmira
