// The analysis window's frame, its popup menus and timers, and the
// management page's saved custom indicators, each window on its own with a
// stand-in for the main window.

#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QListWidget>
#include <QTimer>

#include "indicators/custom_indicators.h"
#include "indicators/qt/analysis_window_fixture.h"
#include "indicators/qt/tf_addselfzb.h"
#include "indicators/qt/tf_zbpx.h"
#include "platform/gbk.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace tesmira {
namespace {

// The window is opened by the management page, which computes the series.
struct windows_fixture : test::analysis_window_fixture {
  // Both windows are members of the derived fixture, so they are destroyed before the base's
  // window, dialogs and context, to which they hold plain pointers or references.
  std::unique_ptr<Tf_zbpx> p;
  std::unique_ptr<Tf_addselfzb> add;
  std::string main_status, sheet_caption;
  bool sheet_shown = false;

  // An empty series makes SetUp skip set_series, so the test column stays as the history made it
  // until the page computes it. With embedded false, SetUp returns right after before_show and
  // does not replace the host calls set there.
  windows_fixture() : analysis_window_fixture({.draws = 120, .series = {}, .embedded = false, .own_app_dir = true}) {}
  // Runs once the analysis window exists but before anything is shown, the point at which its host
  // calls and the page's pointers to both windows have to be in place for b_okClick and
  // b_addClick.
  void before_show() override {
    a->host.set_main_status = [this](const std::string& t) { main_status = t; };
    // Returning the fixture's own sheet gives the window a parent to embed itself in; the caption
    // and flag record what the window asked of its host.
    a->host.show_sheet = [this](const std::string& c) {
      sheet_caption = c;
      sheet_shown = true;
      return &sheet;
    };
    a->host.hide_sheet = [this] { sheet_shown = false; };
    p = std::make_unique<Tf_zbpx>(ctx, shell, boxes);
    add = std::make_unique<Tf_addselfzb>(ctx, boxes);
    p->f_zbpxz = a.get();
    p->f_addselfzb = add.get();
  }

