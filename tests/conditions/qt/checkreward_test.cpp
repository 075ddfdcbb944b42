/*
 * Drives the reward check window with scripted dialogs. Typing a full issue number looks it up in
 * the history and fills the main and special edits, OK validates what the edits hold, and showing
 * the window empties them. The window reads kind and history from the app_context, so a test that
 * changes the kind also has to refresh the rows.
 */
#include "conditions/qt/tf_checkreward.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

// The application is a base class, so it exists before the window member is built; w comes last
// because it is constructed from ctx and sd.
struct checkreward_fixture : ::testing::Test, testing::with_qt_app {
  app_context ctx;
  scripted_dialogs sd;
  Tf_checkreward w{ctx, sd};

  checkreward_fixture() {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    test::fill_history(ctx, {{2, 9, 15, 21, 28, 33, 5}, {3, 8, 9, 10, 12, 33, 16}, {1, 4, 6, 7, 20, 30, 1}},
                       2009001);
  }
  // Fails a test whose expected dialogs did not all appear.
  ~checkreward_fixture() override { EXPECT_TRUE(sd.all_answered()); }
};

TEST_F(checkreward_fixture, the_seventh_digit_of_the_issue_fills_the_numbers) {
  w.me_qs->set_text_u8("200900");
  EXPECT_EQ(w.e_zh->text_u8(), "  -  -  -  -  -  ");
  w.me_qs->set_text_u8("2009002");
  EXPECT_EQ(w.e_zh->text_u8(), "03-08-09-10-12-33");
  EXPECT_EQ(w.e_spec->text_u8(), "16");
  EXPECT_EQ(ctx.draw_store.field(0), 2009002);  // the cursor stays on the draw found
  // An issue not in the history leaves the numbers as they are.
  w.me_qs->set_text_u8("2009099");
  EXPECT_EQ(w.e_zh->text_u8(), "03-08-09-10-12-33");
}

TEST_F(checkreward_fixture, showing_empties_the_edits) {
  w.me_qs->set_text_u8("2009001");
  // show_modal blocks, so the steps are queued to run once its event loop starts; without the
  // click at the end it would not return.
  QTimer::singleShot(0, &w, [this] {
    EXPECT_EQ(w.me_qs->text_u8(), "       ");
    EXPECT_EQ(w.e_zh->text_u8(), "  -  -  -  -  -  ");
    EXPECT_EQ(w.e_spec->text_u8(), "  ");
    w.b_cancel->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
}

TEST_F(checkreward_fixture, a_kind_of_five_and_two_gets_its_masks) {
  test::use_kind(ctx, 5, 1, 35, 2, 1, 12);
  test::fill_history(ctx, {{1, 5, 12, 20, 35, 3, 12}}, 2010001);
  // Called after use_kind so that the masks follow the new kind: five pairs for the main numbers
  // and two for the special ones.
  w.set_kind_rows("前区:", "后区:");
  EXPECT_EQ(w.e_zh->edit_mask(), "!99-99-99-99-99;1;_");
  EXPECT_EQ(w.e_spec->edit_mask(), "!99-99;1;_");
  EXPECT_EQ(w.l_zh->text().toStdString(), "前区:");
  w.me_qs->set_text_u8("2010001");
  EXPECT_EQ(w.e_zh->text_u8(), "01-05-12-20-35");
  EXPECT_EQ(w.e_spec->text_u8(), "03-12");
}

TEST_F(checkreward_fixture, ok_refuses_numbers_outside_the_kind) {
  // The answers are queued before the window opens: 34 brings the message, the missing sixth
  // number the error, and the third click passes and closes with ok.
  sd.expect_message("号码34不在1到33之间");
  sd.expect_error("红号6不能为空");
  QTimer::singleShot(0, &w, [this] {
    w.e_zh->set_text_u8("01-02-03-04-05-34");
    w.e_spec->set_text_u8("01");
    w.b_ok->click();
    EXPECT_EQ(w.get_modal_result(), modal_result::none);
    w.e_zh->set_text_u8("01-02-03-04-05-");
    w.b_ok->click();
    w.e_zh->set_text_u8("01-02-03-04-05-33");
    w.b_ok->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(w.e_zh->text_u8(), "01-02-03-04-05-33");
}

}  // namespace
}  // namespace tesmira
