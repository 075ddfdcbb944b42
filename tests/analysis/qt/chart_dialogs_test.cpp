/*
 * Drives the two chart settings dialogs through their public controls and checks what they write
 * into a trend_window. Each case builds a dialog over scripted_dialogs, sets boxes and radio
 * buttons as a user would, then calls apply_to, the step that turns control texts and indexes into
 * chart fields. One case goes through show_modal first; the others apply directly. Texts that are
 * no integers raise conversion_error, and the window is then compared with its earlier state.
 * qt_app() comes first in each case, since widgets need a running application.
 */
#include "analysis/qt/chart_dialogs.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "platform/conversion.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

using testing::qt_app;

// 61 shown, right edge at the last of 300 points.
trend_window window_at_the_end() {
  trend_window z;
  // Points count from 1 here: 240 to 300 inclusive makes the 61 points.
  z.first_shown = 300 - 60;
  return z;
}

TEST(Tf_largerset, offers_one_to_five_hundred_and_starts_at_sixty) {
  qt_app();
  scripted_dialogs d;
  Tf_largerset f(d);
  EXPECT_EQ(f.windowTitle().toStdString(), "设置");
  EXPECT_EQ(f.findChild<QWidget*>("ComboBox1"), f.ComboBox1);
  EXPECT_EQ(f.ComboBox1->count(), 500);
  EXPECT_EQ(f.ComboBox1->item_u8(0), "1");
  EXPECT_EQ(f.ComboBox1->item_u8(499), "500");
  EXPECT_EQ(f.ComboBox1->text_u8(), "60");
  EXPECT_EQ(f.Label1->text().toStdString(), "一页最多显示的记录数：");
}

TEST(Tf_largerset, ok_maps_the_count_onto_the_chart_keeping_the_right_edge) {
  qt_app();
  scripted_dialogs d;
  Tf_largerset f(d);
  trend_window z = window_at_the_end();
  f.ComboBox1->set_text_u8("120");
  // Queued before show_modal because that call blocks: the click can run only inside the dialog's
  // own event loop.
  QTimer::singleShot(0, f.b_ok, [&] { f.b_ok->click(); });
  ASSERT_EQ(f.show_modal(), modal_result::ok);
  EXPECT_TRUE(f.apply_to(z, 300));
  EXPECT_EQ(z.points_shown, 120);
  // The right edge stays at 300, so 120 points begin at 181.
  EXPECT_EQ(z.first_shown, 300 - 119);

  // 1 and counts past the last point are not taken.
  for (const char* text : {"1", "301"}) {
    // A number outside the accepted range is refused by returning false, and the window keeps the
    // 120 points applied before.
    f.ComboBox1->set_text_u8(text);
    EXPECT_FALSE(f.apply_to(z, 300)) << text;
    EXPECT_EQ(z.points_shown, 120);
  }
  f.ComboBox1->set_text_u8("abc");
  try {
    // Text that is no number throws instead of returning false; reaching the next line means the
    // conversion went through.
    f.apply_to(z, 300);
    ADD_FAILURE() << "converted";
  } catch (const conversion_error& e) {
    // Named after its label.
    EXPECT_STREQ(e.what(), "一页最多显示的记录数：'abc' 不是有效的整数值");
  }
  EXPECT_EQ(z.points_shown, 120);
}

TEST(Tf_zsdset, starts_with_the_designed_state) {
  qt_app();
  scripted_dialogs d;
  Tf_zsdset f(d);
  EXPECT_EQ(f.windowTitle().toStdString(), "图表属性设置");
  EXPECT_TRUE(f.rb_all->checked());
  EXPECT_TRUE(f.rb_cgxs->checked());
  EXPECT_FALSE(f.cb_y_max->isEnabled());
  EXPECT_EQ(f.cb_y_max->text_u8(), "100");
  EXPECT_EQ(f.cb_y_max->count(), 23);
  EXPECT_EQ(f.cb_y_max->item_u8(22), "1000");
  EXPECT_TRUE(f.cb_mousecatch->isHidden());
  for (const char* name : {"cb_web", "cb_mousecatch", "cb_signal", "rb_all", "rb_show", "rb_setfw", "cb_fxtj_from",
                           "cb_fxtj_to", "rb_cgxs", "rb_jcxs", "rb_y_max", "cb_y_max"})
    EXPECT_NE(f.findChild<QWidget*>(name), nullptr) << name;
}