  // Fills the add dialog once it is modal and presses 确定 (or 取消).
  void answer_add_dialog(const std::string& formula, const std::string& name, bool ok = true) {
    // A zero timer fires only when an event loop runs, here the dialog's modal loop. The helper is
    // therefore called before b_addClick, which blocks until the dialog closes. The strings are
    // captured by value because the parameters are gone by then.
    QTimer::singleShot(0, [this, formula, name, ok] {
      ASSERT_TRUE(add->is_modal_running());
      add->Edit1->set_text_u8(formula);
      add->Edit2->set_text_u8(name);
      (ok ? add->b_ok : add->b_cancel)->click();
    });
  }
  // Gives the rows in list order, one string per line, so that the list can be compared directly
  // with the lines read from the file.
  std::vector<std::string> list_items() {
    std::vector<std::string> out;
    for (int i = 0; i < p->lb_save->count(); ++i) out.push_back(p->lb_save->item(i)->text().toStdString());
    return out;
  }
  // The relative path is appended without a separator, so app_dir has to end in one.
  std::string file() { return ctx.app_dir + "save/selfzb.txt"; }
};

TEST_F(windows_fixture, the_window_has_its_fifteen_tabs_and_every_show_resets_them) {
  ASSERT_EQ(a->pc_zbpxz->count(), 15);
  EXPECT_EQ(a->pc_zbpxz->tabText(0), QString::fromUtf8("信号图"));
  EXPECT_EQ(a->pc_zbpxz->tabText(14), QString::fromUtf8("变化量及尾数图"));
  EXPECT_NE(a->findChild<QWidget*>("ts_dgqzylzs"), nullptr);
  EXPECT_NE(a->findChild<image_control*>("i_change"), nullptr);

  int drawn_ftc = 0, drawn_jzzs = 0;
  // Counters take the place of two tabs' show hooks, so the test sees how often each runs without
  // depending on what they draw.
  a->tab_show[tab_ftc] = [&] { ++drawn_ftc; };
  a->tab_show[tab_jzzs] = [&] { ++drawn_jzzs; };
  ASSERT_TRUE(p->b_ok->isEnabled());
  p->b_okClick();  // 红号一 of the default code z_num1
  EXPECT_TRUE(a->is_embedded());
  EXPECT_EQ(a->parentWidget(), &sheet);
  EXPECT_EQ(sheet_caption, "指标剖析");
  EXPECT_EQ(main_status, "红号一的分析");
  EXPECT_EQ(a->status_text(), "红号一的信号图");
  EXPECT_EQ(drawn_ftc, 1);
  ASSERT_EQ(a->issues.size(), 120u);
  EXPECT_EQ(a->issues.front(), ctx.draw_store.record(1)[0]);
  // For long histories the start index leaves the last 100 draws: 120 - 100 = 20. With 60 draws
  // the difference would be negative, and the result is 0.
  EXPECT_EQ(start_issue_index(static_cast<int>(a->issues.size())), 20);
  EXPECT_EQ(start_issue_index(60), 0);
  // This tab's hook has also run once, although the window opened on the signal chart.
  EXPECT_EQ(drawn_jzzs, 1);

  // Values that differ from the reset ones are planted and another tab is chosen, so the checks
  // after the second b_okClick can't pass on state that was merely never touched.
  a->show_state.omission_table_pick = 7;
  a->show_state.characteristic_pick_marks[3] = 1;
  a->pc_zbpxz->setCurrentIndex(tab_yszsd);
  EXPECT_EQ(a->status_text(), "红号一的余数走势图");
  a->close_window();
  EXPECT_FALSE(sheet_shown);
  EXPECT_FALSE(a->is_embedded());
  p->b_okClick();
  EXPECT_EQ(a->active_tab(), tab_ftc);
  EXPECT_EQ(a->show_state.omission_table_pick, -1);
  EXPECT_EQ(a->show_state.characteristic_pick_marks[3], 0);
  EXPECT_EQ(a->show_state.count_chart_first, a->range_low);
  EXPECT_EQ(a->show_state.omission_chart_page, 30);
  a->close_window();
}

TEST_F(windows_fixture, moving_the_mouse_draws_one_crosshair_as_an_overlay) {
  image_control* i = a->images[tab_jzzs];
  ASSERT_NE(i, nullptr);
  // The bitmap is filled with one solid colour, so that a crosshair painted into the picture
  // itself would differ from the copy taken below.
  i->set_bitmap_size(200, 100);
  i->get_canvas().set_brush_color(colors::red);
  i->get_canvas().fill_rect(0, 0, 200, 100);
  const QImage before = i->picture();
  ASSERT_TRUE(i->on_mouse_move);
  // Two moves in a row: the second position has to replace the first, leaving one crosshair at 60,
  // 70.
  i->on_mouse_move(30, 40);
  i->on_mouse_move(60, 70);
  ASSERT_TRUE(i->crosshair());
  EXPECT_EQ(*i->crosshair(), QPoint(60, 70));
  EXPECT_EQ(i->picture(), before);  // the chart itself never changes
  // Redrawing the view drops the crosshair, which would otherwise stay over a chart it no longer
  // belongs to.
  a->views[tab_jzzs]->redraw();
  EXPECT_FALSE(i->crosshair());
}

TEST_F(windows_fixture, the_scroll_menus_pace_and_stop_their_timers) {
  a->pc_zbpxz->setCurrentIndex(tab_ylfbd);
  a->pm_item_veryquick->trigger();
  // The fastest pace differs by tab: 200 ms here, 300 ms for the timer set through the other menu
  // below.
  EXPECT_EQ(a->timers[t_ylfbd_scroll]->interval(), 200);
  a->pc_zbpxz->setCurrentIndex(tab_jzzs);
  a->mi_zsd_veryquick->trigger();
  EXPECT_EQ(a->timers[t_jzzs_scroll]->interval(), 300);

  int steps = 0;
  // The hook sums the signed steps, so the total shows the direction as well as the number of
  // ticks. No events are processed in this test, so the ticks made by hand are the only ones
  // counted.
  a->tab_scroll[tab_ylfbd] = [&](int s) { steps += s; };
  a->pc_zbpxz->setCurrentIndex(tab_ylfbd);
  a->pm_item_startmove->trigger();
  EXPECT_TRUE(a->timers[t_ylfbd_scroll]->enabled());
  EXPECT_TRUE(a->pm_item_startmove->isChecked());
  a->scroll_timer_tick(t_ylfbd_scroll);
  EXPECT_EQ(steps, 1);
  // Scrolling up turns the step to -1, so one tick each way brings the sum back from 1 to 0.
  a->n_scroll_up->trigger();
  a->scroll_timer_tick(t_ylfbd_scroll);
  EXPECT_EQ(steps, 0);
  // Leaving the tab: the next tick stops the timer and the menu reads stopped.
  a->pc_zbpxz->setCurrentIndex(tab_txd);
  a->scroll_timer_tick(t_ylfbd_scroll);
  // The sum is still 0 where another upward step would have made it -1: the tick checks the
  // current tab before it scrolls.
  EXPECT_EQ(steps, 0);
  EXPECT_FALSE(a->timers[t_ylfbd_scroll]->enabled());
  EXPECT_TRUE(a->N_stopmove->isChecked());
  // Scrolling is not carried over to the tab that was switched to; its own timer has not been
  // started.
  EXPECT_FALSE(a->timers[t_txd_scroll]->enabled());

  a->pm_item_square->trigger();
  EXPECT_EQ(a->display_mode, 3);
  EXPECT_TRUE(a->pm_item_square->isChecked());
  EXPECT_FALSE(a->pm_item_ballnum->isChecked());
}

TEST_F(windows_fixture, saved_custom_indicators_keep_file_and_list_equal) {
  // The answer has to be queued before each b_addClick, since that call returns only after the
  // dialog has closed.
  answer_add_dialog("z_hz%7", "和值除7");
  p->b_addClick();
  answer_add_dialog("getzf(z_ac)", "");
  p->b_addClick();
  EXPECT_EQ(add->windowTitle(), QString::fromUtf8("添加自定义指标"));
  // Eight spaces separate formula and name in a saved line. Without a name the line is the formula
  // alone, with no trailing spaces; the file holds the same lines in GBK, each ended by CR LF.
  EXPECT_EQ(list_items(), (std::vector<std::string>{"z_hz%7        和值除7", "getzf(z_ac)"}));
  EXPECT_EQ(read_whole_file(file()), utf8_to_gbk("z_hz%7        和值除7\r\ngetzf(z_ac)\r\n"));

  // 修改 keeps the line's place.
  p->lb_save->setCurrentRow(0);
  // The first two checks run inside the modal loop, before anything is typed, and so prove that
  // the dialog opens with the line already split into formula and name.
  QTimer::singleShot(0, [this] {
    EXPECT_EQ(add->Edit1->text_u8(), "z_hz%7");
    EXPECT_EQ(add->Edit2->text_u8(), "和值除7");
    add->Edit2->set_text_u8("和值除七");
    add->b_ok->click();
  });
  p->b_modClick();
  EXPECT_EQ(add->windowTitle(), QString::fromUtf8("修改自定义指标"));
  EXPECT_EQ(list_items()[0], "z_hz%7        和值除七");
  EXPECT_EQ(read_gbk_lines(file()), list_items());

  p->lb_save->setCurrentRow(1);
  p->b_deleteClick();
  EXPECT_EQ(list_items(), (std::vector<std::string>{"z_hz%7        和值除七"}));
  EXPECT_EQ(read_gbk_lines(file()), list_items());

  // A line without a name puts the whole line into the code edit.
  answer_add_dialog("z_num1+z_num2", "");
  p->b_addClick();
  // The deletion left one entry, so the indicator just added stands at row 1.
  p->lb_save->setCurrentRow(1);
  p->lb_cgxlDblClick(p->lb_save);
  EXPECT_EQ(p->e_yyzb->text_u8(), "z_num1+z_num2");
  EXPECT_EQ(p->e_zbmm->text_u8(), "");

  // A fresh page reads the file back.
  Tf_zbpx again(ctx, shell, boxes);
  EXPECT_EQ(again.lb_save->count(), 2);
}

// A file that cannot be read (a folder in its place) is named at creation;
// an indicator added over it is refused and not shown as if saved.
TEST_F(windows_fixture, an_indicator_added_over_an_unreadable_file_is_refused_and_not_listed) {
  // A folder under the file's own name makes reading fail, and its subfolder serves as content
  // that must still be there after the refused save.
  std::filesystem::create_directories(file() + "/mine");
  // The page reads the file in its constructor, so the box has to be expected before the page is
  // made.
  boxes.expect_error(custom_indicators_unread_message(ctx.app_dir, "读取文件“" + file() + "”失败：这是一个文件夹"));
  Tf_zbpx page(ctx, shell, boxes);
  page.f_addselfzb = add.get();
  const std::string& box = boxes.shown().back().text;
  // The first and last places where the path is found coincide, so the message doesn't name it
  // twice.
  EXPECT_EQ(box.find(file()), box.rfind(file())) << box;
  answer_add_dialog("z_hz%7", "和值除7");
  boxes.expect_error("自定义指标文件 " + file() +
                     " 不能读取，为免覆盖其中已保存的自定义指标，本次修改没有保存。处理好这个文件后重新启动程序，它就会重新读入。");
  page.b_add->click();
  EXPECT_EQ(page.lb_save->count(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(file() + "/mine"));
  // Once nothing stands there, nothing is lost by writing it.
  std::filesystem::remove_all(file());
  // The same page object is used again: the refusal is not permanent, and the next save succeeds
  // once the path is free.
  answer_add_dialog("z_hz%7", "和值除7");
  page.b_add->click();
  EXPECT_EQ(page.lb_save->count(), 1);
  EXPECT_EQ(read_gbk_lines(file()), std::vector<std::string>{"z_hz%7        和值除7"});
}

TEST_F(windows_fixture, the_add_dialog_refuses_a_formula_of_bad_form_and_stays_open) {
  QTimer::singleShot(0, [this] {
    add->Edit1->set_text_u8("z_hz + 1");
    add->b_ok->click();
    // The inner timer is queued after the click and runs in the same modal loop, which shows that
    // the refusal left the dialog open. Its cancel is what lets b_addClick return.
    QTimer::singleShot(0, [this] {
      EXPECT_TRUE(add->is_modal_running());
      add->b_cancel->click();
    });
  });
  p->b_addClick();
  EXPECT_EQ(p->lb_save->count(), 0);
  ASSERT_FALSE(sink.messages.empty());
  // This refusal arrives in the context's message sink, whereas the refused name in the next test
  // comes as a dialog box.
  EXPECT_EQ(sink.messages.back(), "不能有空格");
}

TEST_F(windows_fixture, the_add_dialog_refuses_a_name_that_cannot_be_saved_and_stays_open) {
  QTimer::singleShot(0, [this] {
    add->Edit1->set_text_u8("z_hz%7");
    add->Edit2->set_text_u8("和值😀");
    boxes.expect_message("指标命名中的“😀”不能保存在文件中，请改用其他字符");
    add->b_ok->click();
    QTimer::singleShot(0, [this] {
      EXPECT_TRUE(add->is_modal_running());
      // Only the name is corrected. The saved line still begins with z_hz%7, so the refusal kept
      // the formula already typed.
      add->Edit2->set_text_u8("和值除7");
      add->b_ok->click();
    });
  });
  p->b_addClick();
  EXPECT_EQ(list_items(), std::vector<std::string>{"z_hz%7        和值除7"});
  EXPECT_EQ(read_whole_file(file()), utf8_to_gbk("z_hz%7        和值除7\r\n"));
}

TEST_F(windows_fixture, page_messages_without_a_selection) {
  QListWidget* list = p->lists[0];
  list->clearSelection();
  // Clearing the selection leaves the current row in place, so it is set to -1 as well. Each box
  // is expected just before its action, and TearDown fails if one never came.
  list->setCurrentRow(-1);
  boxes.expect_message("请在列表框中单击你要输入的内容");
  p->lb_cgxlDblClick(list);
  boxes.expect_message("请先选择你要删除的指标");
  p->b_deleteClick();
  boxes.expect_message("请先选择你要修改的指标");
  p->b_modClick();
}

TEST_F(windows_fixture, a_custom_formula_takes_the_series_own_range) {
  // A lower bound of 5 is typed first to show that a custom formula ignores it: z_num1%3 yields
  // the remainders 0 to 2, and those become the window's range.
  p->me_zbqzfrom->set_text_u8("5");
  p->rb_selfzb->set_checked(true);
  EXPECT_EQ(p->e_zbmm->text_u8(), "自定义指标");
  EXPECT_TRUE(p->e_selfzb->isEnabled());
  EXPECT_FALSE(p->e_yyzb->isEnabled());
  p->e_selfzb->set_text_u8("z_num1%3");
  p->b_okClick();
  EXPECT_EQ(a->range_low, 0);
  EXPECT_EQ(a->range_high, 2);
  EXPECT_EQ(shell.analysed_formula, "z_num1%3");
  // A custom formula leaves the indicator code empty, so the shell's formula and code together
  // tell the two kinds of analysis apart.
  EXPECT_EQ(shell.analysed_indicator_code, "");
  a->close_window();
}

}  // namespace
}  // namespace tesmira
