// The exclude-list dialog around the list.
#include "conditions/qt/tf_zq_lczh.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "conditions/qt/tf_hint.h"
#include "core/app_context.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

using combos = std::vector<std::vector<std::int32_t>>;

// ctx and sd are declared before the windows built from them, so they are constructed first and
// destroyed last. The constructor body links the hint window before a test can click Button2.
struct zq_lczh_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  scripted_dialogs sd;
  Tf_zq_lczh w{ctx, sd};
  Tf_hint hint{sd};
  zq_lczh_fixture() {
    w.f_hint = &hint;
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  }
  // An answer that was scripted but never asked for fails the test here, so a button that opens no
  // dialog cannot pass unnoticed.
  ~zq_lczh_fixture() override { EXPECT_TRUE(sd.all_answered()); }
};

TEST_F(zq_lczh_fixture, save_then_load_gives_the_trimmed_lines) {
  w.m_delete->set_text_u8("  01 02 03 04 05 06 \n\n07 08 09 10 11 12");
  // The scripted name has no extension, yet the bytes are read from list.txt, so saving has to add
  // it.
  sd.expect_save_file(dir.file("list"), "保存要滤除的组号");
  w.b_save->click();
  // Outer blanks are cut from the first line, the empty line survives, and the last line also ends
  // in CR LF.
  EXPECT_EQ(testing::read_bytes(dir.file("list.txt")), "01 02 03 04 05 06\r\n\r\n07 08 09 10 11 12\r\n");
  // The memo is emptied first, so the lines seen after loading must come from the file.
  w.Button1->click();
  EXPECT_EQ(w.m_delete->text_u8(), "");
  sd.expect_open_file(dir.file("list.txt"), " 打开要滤除的组号存储文件");
  w.b_load->click();
  EXPECT_EQ(w.lines(), (std::vector<std::string>{"01 02 03 04 05 06", "", "07 08 09 10 11 12"}));
  // The empty line refuses the list for the combination page.
  EXPECT_EQ(w.parsed_list().error, "第2行号码组有误，请正确填入");
}

TEST_F(zq_lczh_fixture, a_failed_load_keeps_the_memo) {
  w.m_delete->set_text_u8("01 02 03 04 05 06");
  // A file name that cannot be opened must report an error. The second attempt answers the dialog
  // with no file and expects none. Both leave the memo as it was.
  sd.expect_open_file(dir.file("missing.txt")).expect_error();
  w.b_load->click();
  EXPECT_EQ(w.m_delete->text_u8(), "01 02 03 04 05 06");
  sd.expect_open_file(std::nullopt);
  w.b_load->click();
  EXPECT_EQ(w.m_delete->text_u8(), "01 02 03 04 05 06");
}

TEST_F(zq_lczh_fixture, hint_shows_the_example_then_its_caption_returns) {
  std::string caption, text;
  // The click on Button2 blocks while the hint is open, so the check is queued beforehand and runs
  // inside the hint's event loop. It must close the hint, or the click would never return.
  QTimer::singleShot(0, &hint, [&] {
    caption = hint.windowTitle().toStdString();
    text = hint.m_hint->text_u8();
    EXPECT_EQ(hint.m_hint->textCursor().position(), 0);
    hint.QWidget::close();
  });
  w.Button2->click();
  EXPECT_EQ(caption, "滤除组号输入提示");
  EXPECT_EQ(text, exclude_hint(6));
  EXPECT_EQ(hint.windowTitle().toStdString(), "提示");
}

TEST_F(zq_lczh_fixture, ok_and_cancel_end_the_dialog_and_the_memo_stays) {
  w.m_delete->set_text_u8("01 05 12 20 28 33");
  QTimer::singleShot(0, &w, [this] { w.b_ok->click(); });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(w.parsed_list().combinations, (combos{{1, 5, 12, 20, 28, 33}}));
  // The same window is shown a second time, so the first result must not linger: ok has to become
  // cancel.
  QTimer::singleShot(0, &w, [this] { w.b_cancel->click(); });
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
  EXPECT_EQ(w.m_delete->text_u8(), "01 05 12 20 28 33");
}

}  // namespace
}  // namespace tesmira
