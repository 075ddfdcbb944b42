/*
 * Tests the Tf_groupfilter dialog, which collects an ordered list of condition files and reports
 * whether to start. Files come in through scripted open dialogs or straight into lb_cond, and
 * files() reads them back in list order. A repeated file is kept, and the list outlives a modal
 * showing.
 */
#include "conditions/qt/tf_groupfilter.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "core/app_context.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

// Bases are built before members and members in the order written, so ctx and sd exist before w,
// which takes both.
struct groupfilter_fixture : ::testing::Test, testing::with_qt_app {
  app_context ctx;
  scripted_dialogs sd;
  Tf_groupfilter w{ctx, sd};
  groupfilter_fixture() {
    ctx.app_dir = "/opt/tesmira/";
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  }
  ~groupfilter_fixture() override { EXPECT_TRUE(sd.all_answered()); }
};

TEST_F(groupfilter_fixture, files_are_added_in_order_also_twice) {
  sd.expect_open_file("/opt/tesmira/save/a.zh", " 加入过滤条件文件")
      .expect_open_file("/opt/tesmira/save/b.zh")
      .expect_open_file("/opt/tesmira/save/a.zh")
      .expect_open_file(std::nullopt);
  for (int i = 0; i < 4; ++i) w.b_add->click();
  EXPECT_EQ(w.files(), (std::vector<std::string>{"/opt/tesmira/save/a.zh", "/opt/tesmira/save/b.zh",
                                                 "/opt/tesmira/save/a.zh"}));
  ASSERT_FALSE(sd.shown().empty());
  EXPECT_EQ(sd.shown()[0].text, "过滤条件文件(*.zh)|*.zh");
  EXPECT_EQ(sd.shown()[0].initial_dir, "/opt/tesmira/save/");
}

TEST_F(groupfilter_fixture, delete_removes_the_selected_line_only_and_clear_empties) {
  for (const char* f : {"a.zh", "b.zh", "c.zh"}) w.lb_cond->addItem(f);
  w.lb_cond->clearSelection();
  // With row -1 nothing is current, and Button1 must leave all three lines alone.
  w.lb_cond->setCurrentRow(-1);
  w.Button1->click();
  EXPECT_EQ(w.lb_cond->count(), 3);
  w.lb_cond->setCurrentRow(1);
  w.Button1->click();
  EXPECT_EQ(w.files(), (std::vector<std::string>{"a.zh", "c.zh"}));
  w.Button4->click();
  EXPECT_EQ(w.lb_cond->count(), 0);
}

TEST_F(groupfilter_fixture, start_is_ok_and_back_is_cancel_and_the_list_stays) {
  w.lb_cond->addItem("a.zh");
  // Queued first, because show_modal() blocks until a button closes the dialog.
  QTimer::singleShot(0, &w, [this] { w.Button2->click(); });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  QTimer::singleShot(0, &w, [this] { w.Button3->click(); });
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
  EXPECT_EQ(w.lb_cond->count(), 1);
}

}  // namespace
}  // namespace tesmira
