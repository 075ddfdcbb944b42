// The draw-data window over a history file that could not be read: every
// change is refused with a box naming the file, and what the user typed stays.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kinds.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/tf_gxsjq.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

// Each test starts with a store whose open has already failed and a window shown over it.
struct unreadable_gxsjq : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  shell_state shell;
  scripted_dialogs d;
  std::string path;
  std::unique_ptr<Tf_gxsjq> w;

  void SetUp() override {
    d.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    ctx.kind_table[0].name = "双色球";
    kind_set_group_names(ctx);
    path = dir.file("basedata0.rec");
    // A folder stands where the record file should be, which makes reading fail. The folder inside
    // it keeps it from being empty, so a plain remove or rename cannot quietly replace it.
    fs::create_directories(path + "/mine");
    ctx.draw_store.set_file_name(path);
    // The open has to fail before the window is built; the refusals tested below follow from it.
    EXPECT_THROW(ctx.draw_store.open(), io_error);
    w = std::make_unique<Tf_gxsjq>(ctx, shell, d);
    w->FormShow();
  }
  void TearDown() override {
    EXPECT_EQ(d.pending(), 0u) << "a box the script expected was never shown";
    w.reset();
    // Whatever a test pressed, what stood at the path must still be there.
    EXPECT_TRUE(fs::is_directory(path + "/mine"));
  }
};

TEST_F(unreadable_gxsjq, add_import_and_clear_are_refused_naming_the_file) {
  d.expect_error(draw_file_save_refusal(path));
  w->e_qs->set_text_u8("2009004");
  w->e_zh->set_text_u8("01-02-03-04-05-06");
  w->e_spec->set_text_u8("07");
  w->Button2->click();
  EXPECT_EQ(w->e_qs->text_u8(), "2009004");  // nothing typed is lost
  EXPECT_EQ(ctx.draw_store.count(), 0);
  // Only the heading row: a draw that could not be saved must not appear in the grid.
  EXPECT_EQ(w->sg_sjk->row_count(), 1);

  const std::string text = dir.file("draws.txt");
  write_file_atomically(text, "2009004 01 02 03 04 05 06 07\r\n");
  // The refusal comes last, after the file has been chosen and the question answered.
  d.expect_open_file(text, " 覆盖方式导入文件").expect_yes_no(true, "是否有蓝号?", "选择").expect_error(draw_file_save_refusal(path));
  w->b_overlapdr->click();
  EXPECT_EQ(ctx.draw_store.count(), 0);

  // Clearing still asks first; the refusal follows the yes.
  d.expect_yes_no(true, "清空数据库后，数据库里的数据都将被删除，是否继续?", "确认").expect_error(draw_file_save_refusal(path));
  w->Button4->click();
  EXPECT_EQ(w->sg_sjk->row_count(), 1);
}

}  // namespace
}  // namespace tesmira
