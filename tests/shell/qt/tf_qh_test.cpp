#include "shell/qt/tf_qh.h"

#include <gtest/gtest.h>

#include <QApplication>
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

// The keys a user types go where the focus is, with no select-all first:
// at every showing the box has the focus with its text selected, so the
// issue typed replaces the preselected last one. Before, the first showing
// appended to it ("20090022009001", no integer) and later showings had the
// focus on 确定, clicked the time before, so the keys were lost and 确定
// answered the last issue.
TEST_F(issue_picker, the_issue_typed_at_every_showing_replaces_the_last_one) {
  struct showing {
    const char* typed;
    bool by_return;  // else 确定 clicked, which takes the focus
  };
  for (const showing& s : {showing{"2009001", false}, showing{"2009001", false}, showing{"2008123", true},
                           showing{"2009001", false}}) {
    QTimer::singleShot(0, &w, [this, s] {
      // The control the keys go to once the window manager gives the window
      // the focus (tests/real_x types with a real keyboard).
      QWidget* typed_into = w.focusWidget();
      EXPECT_EQ(typed_into, w.cb_qh) << s.typed;
      EXPECT_EQ(w.cb_qh->lineEdit()->selectedText().toStdString(), "2009002") << s.typed;
      if (typed_into) QTest::keyClicks(typed_into, s.typed);
      if (s.by_return && typed_into) QTest::keyClick(typed_into, Qt::Key_Return);
      else QTest::mouseClick(w.b_ok, Qt::LeftButton);
      if (w.isVisible()) w.close();
    });
    EXPECT_EQ(w.ask_issue(), std::optional<std::string>(s.typed));
  }
}

// Enter as the picker opens confirms the issue it shows: the box's
// completion took that Enter for itself (the issue only lost its
// selection) and a second one was needed.
TEST_F(issue_picker, enter_as_it_opens_answers_the_issue_shown) {
  modal_result after_enter = modal_result::none;
  QTimer::singleShot(0, &w, [&] {
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    after_enter = w.get_modal_result();
    if (w.isVisible() && after_enter == modal_result::none) w.close();
  });
  EXPECT_EQ(w.ask_issue(), std::optional<std::string>("2009002"));
  EXPECT_EQ(after_enter, modal_result::ok) << "the first Enter did not answer the picker";
}

TEST_F(issue_picker, the_close_box_answers_nothing) {
  QTimer::singleShot(0, &w, [this] { w.close(); });
  EXPECT_EQ(w.ask_issue(), std::nullopt);
}

}  // namespace
}  // namespace tesmira
