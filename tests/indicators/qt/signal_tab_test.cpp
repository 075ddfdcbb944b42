// The tab 信号图 in the analysis window: its controls, the chart on the view
// with its scroll bar and timer, the signal grid, the y limit and the export
// through 过滤设置 (with a stand-in for the combination page).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "indicators/qt/analysis_window_fixture.h"
#include "indicators/qt/tab_ftc.h"
#include "indicators/qt/tf_filter_zbpxz.h"
#include "platform/conversion.h"

namespace tesmira {
namespace {

struct exported {
  int target = -1;
  std::string formula;
  bool tolerance = false;
  std::vector<std::int32_t> values;
};

struct signal_tab_fixture : test::analysis_window_fixture {
  std::unique_ptr<Tf_filter_zbpxz> dialog;
  signal_tab* tab = nullptr;
  std::vector<exported> appended;
  bool accept = true;

  // The series: the sum of the first two red numbers, as z_num1+z_num2 gives it.
  signal_tab_fixture()
      : analysis_window_fixture({.series = [](t_s_dm& ds) { return ds.field(1) + ds.field(2); },
                                 .sheet_size = {1300, 900},
                                 .handover = {.caption = "红一加红二", .range_low = 3, .range_high = 65,
                                              .formula = "z_num1+z_num2"}}) {}
  void before_history() override {
    ctx.kind_table[0].main_group_name = "红号";
    ctx.kind_table[0].special_group_name = "蓝号";
  }
  void before_show() override {
    dialog = std::make_unique<Tf_filter_zbpxz>(ctx, boxes);
    tab = a->findChild<signal_tab*>("signal_tab");
    ASSERT_NE(tab, nullptr);
    tab->f_filter_zbpxz = dialog.get();
    tab->append_custom = [this](int target, const std::string& f, bool tol, const tseqlist& v) {
      appended.push_back({target, f, tol, std::vector<std::int32_t>(v.begin(), v.end())});
      return accept;
    };
  }

  // What a user's choice in a list does: the text, then the change handler.
  static void choose(combo_box* c, const char* text) {
    c->set_text_u8(text);
    c->on_change();
  }
  chart_scene scene() { return a->views[tab_ftc]->scene_for({1000, 500}, 36); }
  std::string title() { return scene().panels[0].title; }

