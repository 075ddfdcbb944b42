// 过滤设置 of the 信号图 tab inside the program: the condition lands in the
// combination page's custom-indicator tables of the main and the blue zone,
// with its line, its switch ticked and its values as the rules leave them.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTimer>

#include "app/app_windows.h"
#include "conditions/qt/tf_zh.h"
#include "conditions/qt/zone_custom_editor.h"
#include "indicators/qt/tab_ftc.h"
#include "indicators/qt/tf_filter_zbpxz.h"
#include "indicators/qt/tf_zbpx.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/conversion.h"
#include "program_fixture.h"

namespace tesmira {
namespace {

// Exports a filter condition from the signal tab's dialog and checks where it lands: the list
// line, the switch and the stored condition of the main or the blue zone. SetUp builds the offline
// windows on the real history and picks the sum, so a test starts with z_hz analysed and `tab`
// set. A test then chooses a chart, scripts the message it expects and calls export_with. The
// message has to be scripted first, as an unscripted question fails the test, and TearDown fails
// if a scripted one was never asked.
struct signal_export_fixture : test::program_fixture {
  void SetUp() override {
    build_windows();
    load_ssq_history();
    // 主区和值 through the management page, embedded.
    w->f_main->n_zbpxClick();
    Tf_zbpx& page = w->window<Tf_zbpx>("f_zbpx");
    auto* sums = page.findChild<QListWidget*>("lb_hzxl");
    ASSERT_NE(sums, nullptr);
    sums->setCurrentRow(0);
    page.lb_cgxlDblClick(sums);
    page.b_ok->run_click();
    // Row 0 is taken by position, so this proves it was the sum. A fatal failure in SetUp skips
    // the test body, and no test meets a null `tab`.
    ASSERT_EQ(shell.analysed_indicator_code, "z_hz");
    tab = analysis().findChild<signal_tab*>("signal_tab");
    ASSERT_NE(tab, nullptr);
  }
  void TearDown() override { close_windows(); }
  Tf_zbpxz& analysis() { return w->window<Tf_zbpxz>("f_zbpxz"); }
  Tf_filter_zbpxz& dialog() { return w->window<Tf_filter_zbpxz>("f_filter_zbpxz"); }
  Tf_zh& zh() { return w->window<Tf_zh>("f_zh"); }

  void export_with(const std::function<void(Tf_filter_zbpxz&)>& answer) {
    // Queued before the click: the zero timer fires in the event loop that runs while the dialog
    // is open, so the answer has been given by the time run_click returns.
    QTimer::singleShot(0, &dialog(), [this, answer] { answer(dialog()); });
    tab->b_ftc_filter->run_click();
  }
  signal_tab* tab = nullptr;
};

TEST_F(signal_export_fixture, the_omission_chart_of_the_sum_goes_to_the_red_custom_indicators_as_getylz) {
  tab->rb_ftc_yld->set_checked(true);
  t_s_dm& ds = ctx.draw_store;
  const int cursor = ds.recno();
  // The chart's value at the last draw. Up keeps only what lies above it: with e = 4, the range 0
  // to 7 leaves 5, 6 and 7.
  const std::int32_t e = ds.work_at(ds.count(), chart_column);
  const std::string red = ctx.kind_table[ctx.kind.index].main_group_name;
  boxes.expect_message(signal_export_success(0, red));
  export_with([&](Tf_filter_zbpxz& d) {
    EXPECT_EQ(d.b_zqgl->text().toStdString(), "导出到" + red + "过滤");
    d.cb_updown->set_checked(true);
    d.rb_up->set_checked(true);
    d.me_qzfwfrom->set_text_u8("0");
    d.me_qzfwto->set_text_u8(std::to_string(e + 3));
    d.b_zqgl->click();
  });
  condition_panel& panel = *zh().panel();
  ASSERT_EQ(panel.lb_selfzb->count(), 1);
  const std::string values = std::to_string(e + 1) + "  " + std::to_string(e + 2) + "  " + std::to_string(e + 3) + "  ";
  EXPECT_EQ(panel.lb_selfzb->item(0)->text().toStdString(), "getylz(z_hz)  取值: " + values);
  EXPECT_TRUE(panel.cb_selfzb->checked());
  custom_condition_list list = zh().conditions().red_custom();
  ASSERT_EQ(list.count(), 1);
  // Conditions count from 1, while the list widget's rows count from 0.
  EXPECT_EQ(list.node(1).formula, "getylz(z_hz)");
  EXPECT_EQ(list.node(1).tolerance, 0);
  EXPECT_EQ(std::vector<std::int32_t>(list.values(1).begin(), list.values(1).end()),
            (std::vector<std::int32_t>{e + 1, e + 2, e + 3}));
  // The charts keep their first draw.
  EXPECT_EQ(ds.recno(), cursor);
}

TEST_F(signal_export_fixture, the_tail_chart_goes_to_the_blue_custom_indicators_with_its_tolerance) {
  tab->rb_ftc_wsd->set_checked(true);
  boxes.expect_message(signal_export_success(1, ""));
  export_with([](Tf_filter_zbpxz& d) {
    // The tail chart proposes 0 .. 9.
    EXPECT_EQ(to_int(d.me_qzfwfrom->text_u8()), 0);
    EXPECT_EQ(to_int(d.me_qzfwto->text_u8()), 9);
    d.cb_jo->set_checked(true);
    // Of the proposed 0 to 9 this leaves the even tails 0, 2, 4, 6 and 8.
    d.rb_os->set_checked(true);
    d.cb_rc->set_checked(true);
    d.b_fqgl->click();
  });
  auto* blue = zh().findChild<zone_custom_editor*>("lhgl_custom_editor");
  ASSERT_NE(blue, nullptr);
  ASSERT_EQ(blue->lb_selfzb->count(), 1);
  EXPECT_EQ(blue->lb_selfzb->item(0)->text().toStdString(), "z_hz%10  容错  取值: 0  2  4  6  8  ");
  EXPECT_TRUE(blue->cb_selfzb->checked());
  EXPECT_EQ(zh().conditions().blue.blue_custom_indicators.count, 1);
  EXPECT_TRUE(zh().conditions().blue.custom_on);
  // The main zone's list stays empty: an export reaches one zone only.
  EXPECT_EQ(zh().panel()->lb_selfzb->count(), 0);
}

}  // namespace
}  // namespace tesmira
