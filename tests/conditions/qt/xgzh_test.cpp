#include "conditions/qt/tf_xgzh.h"

#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
}  // namespace tesmira
