// The statistics page 统计区 driven by its controls: its show, the window bar,
// the chart's options, the threshold dialogs and the per-item tabs.

#include "stats/qt/tf_tjq.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/message_sink.h"
#include "platform/qt/image_control.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "platform_qt/page_fixture.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/tf_coldhotset.h"
#include "platform_qt/typing.h"

namespace tesmira {
namespace {

struct tjq_page : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  settings_store settings{dir.file("config")};
  QWidget sheet;  // stands in for the main window's ts_tjq
  std::unique_ptr<Tf_tjq> w;

  void SetUp() override {
    ctx.messages = &sink;
    ctx.app_dir = dir.dir();
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  }
  void TearDown() override { EXPECT_TRUE(boxes.all_answered()); }

  void make(int draws) {
    test::fill_history(ctx, test::random_rows(ctx, draws));
    w = std::make_unique<Tf_tjq>(ctx, shell, boxes, settings);
  }
  void show_page() {
    if (w->is_shown()) w->close_window();
    if (!w->is_embedded()) w->embed_into(&sheet);
    sheet.resize(1300, 800);
    sheet.show();
    w->show_window();
    testing::process_events();
  }
  // What the user's typing into an editable box does, Enter at its end.
  static void type_into(combo_box* c, const std::string& text) {
    testing::type_into(c, QString::fromStdString(text));
  }
  std::int32_t issue_at(int record) const { return ctx.draw_store.record(record)[0]; }
  std::int32_t total_main_count() const {
    std::int32_t n = 0;
    for (const number_stat& e : w->stats().main) n += e.count;
    return n;
  }
  QLabel* label(const char* name) {
    auto* l = w->findChild<QLabel*>(name);
    EXPECT_NE(l, nullptr) << name;
    return l;
  }
  scroll_bar* bar() {
    auto* b = w->findChild<scroll_bar*>("sb_fxtj");
    EXPECT_NE(b, nullptr);
    return b;
  }
  static bool drawn(image_control* image) { return test::image_drawn(image); }
  // Pixels of the count (red) and omission (blue) bars: those of the chart
  // above its legend, which stands in the bottom 20 pixels.
  int bar_pixels() {
    const QImage& pic = w->chart->image()->picture();
    int n = 0;
    for (int y = 0; y < pic.height() - 25; ++y)
      for (int x = 0; x < pic.width(); ++x) {
        const QRgb p = pic.pixel(x, y);
        n += p == qRgb(255, 0, 0) || p == qRgb(0, 0, 255);
      }
    return n;
  }
};

TEST_F(tjq_page, first_show_counts_the_last_hundred_draws_without_firing_the_lists) {
  make(250);
  ctx.draw_store.go_to(40);
  show_page();
  EXPECT_EQ(w->cb_fxtj_from->count(), 250);
  EXPECT_EQ(w->cb_fxtj_from->text_u8(), std::to_string(issue_at(151)));
  EXPECT_EQ(w->cb_fxtj_to->text_u8(), std::to_string(issue_at(250)));
  EXPECT_EQ(bar()->maximum(), 250);
  EXPECT_EQ(bar()->position(), 100);
  EXPECT_EQ(w->combo_fxtj_nearqs->text_u8(), "100");
  ASSERT_TRUE(w->stats_ready());
  EXPECT_EQ(w->stats().draws, 100);
  EXPECT_EQ(total_main_count(), 600);
  // Filling the issue lists ran none of their handlers: 近 mode has no size text.
  EXPECT_TRUE(w->l_tjq->text().isEmpty());
  EXPECT_FALSE(w->cb_fxtj_from->isEnabled());
  EXPECT_EQ(w->PageControl2->currentWidget(), w->ts_jzd);
  EXPECT_TRUE(drawn(w->chart->image()));
  EXPECT_EQ(ctx.draw_store.recno(), 40);
  EXPECT_TRUE(label("l_coldhot")->text().startsWith(QString::fromUtf8("红码冷号:")));
  EXPECT_TRUE(label("l_jsgs")->text().startsWith(QString::fromUtf8("奇数个数:")));
}

TEST_F(tjq_page, fewer_than_a_hundred_draws_start_the_custom_window_at_the_first) {
  make(30);
  show_page();
  EXPECT_EQ(w->cb_fxtj_from->item_index(), 0);
  EXPECT_EQ(bar()->position(), 30);
  EXPECT_EQ(w->combo_fxtj_nearqs->text_u8(), "30");
  EXPECT_EQ(w->stats().draws, 30);
  w->rb_fxtj_self->click();
  EXPECT_EQ(w->l_tjq->text(), QString::fromUtf8("共30期"));
  EXPECT_EQ(w->stats().draws, 30);
}

TEST_F(tjq_page, a_show_after_the_draws_changed_counts_them_anew) {
  make(250);
  show_page();
  // Closed by the main window, the history changes, and the page opens
  // again: the scroll bar keeps its position, the counts must still follow.
  w->close_window();
  for (int i = 0; i < 5; ++i) test::append_draw(ctx, issue_at(ctx.draw_store.count()) + 1, {33, 2, 3, 4, 5, 6, 1});
  show_page();
  EXPECT_EQ(bar()->position(), 100);
  EXPECT_EQ(w->cb_fxtj_from->count(), 255);
  std::int32_t expected = 0;
  for (int r = 156; r <= 255; ++r)
    for (int i = 1; i <= 6; ++i) expected += ctx.draw_store.record(r)[i] == 33;
  EXPECT_EQ(w->stats().main[32].count, expected);
  EXPECT_EQ(w->stats().main[32].omission, 0);
}

TEST_F(tjq_page, the_near_box_and_the_bar_move_together) {
  make(250);
  show_page();
  type_into(w->combo_fxtj_nearqs, "20");
  EXPECT_EQ(bar()->position(), 20);
  EXPECT_EQ(w->stats().draws, 20);
  type_into(w->combo_fxtj_nearqs, "所有");
  EXPECT_EQ(bar()->position(), 250);
  EXPECT_EQ(w->combo_fxtj_nearqs->text_u8(), "250");
  EXPECT_EQ(w->stats().draws, 250);
  bar()->set_position(7);
  EXPECT_EQ(w->combo_fxtj_nearqs->text_u8(), "7");
  EXPECT_EQ(w->stats().draws, 7);
  // A number past the history is clamped by the bar and counts every draw.
  type_into(w->combo_fxtj_nearqs, "5000");
  EXPECT_EQ(bar()->position(), 250);
  EXPECT_EQ(w->stats().draws, 250);
  // A text that is no number ends with the conversion box; the counts stay.
  boxes.expect_error("'abc' 不是有效的整数值");
  type_into(w->combo_fxtj_nearqs, "abc");
  EXPECT_EQ(w->stats().draws, 250);
}

TEST_F(tjq_page, custom_bounds_count_their_stretch_and_show_its_size) {
  make(250);
  show_page();
  w->rb_fxtj_self->click();
  EXPECT_TRUE(w->cb_fxtj_from->isEnabled());
  EXPECT_FALSE(bar()->isEnabled());
  EXPECT_EQ(w->l_tjq->text(), QString::fromUtf8("共100期"));
  type_into(w->cb_fxtj_from, std::to_string(issue_at(250)));
  EXPECT_EQ(w->l_tjq->text(), QString::fromUtf8("共1期"));
  EXPECT_EQ(w->stats().draws, 1);
  EXPECT_EQ(total_main_count(), 6);
  // The window ends at the 自定义 end, not at the last draw.
  type_into(w->cb_fxtj_from, std::to_string(issue_at(10)));
  type_into(w->cb_fxtj_to, std::to_string(issue_at(19)));
  EXPECT_EQ(w->stats().draws, 10);
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(w->stats().main[static_cast<std::size_t>(ctx.draw_store.record(19)[i] - 1)].omission, 0);
  // An issue not (yet) in the history counts nothing.
  type_into(w->cb_fxtj_to, "202");
  EXPECT_EQ(w->l_tjq->text(), QString::fromUtf8("无此期号"));
  EXPECT_EQ(w->stats().draws, 0);
  // Back to 近: the size text goes.
  w->rb_fxtj_nearqs->click();
  EXPECT_TRUE(w->l_tjq->text().isEmpty());
  EXPECT_EQ(w->stats().draws, 100);
}

TEST_F(tjq_page, a_refused_custom_range_shows_nothing_counted_until_bounds_count_again) {
  make(250);
  show_page();
  w->rb_fxtj_self->click();
  type_into(w->cb_fxtj_from, std::to_string(issue_at(10)));
  type_into(w->cb_fxtj_to, std::to_string(issue_at(19)));
  ASSERT_EQ(w->stats().draws, 10);
  ASSERT_GT(bar_pixels(), 0);
  const QString coldhot = label("l_coldhot")->text(), special_coldhot = label("l_f_coldhot")->text();
  ASSERT_NE(label("l_jsgs")->text(), QString::fromUtf8("奇数个数:0"));
  auto hot_numbers = [this] {
    return std::vector<std::int32_t>(ctx.coldhot.hot_numbers.begin(), ctx.coldhot.hot_numbers.end());
  };
  const std::vector<std::int32_t> hot = hot_numbers();
  const QString refused = QString::fromUtf8("起始期号在结束期号之后，未统计");
  // The start moved past the end, and an end the history does not hold: said
  // beside the bounds, no box while choosing them, and neither the chart nor
  // the item tabs show a figure of the window counted before. The cold/warm/
  // hot lists stay those taken at that window's end.
  struct bound_case {
    const char* name;
    combo_box* box;
    std::string text;
    QString note;
  };
  const bound_case cases[] = {
      {"reversed", w->cb_fxtj_from, std::to_string(issue_at(30)), refused},
      {"unknown end", w->cb_fxtj_to, "202", QString::fromUtf8("无此期号")},
  };
  for (const bound_case& c : cases) {
    SCOPED_TRACE(c.name);
    type_into(w->cb_fxtj_from, std::to_string(issue_at(10)));
    type_into(w->cb_fxtj_to, std::to_string(issue_at(19)));
    ASSERT_EQ(w->stats().draws, 10);
    type_into(c.box, c.text);
    EXPECT_EQ(w->l_tjq->text(), c.note);
    EXPECT_EQ(w->stats().draws, 0);
    EXPECT_TRUE(w->stats().main.empty());
    EXPECT_EQ(bar_pixels(), 0);
    EXPECT_EQ(label("l_jsgs")->text(), QString::fromUtf8("奇数个数:0"));
    EXPECT_EQ(label("l_jsgsper")->text(), "0%");
    EXPECT_EQ(label("l_coldhot")->text(), coldhot);
    EXPECT_EQ(label("l_f_coldhot")->text(), special_coldhot);
    EXPECT_EQ(hot_numbers(), hot);
  }
  // 开始统计 pressed on a reversed window: the box tells it too, and still
  // nothing is counted.
  type_into(w->cb_fxtj_to, std::to_string(issue_at(19)));
  type_into(w->cb_fxtj_from, std::to_string(issue_at(30)));
  boxes.expect_message("起始期号在结束期号之后，未统计");
  QTest::mouseClick(w->b_kstj, Qt::LeftButton);
  EXPECT_EQ(w->stats().draws, 0);
  EXPECT_EQ(w->l_tjq->text(), refused);
  EXPECT_EQ(bar_pixels(), 0);
  // The end moved after it again: counted, drawn, and the size is back.
  type_into(w->cb_fxtj_to, std::to_string(issue_at(40)));
  EXPECT_EQ(w->l_tjq->text(), QString::fromUtf8("共11期"));
  EXPECT_EQ(w->stats().draws, 11);
  EXPECT_GT(bar_pixels(), 0);
}

TEST_F(tjq_page, chart_options_redraw_without_counting_again) {
  make(250);
  show_page();
  const QImage numbers = w->chart->image()->picture().copy();
  w->rb_aappcs->click();
  const QImage by_count = w->chart->image()->picture().copy();
  EXPECT_NE(numbers, by_count);
  w->rb_lhtj->click();
  EXPECT_NE(w->chart->image()->picture(), by_count);
  w->cb_appcs->click();
  w->cb_conccs->click();
  // Axes and labels stay without bars: no red is left.
  const QImage& pic = w->chart->image()->picture();
  bool red = false;
  for (int x = 40; x < pic.width() && !red; ++x)
    for (int y = 0; y < pic.height() - 30 && !red; ++y) red = pic.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_FALSE(red);
  EXPECT_TRUE(drawn(w->chart->image()));
}

TEST_F(tjq_page, the_blue_threshold_dialog_stores_its_values_and_reclassifies_at_the_custom_end) {
  make(250);
  show_page();
  w->rb_fxtj_self->click();
  type_into(w->cb_fxtj_from, std::to_string(issue_at(41)));
  type_into(w->cb_fxtj_to, std::to_string(issue_at(50)));
  const std::int32_t counted = w->stats().draws;
  EXPECT_EQ(counted, 10);
  Tf_coldhotset& d = w->coldhot_dialog();
  QTimer::singleShot(0, &d, [&d] {
    EXPECT_EQ(d.e_qsfield->text_u8(), "16");
    d.e_qsfield->set_text_u8("1");
    d.e_cold->set_text_u8("0");
    d.e_hot->set_text_u8("1");
    d.b_ok->click();
  });
  w->b_f_coldhotset->click();
  EXPECT_EQ(ctx.coldhot.special_cold_hot_window, 1);
  ASSERT_TRUE(settings.open_key(settings_key, false));
  EXPECT_EQ(settings.read_integer("f_qs"), 1);
  EXPECT_EQ(settings.read_integer("f_coldcs"), 0);
  EXPECT_EQ(settings.read_integer("f_hotcs"), 1);
  // Over one draw only the blue of the custom end is hot.
  const std::int32_t blue = ctx.draw_store.record(50)[7];
  EXPECT_EQ(label("l_f_coldhot")->text().toStdString().find("蓝码热号:" + std::to_string(blue) + "  "),
            label("l_f_coldhot")->text().toStdString().rfind("蓝码热号:"));
  ASSERT_EQ(ctx.coldhot.special_hot_numbers.count(), 1);
  EXPECT_EQ(ctx.coldhot.special_hot_numbers.item(1), blue);
  EXPECT_EQ(w->stats().draws, counted);
}

TEST_F(tjq_page, a_cancelled_threshold_dialog_changes_nothing) {
  make(120);
  show_page();
  const QString before = label("l_coldhot")->text();
  Tf_coldhotset& d = w->coldhot_dialog();
  QTimer::singleShot(0, &d, [&d] {
    d.e_qsfield->set_text_u8("3");
    d.b_cancel->click();
  });
  w->b_coldhotset->click();
  EXPECT_EQ(ctx.coldhot.cold_hot_window, 30);
  EXPECT_EQ(label("l_coldhot")->text(), before);
}

TEST_F(tjq_page, the_remainder_choice_reruns_and_shows_its_rows) {
  make(120);
  show_page();
  EXPECT_TRUE(label("l_y3")->isHidden());
  w->cb_ys->setCurrentIndex(2);
  emit w->cb_ys->activated(2);
  EXPECT_FALSE(label("l_y4")->isHidden());
  EXPECT_TRUE(label("l_y4")->text().startsWith(QString::fromUtf8("除五余四数:")));
  EXPECT_TRUE(label("l_bluey3")->isHidden());
}

TEST_F(tjq_page, an_empty_history_shows_an_empty_window) {
  make(0);
  show_page();
  EXPECT_EQ(w->cb_fxtj_from->count(), 0);
  EXPECT_EQ(w->stats().draws, 0);
  EXPECT_EQ(label("l_jsgsper")->text(), "0%");
  w->rb_fxtj_self->click();
  EXPECT_EQ(w->stats().draws, 0);
}

TEST_F(tjq_page, real_history_item_shares_add_up) {
  test::fill_history_file(ctx, test::read_history_file(std::string(TESMIRA_DATA_DIR) + "/ssq-6of33-1of16.txt"));
  w = std::make_unique<Tf_tjq>(ctx, shell, boxes, settings);
  show_page();
  EXPECT_EQ(w->stats().draws, 100);
  type_into(w->combo_fxtj_nearqs, "所有");
  EXPECT_EQ(w->stats().draws, 2054);
  EXPECT_EQ(total_main_count(), 2054 * 6);
  const item_counts& c = w->items();
  EXPECT_EQ(c.zones3[0] + c.zones3[1] + c.zones3[2], 2054 * 6);
  std::int64_t seven = 0;
  for (std::int64_t z : c.zones7) seven += z;
  EXPECT_EQ(seven, 2054 * 6);
  EXPECT_EQ(label("l_jsgspic")->width() + label("l_osgspic")->width(), 70);
}

}  // namespace
}  // namespace tesmira
