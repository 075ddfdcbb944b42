/*
 * Shows the Tf_condchoice dialog twice on one object and checks both the modal result and the
 * selected radio choice after each showing.
 */
#include "conditions/qt/tf_condchoice.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

TEST(condchoice, all_lines_first_and_the_choice_stays_for_the_next_showing) {
  testing::qt_app();
  scripted_dialogs sd;
  Tf_condchoice w(sd);
  EXPECT_EQ(w.selected(), Tf_condchoice::choice::all);
  // show_modal() blocks until the dialog closes, so the clicks are queued beforehand; the zero
  // timer fires once the dialog's event loop runs.
  QTimer::singleShot(0, &w, [&] {
    w.rb_3->click();
    w.b_ok->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(w.selected(), Tf_condchoice::choice::wrong_only);
  // Closed by the title bar: cancel, the choice kept.
  QTimer::singleShot(0, &w, [&] {
    EXPECT_TRUE(w.rb_3->checked());
    w.rb_2->click();
    w.QWidget::close();
  });
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
  EXPECT_EQ(w.selected(), Tf_condchoice::choice::right_only);
  EXPECT_TRUE(sd.all_answered());
}

}  // namespace
}  // namespace tesmira
