#include "shell/qt/tf_qh.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct issue_picker : ::testing::Test, testing::with_qt_app {
  app_context ctx;
  scripted_dialogs sd;
  Tf_qh w{ctx, sd};

  issue_picker() {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}}, 2009001);
  }
};

TEST_F(issue_picker, ok_answers_the_issue_typed_over_the_last_one) {
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.cb_qh->text_u8(), "2009002");
    w.cb_qh->lineEdit()->selectAll();
    QTest::keyClicks(w.cb_qh->lineEdit(), "2009001");
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
  });
  EXPECT_EQ(w.ask_issue(), std::optional<std::string>("2009001"));
}

TEST_F(issue_picker, the_close_box_answers_nothing) {
  QTimer::singleShot(0, &w, [this] { w.close(); });
  EXPECT_EQ(w.ask_issue(), std::nullopt);
}

}  // namespace
}  // namespace tesmira
