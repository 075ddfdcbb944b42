#include "conditions/qt/tf_xgzh.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct xgzh_fixture : ::testing::Test, testing::with_qt_app {
  app_context ctx;
  scripted_dialogs sd;
  Tf_xgzh w{ctx, sd};

  xgzh_fixture() {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  }
  ~xgzh_fixture() override { EXPECT_TRUE(sd.all_answered()); }

  QWidget* focus_on_show() {
    QWidget* focused = nullptr;
    QTimer::singleShot(0, &w, [&] {
      focused = w.focusWidget();
      w.b_cancel->click();
    });
    w.show_modal();
    return focused;
  }
};

TEST_F(xgzh_fixture, focus_goes_to_the_first_shown_edit) {
  EXPECT_EQ(focus_on_show(), w.e_qs);
  w.l_qs->hide();
  w.e_qs->hide();
  EXPECT_EQ(focus_on_show(), w.e_zh);
  w.l_zh->hide();
  w.e_zh->hide();
  EXPECT_EQ(focus_on_show(), w.e_spec);
}

TEST_F(xgzh_fixture, masks_follow_the_kind) {
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  w.set_kind_rows("前区:", "后区:");
  EXPECT_EQ(w.e_zh->edit_mask(), "!99-99-99-99-99;1;_");
  EXPECT_EQ(w.e_spec->edit_mask(), "!99-99;1;_");
  EXPECT_EQ(w.l_spec->text().toStdString(), "后区:");
}

TEST_F(xgzh_fixture, ok_refuses_a_short_issue_and_numbers_outside_the_kind) {
  sd.expect_message("期数必须是七位比如2009001");
  sd.expect_message("号码17不在1到16之间");
  QTimer::singleShot(0, &w, [this] {
    w.e_qs->set_text_u8("200901");
    w.e_zh->set_text_u8("01-02-03-04-05-06");
    w.e_spec->set_text_u8("17");
    w.b_ok->click();
    w.e_qs->set_text_u8("2009012");
    w.b_ok->click();
    w.e_spec->set_text_u8("16");
    w.b_ok->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
}

TEST_F(xgzh_fixture, hidden_rows_are_not_checked) {
  w.l_qs->hide();
  w.e_qs->hide();
  w.l_spec->hide();
  w.e_spec->hide();
  QTimer::singleShot(0, &w, [this] {
    w.e_zh->set_text_u8("01-05-12-20-28-33");
    w.b_ok->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
}

// Shown for a row of a result list, OK takes the numbers only as 载入组号
// would take them back: a number typed twice is named and the dialog stays
// open for the correction.
TEST_F(xgzh_fixture, a_ticket_with_a_repeated_number_is_refused_naming_it) {
  for (QWidget* row : std::initializer_list<QWidget*>{w.l_qs, w.e_qs, w.l_spec, w.e_spec}) row->hide();
  sd.expect_message("红号01重复，应为6个1到33之间互不相同的号码");
  sd.expect_message("红号02、07重复，应为6个1到33之间互不相同的号码");
  QTimer::singleShot(0, &w, [this] {
    w.e_zh->setFocus();
    w.e_zh->setCursorPosition(0);
    QTest::keyClicks(w.e_zh, "010101010101");
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    w.e_zh->clear_text();
    w.e_zh->setCursorPosition(0);
    QTest::keyClicks(w.e_zh, "020207070809");
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    w.e_zh->clear_text();
    w.e_zh->setCursorPosition(0);
    QTest::keyClicks(w.e_zh, "010416222631");
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
  });
  EXPECT_EQ(w.show_ticket_modal(), modal_result::ok);
  EXPECT_EQ(w.e_zh->text_u8(), "01-04-16-22-26-31");

  // The draw-data window's showing is no ticket: its own window judges a
  // repeated number by the kind (a 数字型 kind draws digits that repeat).
  QTimer::singleShot(0, &w, [this] {
    w.e_zh->set_text_u8("01-01-01-01-01-01");
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
}

// Both zones of a 5 + 2 ticket are judged, each by its own range.
TEST_F(xgzh_fixture, both_zones_of_a_ticket_are_judged) {
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  w.set_kind_rows("主号:", "副号:");
  w.l_qs->hide();
  w.e_qs->hide();
  sd.expect_message("副号06重复，应为2个1到12之间互不相同的号码");
  QTimer::singleShot(0, &w, [this] {
    w.e_zh->set_text_u8("01-02-03-04-05");
    w.e_spec->setFocus();
    w.e_spec->setCursorPosition(0);
    QTest::keyClicks(w.e_spec, "0606");
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    w.e_spec->set_text_u8("06-07");
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
  });
  EXPECT_EQ(w.show_ticket_modal(), modal_result::ok);
}

// 添加组号 with five of six numbers typed said "红号不能为空", leaving the user
// to find the empty place: the error names the field, as the grids head it.
TEST_F(xgzh_fixture, an_empty_field_is_named_by_its_place) {
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  w.set_kind_rows("前区:", "后区:");
  w.l_qs->hide();
  w.e_qs->hide();
  struct case_ {
    const char* main;  // typed from the first place on
    const char* special;
    const char* error;
  };
  const case_ cases[] = {
      {"01020304", "0607", "前区5不能为空"},
      {"01", "0607", "前区2不能为空"},
      {"0102030405", "06", "后区2不能为空"},
  };
  for (const case_& c : cases) {
    sd.expect_error(c.error);
    bool stayed = false;
    QTimer::singleShot(0, &w, [&] {
      // The dialog opens in its first shown box, where the keys go.
      EXPECT_EQ(w.focusWidget(), w.e_zh) << c.error;
      QTest::keyClicks(w.e_zh, c.main);
      w.e_spec->setFocus();
      QTest::keyClicks(w.e_spec, c.special);
      QTest::mouseClick(w.b_ok, Qt::LeftButton);
      testing::process_events();
      stayed = w.isVisible();
      w.b_cancel->click();
    });
    EXPECT_EQ(w.show_ticket_modal(), modal_result::cancel) << c.error;
    EXPECT_TRUE(stayed) << c.error;
    w.e_zh->clear_text();
    w.e_spec->clear_text();
  }
}

}  // namespace
}  // namespace tesmira
