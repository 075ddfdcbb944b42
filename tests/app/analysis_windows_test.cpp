// The indicator analysis window and the management page inside the program:
// 开始剖析, 蓝号分析 of the main menu, the 过滤助手 of the value dialogs and the
// scratch hand-over, with every other window in place.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "app/app_windows.h"
#include "conditions/qt/condition_panel.h"
#include "conditions/qt/tf_getchoiceextend.h"
#include "conditions/qt/tf_zh.h"
#include "platform/qt/controls.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "shell/qt/http_fixture.h"
#include "program_fixture.h"
#include "shell/qt/main_window.h"

namespace tesmira {
namespace {

struct analysis_fixture : test::program_fixture {
  void SetUp() override {
    build_windows();
    load_ssq_history();
  }
  void TearDown() override { close_windows(); }
  Tf_main& main() { return *w->f_main; }
  Tf_zbpx& page() { return w->window<Tf_zbpx>("f_zbpx"); }
  Tf_zbpxz& analysis() { return w->window<Tf_zbpxz>("f_zbpxz"); }
  QString sheet_caption() { return main().pagecontrol1->tabText(main().pagecontrol1->indexOf(main().ts_zbpxz)); }

  // Closes the analysis window as soon as its modal showing runs, noting
  // what it showed.
  std::string modal_caption;
  void close_when_modal() {
    QTimer::singleShot(0, [this] {
      modal_caption = analysis().caption();
      EXPECT_TRUE(analysis().is_modal_running());
      analysis().close_window();
    });
  }
};

TEST_F(analysis_fixture, start_analysis_of_the_main_sum_embeds_the_window_with_its_status_texts) {
  main().n_zbpxClick();
  QListWidget* sums = page().findChild<QListWidget*>("lb_hzxl");
  ASSERT_NE(sums, nullptr);
  sums->setCurrentRow(0);
  page().lb_cgxlDblClick(sums);
  EXPECT_EQ(page().e_yyzb->text_u8(), "z_hz");
  EXPECT_EQ(page().e_zbmm->text_u8(), "主区和值");
  page().b_ok->run_click();

  Tf_zbpxz& a = analysis();
  EXPECT_TRUE(a.is_embedded());
  EXPECT_TRUE(a.is_shown());
  EXPECT_EQ(a.parentWidget(), main().ts_zbpxz);
  EXPECT_EQ(a.caption(), "主区和值");
  EXPECT_EQ(main().status_text(), "主区和值的分析");
  EXPECT_EQ(a.status_text(), "主区和值的信号图");
  EXPECT_EQ(sheet_caption(), QString::fromUtf8("指标剖析"));
  EXPECT_TRUE(main().sheet_visible(main().ts_zbpxz));
  EXPECT_EQ(main().pagecontrol1->currentWidget(), main().ts_zbpxz);
  EXPECT_EQ(shell.analysed_indicator_code, "z_hz");
  EXPECT_EQ(a.active_tab(), tab_ftc);
  EXPECT_EQ(ctx.draw_store.recno(), ctx.draw_store.count() - 36);
  // Every draw's test column is its sum.
  t_s_dm& ds = ctx.draw_store;
  for (int i = 1; i <= ds.count(); i += 97) {
    std::int32_t sum = 0;
    for (int k = 1; k <= 6; ++k) sum += ds.record(i)[k];
    EXPECT_EQ(ds.work_at(i, test_column), sum);
  }
  EXPECT_LE(a.range_low, a.range_high);

  // A second opener while embedded: the same tab, not counted twice.
  const std::uint8_t tabs = main().open_tab_count();
  page().b_ok->run_click();
  EXPECT_EQ(main().open_tab_count(), tabs);

  a.pc_zbpxz->setCurrentIndex(tab_tjt);
  EXPECT_EQ(a.status_text(), "主区和值的出现次数统计图");

  // Closing returns the window to its hidden, unparented state and hides the tab.
  a.close_window();
  EXPECT_FALSE(a.is_embedded());
  EXPECT_FALSE(a.is_shown());
  EXPECT_FALSE(main().sheet_visible(main().ts_zbpxz));
  EXPECT_EQ(main().open_tab_count(), tabs - 1);
}

TEST_F(analysis_fixture, closing_every_page_stops_the_mean_charts_scrolling_and_the_cursor_stays) {
  main().n_zbpxClick();
  QListWidget* sums = page().findChild<QListWidget*>("lb_hzxl");
  ASSERT_NE(sums, nullptr);
  sums->setCurrentRow(0);
  page().lb_cgxlDblClick(sums);
  page().b_ok->run_click();
  Tf_zbpxz& a = analysis();
  a.pc_zbpxz->setCurrentIndex(tab_jzzs);
  a.mi_zsd_veryquickClick();
  a.mi_zsd_startClick();
  ASSERT_TRUE(a.timers[t_jzzs_scroll]->enabled());
  // What the draw-data window, the data transform and a kind switch do first.
  main().close_all_pages();
  ctx.draw_store.go_to(10);
  QEventLoop loop;
  QTimer::singleShot(1000, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_EQ(ctx.draw_store.recno(), 10);
  EXPECT_FALSE(a.timers[t_jzzs_scroll]->enabled());
  EXPECT_TRUE(a.mi_zsd_stop->isChecked());
}

// On a main window on screen, where leaving a tab hides its sheet.
struct analysis_on_screen : analysis_fixture {
  void SetUp() override {
    analysis_fixture::SetUp();
    shell.screen_width = 1280;
    main().show_window();
    testing::process_events();
  }
  t_s_dm& ds() { return ctx.draw_store; }
  // 开始剖析 of the main sum, the cursor on `entry` before.
  void open_main_sum(int entry) {
    main().n_zbpxClick();
    ds().go_to(entry);
    page().e_yyzb->set_text_u8("z_hz");
    page().e_zbmm->set_text_u8("主区和值");
    page().rb_yyzb->set_checked(true);
    page().b_ok->run_click();
    testing::process_events();
    ASSERT_TRUE(analysis().isVisible());
  }
  // The signal chart's scroll bar, as the user drags it or its timer steps it.
  void scroll_chart_to(int record) {
    auto* bar = analysis().findChild<scroll_bar*>("sb_ftc_kxd");
    ASSERT_NE(bar, nullptr);
    bar->set_position(record);
    ASSERT_EQ(ds().recno(), record);
  }
};

TEST_F(analysis_on_screen, every_way_of_closing_the_window_puts_the_cursor_back_where_the_opener_had_it) {
  struct way {
    const char* name;
    std::function<void()> close;
  };
  const way ways[] = {
      {"关闭当前页", [this] { main().mi_closeClick(); }},
      {"the close box", [this] { analysis().close(); }},
      {"another page's tab", [this] { main().pagecontrol1->setCurrentWidget(main().ts_zbpx); }},
      {"every page closed (kind switch, 数据更新)", [this] { main().close_all_pages(); }},
  };
  for (const way& w : ways) {
    SCOPED_TRACE(w.name);
    open_main_sum(100);
    EXPECT_EQ(ds().recno(), ds().count() - 36);
    scroll_chart_to(50);
    w.close();
    testing::process_events();
    EXPECT_EQ(ds().recno(), 100);
    analysis().close_window();
    main().n_zbpxClick();
  }
}

TEST_F(analysis_on_screen, back_in_front_the_window_takes_up_its_own_place_and_gives_it_up_again) {
  open_main_sum(100);
  scroll_chart_to(50);
  main().pagecontrol1->setCurrentWidget(main().ts_zbpx);
  ASSERT_EQ(ds().recno(), 100);
  // The page in front moves the cursor meanwhile: that is the place to go back to.
  ds().go_to(120);
  main().pagecontrol1->setCurrentWidget(main().ts_zbpxz);
  testing::process_events();
  EXPECT_EQ(ds().recno(), 50);
  scroll_chart_to(60);
  main().mi_closeClick();
  EXPECT_EQ(ds().recno(), 120);
  EXPECT_EQ(main().status_text(), "指标管理");
}

TEST_F(analysis_on_screen, the_modal_window_of_the_filter_helper_puts_the_cursor_back_after_its_scrolling) {
  shell.analysed_indicator_code = "z_jsgs";
  shell.analysed_formula.clear();
  auto& dlg = w->window<Tf_getchoiceextend>("f_getchoiceextend");
  ds().go_to(200);
  bool scrolled = false;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(analysis().is_modal_running());
    analysis().mi_zsd_veryquickClick();
    analysis().mi_zsd_startClick();
    for (int i = 0; i < 40; ++i) analysis().scroll_timer_tick(t_ftc_scroll);
    scrolled = ds().recno() != ds().count() - 36;
    // Escape, as the user presses it in the window.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&analysis(), &press);
  });
  dlg.b_filterzsClick();
  EXPECT_TRUE(scrolled);
  EXPECT_FALSE(analysis().is_shown());
  EXPECT_EQ(ds().recno(), 200);
}

// A value dialog of the combination page (红号一 "…", 取值 of 自定义指标
// over a typed formula, in the main zone and the blue one), 过滤助手 in it, the signal chart scrolled by its timer,
// the window closed, the dialog cancelled: the cursor is where the page had
// it, not on the last draw the dialog's current value was read at nor where
// the scrolling stopped.
TEST_F(analysis_on_screen, the_filter_helper_of_a_combination_condition_gives_the_page_its_place_back_however_it_closes) {
  main().n_zhClick();
  testing::process_events();
  Tf_zh& page = w->window<Tf_zh>("f_zh");
  condition_panel* panel = page.panel();
  // Every tab on the way to the control in front, as the user clicks them.
  const auto sheet_of = [](QWidget* control) {
    for (QWidget* a = control->parentWidget(); a; a = a->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(a))
        for (int i = 0; i < tabs->count(); ++i)
          if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
    testing::process_events();
  };
  auto* red1 = panel->findChild<check_box*>("cb_red1");
  sheet_of(red1);
  QTest::mouseClick(red1, Qt::LeftButton);
  sheet_of(panel->cb_selfzb);
  QTest::mouseClick(panel->cb_selfzb, Qt::LeftButton);
  QTest::keyClicks(panel->e_selfzb, "z_hz");
  auto* blue_custom = page.findChild<check_box*>("cb_lhgl_selfzb");
  sheet_of(blue_custom);
  QTest::mouseClick(blue_custom, Qt::LeftButton);
  QTest::keyClicks(page.findChild<edit*>("e_lhgl_selfzb_gs"), "f_num1");
  struct opener {
    const char* name;
    button* pick;
  };
  const opener openers[] = {{"红号一", panel->findChild<button*>("b_red1")},
                            {"自定义指标", panel->b_selfzb},
                            {"特别号过滤的自定义指标", page.findChild<button*>("b_lhgl_selfzb_qz")}};
  struct way {
    const char* name;
    std::function<void(Tf_zbpxz&)> close;
  };
  const way ways[] = {
      {"Escape", [](Tf_zbpxz& a) {
         QWidget* focus = QApplication::focusWidget();
         QTest::keyClick(focus && a.isAncestorOf(focus) ? focus : &a, Qt::Key_Escape);
       }},
      {"the close box", [](Tf_zbpxz& a) { a.close(); }},
      {"the close step the pickers run", [](Tf_zbpxz& a) { a.close_window(); }},
  };
  auto& values = w->window<Tf_getchoiceextend_plus>("f_getchoiceextend_plus");
  auto& small_values = w->window<Tf_getchoiceextend>("f_getchoiceextend");
  for (const opener& o : openers) {
    sheet_of(o.pick);
    ASSERT_TRUE(o.pick->isEnabled()) << o.name;
    for (const way& how : ways) {
      SCOPED_TRACE(std::string(o.name) + ", " + how.name);
      ds().go_to(200);
      int scrolled_to = 0;
      int after_close = 0;
      QTimer::singleShot(0, [&] {
        value_choice_dialog* dialog = small_values.is_shown() ? static_cast<value_choice_dialog*>(&small_values)
                                                              : static_cast<value_choice_dialog*>(&values);
        if (!dialog->is_shown()) return;
        QTimer::singleShot(0, [&] {
          Tf_zbpxz& a = analysis();
          if (!a.is_modal_running()) return;
          a.mi_zsd_veryquickClick();
          a.mi_zsd_startClick();
          testing::run_events_until([&] { return ds().recno() > ds().count() - 36; }, 20000);
          scrolled_to = ds().recno();
          how.close(a);
          testing::process_events();
        });
        QTest::mouseClick(dialog->b_filterzs, Qt::LeftButton);
        after_close = ds().recno();
        QTest::mouseClick(dialog->b_cancel, Qt::LeftButton);
      });
      QTest::mouseClick(o.pick, Qt::LeftButton);
      testing::process_events();
      EXPECT_GT(scrolled_to, ds().count() - 36);
      EXPECT_FALSE(analysis().is_shown());
      EXPECT_FALSE(small_values.is_shown());
      EXPECT_FALSE(values.is_shown());
      // Back in the value dialog the cursor stood where the dialog had it.
      EXPECT_EQ(after_close, ds().count());
      EXPECT_EQ(ds().recno(), 200);
    }
  }
}

TEST_F(analysis_on_screen, the_filter_helper_over_the_combination_page_stands_where_the_comprehensive_sheet_does) {
  main().n_zhClick();
  testing::process_events();
  ASSERT_FALSE(main().ts_fxd->isVisible());
  shell.analysed_indicator_code = "z_jsgs";
  shell.analysed_formula.clear();
  // Below the main menu and the tab bar, at the sheets' corner.
  const QPoint expected = main().ts_zh->mapToGlobal(QPoint(0, 0));
  QPoint shown;
  QTimer::singleShot(0, [&] {
    shown = analysis().frameGeometry().topLeft();
    analysis().close_window();
  });
  w->window<Tf_getchoiceextend>("f_getchoiceextend").b_filterzsClick();
  EXPECT_EQ(shown, expected);
}

TEST_F(analysis_fixture, blue_number_analysis_of_the_main_menu_goes_through_the_management_page) {
  main().n_bluefxdClick();
  Tf_zbpxz& a = analysis();
  EXPECT_TRUE(a.is_embedded());
  EXPECT_EQ(a.caption(), "蓝号");
  EXPECT_EQ(sheet_caption(), QString::fromUtf8("蓝号分析"));
  EXPECT_EQ(a.range_low, 1);
  EXPECT_EQ(a.range_high, ctx.kind.special_max);
  EXPECT_EQ(main().status_text(), "蓝号的分析");
  EXPECT_EQ(shell.analysed_indicator_code, "f_num1");
}

TEST_F(analysis_fixture, blue_number_analysis_is_refused_on_a_kind_without_special_numbers) {
  test::use_kind(ctx, 5, 1, 35, 0, 0, 0);
  test::fill_history(ctx, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
  boxes.expect_message("当前彩票种类没有蓝号（特别号码），无法进行蓝号分析");
  main().n_bluefxdClick();
  EXPECT_FALSE(analysis().is_shown());
  EXPECT_FALSE(main().sheet_visible(main().ts_zbpxz));
  EXPECT_NE(page().e_yyzb->text_u8(), "f_num1");
}

TEST_F(analysis_fixture, a_formula_error_opens_nothing) {
  page().rb_selfzb->set_checked(true);
  EXPECT_EQ(page().e_zbmm->text_u8(), "自定义指标");
  page().e_selfzb->set_text_u8("z_hz/0");
  boxes.expect_message("公式有误:除数不能为0");
  page().b_ok->run_click();
  EXPECT_FALSE(analysis().is_shown());
}

TEST_F(analysis_fixture, the_filter_helper_of_the_value_dialog_opens_the_window_modally_and_closes_cleanly) {
  // The window may be embedded when a value dialog's 过滤助手 is pressed.
  main().n_bluefxdClick();
  ASSERT_TRUE(analysis().is_embedded());
  // The close step run on its own leaves no stray top-level window.
  analysis().FormClose();
  EXPECT_FALSE(analysis().is_shown());
  EXPECT_FALSE(main().sheet_visible(main().ts_zbpxz));
  main().n_bluefxdClick();
  shell.analysed_indicator_code = "z_jsgs";
  shell.analysed_formula.clear();
  auto& dlg = w->window<Tf_getchoiceextend>("f_getchoiceextend");
  ASSERT_TRUE(dlg.open_analysis.can_show(analysis_show::modal));
  close_when_modal();
  dlg.b_filterzsClick();
  EXPECT_EQ(modal_caption, "主区奇数个数（过滤助手）");
  // The picker's key stays what the dialog analyses.
  EXPECT_EQ(shell.analysed_indicator_code, "z_jsgs");
  EXPECT_FALSE(analysis().is_shown());
  EXPECT_FALSE(analysis().is_embedded());
  EXPECT_FALSE(main().sheet_visible(main().ts_zbpxz));
}

TEST_F(analysis_fixture, the_scratch_hand_over_leaves_history_forecast_row_and_transform_as_they_were) {
  t_s_dm& ds = ctx.draw_store;
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  ds.record(10)[1] = 33;  // a transform's relabelling in memory
  ctx.transform_mode = 2;
  ds.go_to(50);
  const int count = ds.count();
  std::vector<std::int32_t> fields10;
  for (int i = 1; i <= count; ++i) fields10.push_back(ds.work_at(i, test_column));

  std::vector<scratch_row> rows = {{2013001, 3, {}}, {2013002, 0, {}}, {2013005, 7, {}}};
  close_when_modal();
  analysis().show_scratch(rows, "主区号码5的遗漏", range_override{0, 7});
  EXPECT_EQ(modal_caption, "主区号码5的遗漏");

  EXPECT_EQ(ds.count(), count);
  EXPECT_EQ(ds.record(count)[0], forecast_issue);
  EXPECT_EQ(ds.record(10)[1], 33);
  EXPECT_EQ(ctx.transform_mode, 2);
  EXPECT_EQ(ds.recno(), 50);
  for (int i = 1; i <= count; ++i) ASSERT_EQ(ds.work_at(i, test_column), fields10[static_cast<std::size_t>(i - 1)]);
}

}  // namespace
}  // namespace tesmira