TEST(Tf_zsdset, the_y_limit_box_follows_the_display_mode) {
  qt_app();
  scripted_dialogs d;
  Tf_zsdset f(d);
  f.rb_y_max->click();
  EXPECT_TRUE(f.cb_y_max->isEnabled());
  // Choosing another display mode by click must switch the limit box off again, whichever of the
  // two other modes it is.
  f.rb_jcxs->click();
  EXPECT_FALSE(f.cb_y_max->isEnabled());
  f.rb_y_max->click();
  f.rb_cgxs->click();
  EXPECT_FALSE(f.cb_y_max->isEnabled());
}

TEST(Tf_zsdset, maps_its_controls_onto_the_chart) {
  qt_app();
  scripted_dialogs d;
  Tf_zsdset f(d);
  t_s_dm store;
  for (int i = 1; i <= 5; ++i) {
    store.append();
    // Field 0 holds the issue number that fill_issues lists, here 2021001 to 2021005.
    store.set_field(0, 2021000 + i);
  }
  f.fill_issues(store);
  ASSERT_EQ(f.cb_fxtj_from->count(), 5);
  EXPECT_EQ(f.cb_fxtj_to->item_u8(4), "2021005");

  trend_window z;
  f.cb_web->set_checked(false);
  f.cb_signal->set_checked(true);
  f.rb_setfw->set_checked(true);
  // List indexes count from 0 and the chart's statistics range from 1, so indexes 1 and 3 arrive
  // as 2 and 4.
  f.cb_fxtj_from->set_item_index(1);
  f.cb_fxtj_to->set_item_index(3);
  f.rb_y_max->set_checked(true);
  f.cb_y_max->set_text_u8("250");
  f.apply_to(z);
  EXPECT_FALSE(z.grid);
  EXPECT_TRUE(z.value_labels);
  EXPECT_EQ(z.statistics_range, 2);
  EXPECT_EQ(z.statistics_from, 2);
  EXPECT_EQ(z.statistics_to, 4);
  EXPECT_EQ(z.y_mode, 2);
  EXPECT_EQ(z.y_limit, 250);

  f.rb_show->set_checked(true);
  f.rb_jcxs->set_checked(true);
  f.apply_to(z);
  EXPECT_EQ(z.statistics_range, 1);
  EXPECT_EQ(z.y_mode, 1);
  // Leaving the limit mode does not reset the limit: the box still reads 250.
  EXPECT_EQ(z.y_limit, 250);

  f.rb_all->set_checked(true);
  f.rb_cgxs->set_checked(true);
  f.apply_to(z);
  EXPECT_EQ(z.statistics_range, 0);
  EXPECT_EQ(z.y_mode, 0);

  // A typed y limit that is no integer changes nothing.
  f.rb_y_max->set_checked(true);
  f.cb_y_max->set_text_u8("12x");
  // The grid box is changed together with the bad limit, so a grid that stays off shows the limit
  // is converted before any field is written.
  f.cb_web->set_checked(true);
  try {
    f.apply_to(z);
    ADD_FAILURE() << "converted";
  } catch (const conversion_error& e) {
    EXPECT_STREQ(e.what(), "限制y轴最大值：'12x' 不是有效的整数值");
  }
  EXPECT_FALSE(z.grid);
  EXPECT_EQ(z.y_mode, 0);
}

}  // namespace
}  // namespace tesmira