  // Runs the export with the dialog answered by `answer` (which presses one
  // of its buttons) while it is shown.
  void export_with(const std::function<void(Tf_filter_zbpxz&)>& answer) {
    QTimer::singleShot(0, dialog.get(), [this, answer] {
      EXPECT_TRUE(dialog->is_modal_running());
      answer(*dialog);
    });
    tab->b_ftc_filter->run_click();
  }
};

TEST_F(signal_tab_fixture, the_tab_opens_on_the_regular_chart_and_the_rise_fall_grid) {
  EXPECT_EQ(a->active_tab(), tab_ftc);
  EXPECT_TRUE(tab->rb_ftc_cgd->checked());
  EXPECT_TRUE(tab->rb_ftc_sjd->checked());
  EXPECT_FALSE(tab->cb_ftc_ysd->isEnabled());
  EXPECT_FALSE(tab->cb_ftc_dxd->isEnabled());
  EXPECT_FALSE(tab->cb_ftc_y_max->isEnabled());
  EXPECT_EQ(tab->cb_ftc_y_max->text_u8(), "100");
  EXPECT_EQ(tab->cb_ftc_showstyle->text_u8(), "符号表示");
  // The threshold is the middle of 3 .. 65, rounded up.
  EXPECT_EQ(tab->cb_ftc_dxd->text_u8(), "34");
  EXPECT_NE(control<QWidget>("Memo2"), nullptr);

  // The chart from the cursor over 45 draws, its title the caption and the kind.
  EXPECT_EQ(title(), "红一加红二常规图");
  EXPECT_EQ(scene().panels[0].x.min, 164);
  EXPECT_EQ(tab->signal_y_min, 3);
  EXPECT_EQ(tab->signal_y_max, 65);
  auto* sb = control<scroll_bar>("sb_ftc_kxd");
  EXPECT_EQ(sb->maximum(), 200);
  EXPECT_EQ(sb->position(), 164);
  image_control* image = control<image_control>("i_ftc_kxd");
  // Near the bottom of the image as it stands (the bitmap keeps the size of
  // the largest image it had).
  EXPECT_NE(image->picture().pixel(image->width() / 2, image->height() - 40), QColor(Qt::white).rgb());

  // The grid: the marks of the whole series, its newest column selected.
  string_grid* g = tab->sg_ftc_signal;
  EXPECT_EQ(g->row_count(), 6);
  EXPECT_EQ(g->col_count(), static_cast<int>(tab->grid().columns.size()));
  EXPECT_EQ(g->col(), g->col_count() - 1);
  EXPECT_EQ(g->row(), 1);
  EXPECT_EQ(g->text(1, 1), "O");
  EXPECT_EQ(g->text(1, 0), std::to_string(ctx.draw_store.record(1)[0]));
  EXPECT_EQ(ctx.draw_store.recno(), 164);
}

TEST_F(signal_tab_fixture, scrolling_and_the_timer_move_the_chart) {
  auto* sb = control<scroll_bar>("sb_ftc_kxd");
  sb->set_position(20);
  EXPECT_EQ(ctx.draw_store.recno(), 20);
  EXPECT_EQ(scene().panels[0].x.min, 20);
  tab->scroll_step(+1);
  EXPECT_EQ(ctx.draw_store.recno(), 21);
  tab->scroll_step(-1);
  tab->scroll_step(-1);
  EXPECT_EQ(ctx.draw_store.recno(), 19);
  // The window's chart timer steps this tab.
  a->mi_zsd_startClick();
  a->scroll_timer_tick(t_ftc_scroll);
  EXPECT_EQ(ctx.draw_store.recno(), 20);
  a->mi_zsd_stopClick();
}

TEST_F(signal_tab_fixture, each_kline_kind_sets_its_threshold_title_and_range) {
  tab->rb_ftc_wsd->set_checked(true);
  EXPECT_EQ(tab->cb_ftc_dxd->text_u8(), "5");
  EXPECT_EQ(title(), "红一加红二尾数图");
  EXPECT_EQ(tab->signal_y_min, 0);
  EXPECT_EQ(tab->signal_y_max, 9);
  EXPECT_EQ(ctx.draw_store.work_at(7, chart_column), ctx.draw_store.work_at(7, test_column) % 10);

  tab->rb_ftc_ysd->set_checked(true);
  EXPECT_TRUE(tab->cb_ftc_ysd->isEnabled());
  choose(tab->cb_ftc_ysd, "7");
  EXPECT_EQ(tab->cb_ftc_dxd->text_u8(), "3");
  EXPECT_EQ(title(), "红一加红二除7余数图");
  EXPECT_EQ(tab->signal_y_max, 6);

  tab->rb_ftc_yld->set_checked(true);
  EXPECT_FALSE(tab->cb_ftc_ysd->isEnabled());
  EXPECT_EQ(tab->cb_ftc_dxd->text_u8(), "20");
  EXPECT_EQ(title(), "红一加红二遗漏图");

  tab->rb_ftc_zfd->set_checked(true);
  EXPECT_EQ(tab->cb_ftc_dxd->text_u8(), "31");  // 62 / 2
  EXPECT_EQ(title(), "红一加红二振幅图");

  // The grid follows its own choices and the text style.
  tab->rb_ftc_dxd->set_checked(true);
  EXPECT_TRUE(tab->cb_ftc_dxd->isEnabled());
  tab->cb_ftc_showstyle->set_item_index(1);
  tab->cb_ftc_showstyle->on_change();
  for (int c = 1; c < tab->sg_ftc_signal->col_count(); ++c) {
    const std::string t = tab->sg_ftc_signal->text(c, 1);
    EXPECT_TRUE(t.empty() || t == "大" || t == "小") << t;
  }
  tab->rb_ftc_jod->set_checked(true);
  EXPECT_FALSE(tab->cb_ftc_dxd->isEnabled());
}

TEST_F(signal_tab_fixture, the_y_limit_sets_the_high_bound_refuses_one_below_the_low_and_unchecking_restores) {
  tab->cb_ftc_limit_y->set_checked(true);
  EXPECT_TRUE(tab->cb_ftc_y_max->isEnabled());
  EXPECT_EQ(a->range_high, 100);
  choose(tab->cb_ftc_y_max, "50");
  EXPECT_EQ(a->range_high, 50);
  EXPECT_EQ(tab->signal_y_max, 50);
  // A limit under the low bound would leave no range at all.
  a->range_low = 30;
  boxes.expect_message("y轴最大值20小于取值范围的最小值30，不能限制。");
  choose(tab->cb_ftc_y_max, "20");
  EXPECT_EQ(a->range_high, 50);
  EXPECT_LE(a->range_low, a->range_high);
  // Unchecked: the series' own smallest and largest value again.
  tab->cb_ftc_limit_y->set_checked(false);
  std::int32_t lo = 9999999, hi = -999;
  for (int r = 1; r <= ctx.draw_store.count(); ++r) {
    lo = std::min(lo, ctx.draw_store.work_at(r, test_column));
    hi = std::max(hi, ctx.draw_store.work_at(r, test_column));
  }
  EXPECT_EQ(a->range_low, lo);
  EXPECT_EQ(a->range_high, hi);
  EXPECT_FALSE(tab->cb_ftc_y_max->isEnabled());
}

TEST_F(signal_tab_fixture, the_omission_export_with_rise_keeps_the_values_above_the_last_one) {
  tab->rb_ftc_yld->set_checked(true);
  t_s_dm& ds = ctx.draw_store;
  const std::int32_t e = ds.work_at(ds.count(), chart_column);
  boxes.expect_message(signal_export_success(0, "红号"));
  export_with([&](Tf_filter_zbpxz& d) {
    // The chart's range is proposed; the pairs start unticked and disabled.
    EXPECT_EQ(to_int(d.me_qzfwfrom->text_u8()), tab->signal_y_min);
    EXPECT_EQ(to_int(d.me_qzfwto->text_u8()), tab->signal_y_max);
    EXPECT_FALSE(d.rb_up->isEnabled());
    EXPECT_EQ(d.b_zqgl->text().toStdString(), "导出到红号过滤");
    EXPECT_EQ(d.b_fqgl->text().toStdString(), "导出到蓝号过滤");
    EXPECT_TRUE(d.b_fqgl->isEnabled());
    d.cb_updown->set_checked(true);
    EXPECT_TRUE(d.rb_up->isEnabled());
    d.me_qzfwfrom->set_text_u8("0");
    d.me_qzfwto->set_text_u8(std::to_string(e + 5));
    d.cb_rc->set_checked(true);
    d.b_zqgl->click();
  });
  testing::process_events();
  ASSERT_EQ(appended.size(), 1u);
  EXPECT_EQ(appended[0].target, 0);
  EXPECT_EQ(appended[0].formula, "getylz(z_num1+z_num2)");
  EXPECT_TRUE(appended[0].tolerance);
  std::vector<std::int32_t> want;
  for (std::int32_t v = e + 1; v <= e + 5; ++v) want.push_back(v);
  EXPECT_EQ(appended[0].values, want);
  EXPECT_EQ(ds.recno(), 164);
}

TEST_F(signal_tab_fixture, the_export_to_the_blue_zone_takes_the_kinds_special_count) {
  tab->rb_ftc_ysd->set_checked(true);
  choose(tab->cb_ftc_ysd, "7");
  boxes.expect_message(signal_export_success(1, "红号"));
  export_with([](Tf_filter_zbpxz& d) { d.b_fqgl->click(); });
  testing::process_events();
  ASSERT_EQ(appended.size(), 1u);
  EXPECT_EQ(appended[0].target, 1);
  EXPECT_EQ(appended[0].formula, "z_num1+z_num2%7");
  EXPECT_EQ(appended[0].values, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(appended[0].tolerance);
}

TEST_F(signal_tab_fixture, exports_that_are_refused_append_nothing) {
  // Every value filtered out: an empty list would refuse every ticket.
  tab->rb_ftc_wsd->set_checked(true);
  boxes.expect_message(signal_no_values);
  export_with([](Tf_filter_zbpxz& d) {
    d.me_qzfwfrom->set_text_u8("4");
    d.me_qzfwto->set_text_u8("4");
    d.cb_jo->set_checked(true);
    d.rb_js->set_checked(true);
    d.b_zqgl->click();
  });
  // A reversed and an empty range.
  boxes.expect_message("取值最小值不能大于最大值");
  export_with([](Tf_filter_zbpxz& d) {
    d.me_qzfwfrom->set_text_u8("9");
    d.me_qzfwto->set_text_u8("2");
    d.b_zqgl->click();
  });
  boxes.expect_message("取值范围不能为空");
  export_with([](Tf_filter_zbpxz& d) {
    d.me_qzfwto->clear_text();
    d.b_zqgl->click();
  });
  // 取消.
  export_with([](Tf_filter_zbpxz& d) { d.b_cancel->click(); });
  // The page's own refusal: no success message.
  accept = false;
  export_with([](Tf_filter_zbpxz& d) { d.b_zqgl->click(); });
  EXPECT_EQ(appended.size(), 1u);
  accept = true;
  appended.clear();
  // No code and no formula behind the series; a formula the evaluator
  // rejects (it fails with an empty error text only through its flag).
  shell.analysed_formula.clear();
  boxes.expect_message("该指标不能转至过滤");
  tab->b_ftc_filter->run_click();
  shell.analysed_formula = "z_num1+(";
  boxes.expect_message("该指标不能转至过滤");
  tab->b_ftc_filter->run_click();
  EXPECT_TRUE(appended.empty());
}

TEST_F(signal_tab_fixture, a_kind_without_special_numbers_offers_no_special_export) {
  ctx.kind.special_count = 0;
  export_with([](Tf_filter_zbpxz& d) {
    EXPECT_FALSE(d.b_fqgl->isEnabled());
    d.b_cancel->click();
  });
  EXPECT_TRUE(appended.empty());
}

// 导出指标值 of the tab 均值走势图 (the window's one value export).
TEST_F(signal_tab_fixture, the_value_export_button_writes_every_draw_and_reports_a_failed_file) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString() + "/values";
  auto* b = control<button>("b_dczbz");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text().toStdString(), "导出指标值");
  // Cancelled: no file.
  boxes.expect_save_file(std::nullopt, "导出指标值");
  b->run_click();
  boxes.expect_save_file(base, "导出指标值");
  b->run_click();
  std::ifstream in(base + ".txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const t_s_dm& ds = ctx.draw_store;
  std::string want;
  for (int r = 1; r <= ds.count(); ++r)
    want += std::to_string(ds.record(r)[0]) + "    " + std::to_string(ds.work_at(r, test_column)) + "\r\n";
  EXPECT_EQ(text.str(), want);
  EXPECT_EQ(ds.recno(), 164);
  // A folder that does not exist: the I/O error box.
  boxes.expect_save_file(dir.path().toStdString() + "/missing/v.txt", "导出指标值");
  boxes.expect_error();
  b->run_click();
}

}  // namespace
}  // namespace tesmira
