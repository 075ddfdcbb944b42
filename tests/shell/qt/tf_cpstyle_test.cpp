/*
 * Tests the dialog that picks a kind and edits its name, number ranges and counts, working through
 * its widgets as a user would. Each test gets a fresh folder, context and dialog, changes the
 * editor's boxes, presses `Button1` to save, and compares places that hold the kind:
 * `ctx.kind_table`, the kind file on disk and the caption of the kind's button. A refused save
 * must leave them as they were. Messages and questions are scripted on `sd` before the dialog is
 * shown, because showing it blocks until it closes.
 */
#include "shell/qt/tf_cpstyle.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/kind_file.h"
#include "core/kinds.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform/temp_folder.h"
#include "platform_qt/qt_test_app.h"
#include "platform_qt/typing.h"

namespace tesmira {
namespace {

// Members are destroyed in reverse order, so `w` goes before the context and the scripted dialogs
// it was built with, and the folder goes last.
struct cpstyle_fixture : ::testing::Test, testing::with_qt_app {
  testing::temp_folder dir;
  app_context ctx;
  scripted_dialogs sd;
  std::unique_ptr<Tf_cpstyle> w;

  void SetUp() override {
    sd.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    // The folder must be set before the load, since the path of the kind file is made from it. The
    // load also has to leave a kind file in the empty folder: several tests read it before
    // anything was saved.
    ctx.app_dir = dir.dir();
    kind_file_load(ctx);
    make_kind_current(ctx, 0);
    w = std::make_unique<Tf_cpstyle>(ctx, sd);
  }
  // A scripted message or question that never came up fails the test here, so every expectation
  // set on `sd` also checks that the dialog spoke.
  void TearDown() override { EXPECT_TRUE(sd.all_answered()); }
  // Kind 0 with two draws in its history, numbered 1 .. 7 and 2 .. 8.
  void open_two_draws() {
    std::vector<draw_record> recs(2);
    // Field 0 takes the draw's number, 2020001 or 2020002. Kind 0 starts with six main numbers, so
    // fields 1 to 6 are the main ones: 1..6 in the first draw and 2..7 in the second, with 7 and 8
    // left for the special number. The question texts in the tests below depend on these values.
    for (int i = 0; i < 2; ++i) {
      recs[static_cast<std::size_t>(i)][0] = 2020001 + i;
      for (int k = 1; k <= 7; ++k) recs[static_cast<std::size_t>(i)][k] = k + i;
    }
    write_records(draw_file_path(ctx.app_dir, 0), recs);
    ctx.draw_store.set_file_name(draw_file_path(ctx.app_dir, 0));
    ASSERT_TRUE(ctx.draw_store.open());
  }
  // The kind as the file holds it now.
  tcpstyle stored(int i) {
    const std::string bytes = read_whole_file(kind_file_path(ctx.app_dir));
    kind_record r{};
    // Records lie back to back, so kind i starts at byte i * kind_record_size. The file must hold
    // at least i + 1 records.
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kind_record_size), kind_record_size, r.begin());
    return kind_record_decode(r);
  }
  // Shows the chooser modally, runs `act` inside, then closes it by 确定.
  void run(std::function<void()> act) {
    // The timer is queued first because `show_modal` returns only when the dialog closes; it fires
    // inside the modal event loop. Locals of the test that `act` captures by reference are still
    // alive then. An ASSERT that fails in `act` leaves only `act`, so 确定 is still pressed and the
    // test does not hang.
    QTimer::singleShot(0, w.get(), [this, act] {
      act();
      w->b_ok->click();
    });
    EXPECT_EQ(w->show_modal(), modal_result::ok);
  }
};

TEST_F(cpstyle_fixture, showing_lists_the_kinds_and_selects_the_current_one) {
  // The name changes after SetUp has built the dialog, so the button captions must be taken from
  // the table at the time of showing.
  ctx.kind_table[2].name = "双色球";
  ctx.kind.index = 2;
  run([this] {
    EXPECT_EQ(w->rb[0]->text().toStdString(), "自定义彩种0");
    EXPECT_EQ(w->rb[2]->text().toStdString(), "双色球");
    EXPECT_TRUE(w->rb[2]->checked());
    EXPECT_EQ(w->e_cpmm->text_u8(), "双色球");
    EXPECT_EQ(w->combo_zh_to->text_u8(), "33");
    EXPECT_EQ(w->combo_spec_to->text_u8(), "16");
    EXPECT_TRUE(w->cb_hasspec->checked());
    EXPECT_TRUE(w->combo_spec_to->isEnabled());
    // The choices run from 0 to 49, which makes 50 items, and the item at index 49 is the number
    // 49.
    EXPECT_EQ(w->combo_zh_from->count(), 50);
    EXPECT_EQ(w->combo_zh_from->item_u8(49), "49");
    EXPECT_FALSE(w->rb[7]->isVisibleTo(w.get()));
    EXPECT_TRUE(w->rb[6]->isVisibleTo(w.get()));
    // Selecting another kind fills the editor with it.
    w->rb[4]->click();
  });
  EXPECT_EQ(w->selected_kind(), 4);
  EXPECT_EQ(w->e_cpmm->text_u8(), "自定义彩种4");
}

TEST_F(cpstyle_fixture, the_close_box_counts_as_ok_with_the_kind_selected) {
  // `run` is not used here, as it would press 确定; closing the window has to end `show_modal` by
  // itself.
  QTimer::singleShot(0, w.get(), [this] {
    w->rb[3]->click();
    w->close();
  });
  w->show_modal();
  EXPECT_EQ(w->selected_kind(), 3);
}

TEST_F(cpstyle_fixture, an_edit_is_saved_into_the_table_the_file_and_the_button) {
  run([this] {
    // Kind 0 is the current kind while kind 1 is edited: the save must go to the kind selected in
    // the dialog, not to `ctx.kind.index`.
    w->rb[1]->click();
    w->e_cpmm->set_text_u8("超级大乐透");
    w->combo_zh_count->set_text_u8("5");
    w->combo_zh_to->set_text_u8("35");
    w->combo_spec_count->set_text_u8("2");
    w->combo_spec_to->set_text_u8("12");
    w->Button1->click();
    EXPECT_EQ(w->rb[1]->text().toStdString(), "超级大乐透");
  });
  const tcpstyle& k = ctx.kind_table[1];
  EXPECT_EQ(k.name, "超级大乐透");
  EXPECT_EQ(k.main_count, 5);
  EXPECT_EQ(k.main_max, 35);
  EXPECT_EQ(k.special_count, 2);
  EXPECT_EQ(k.special_max, 12);
  const tcpstyle f = stored(1);
  EXPECT_EQ(f.name, "超级大乐透");
  EXPECT_EQ(f.main_count, 5);
  EXPECT_EQ(f.special_max, 12);
  // The file holds the whole table of 21 records, not just the edited one.
  EXPECT_EQ(read_whole_file(kind_file_path(ctx.app_dir)).size(), 21 * kind_record_size);
}

TEST_F(cpstyle_fixture, a_failed_edit_leaves_the_kind_and_the_file_unchanged) {
  const std::string before = read_whole_file(kind_file_path(ctx.app_dir));
  // The first press fails on text that is no number, the second on a range: 40 as the minimum lies
  // above the kind's maximum of 33. The valid name and count typed along with them must not be
  // taken over either, so `main_count` stays 6 instead of becoming 5.
  sd.expect_message("特别号最大值：'3a' 不是有效的整数值");
  sd.expect_message("主号取值范围必须满足 0 <= 最小值 <= 最大值 <= 49");
  run([this] {
    w->rb[2]->click();
    w->e_cpmm->set_text_u8("改了名字");
    w->combo_zh_count->set_text_u8("5");
    w->combo_spec_to->set_text_u8("3a");
    w->Button1->click();
    w->combo_spec_to->set_text_u8("12");
    w->combo_zh_from->set_text_u8("40");
    w->Button1->click();
    EXPECT_EQ(w->rb[2]->text().toStdString(), "自定义彩种2");
  });
  const tcpstyle& k = ctx.kind_table[2];
  EXPECT_EQ(k.name, "自定义彩种2");
  EXPECT_EQ(k.main_count, 6);
  EXPECT_EQ(k.main_min, 1);
  EXPECT_EQ(k.special_max, 16);
  EXPECT_EQ(read_whole_file(kind_file_path(ctx.app_dir)), before);
}

TEST_F(cpstyle_fixture, unticking_special_numbers_stores_count_zero) {
  // Starting from 2 shows that the 0 stored later comes from unticking the box. The special range
  // is kept, with its maximum still 16, so ticking the box again does not lose it.
  ctx.kind_table[0].special_count = 2;
  run([this] {
    w->cb_hasspec->click();
    EXPECT_FALSE(w->combo_spec_from->isEnabled());
    EXPECT_FALSE(w->combo_spec_count->isEnabled());
    w->Button1->click();
    EXPECT_EQ(w->combo_spec_count->text_u8(), "0");
  });
  EXPECT_EQ(ctx.kind_table[0].has_special, 0);
  EXPECT_EQ(stored(0).has_special, 0);
  EXPECT_EQ(stored(0).special_count, 0);
  EXPECT_EQ(stored(0).special_max, 16);
  // Ticked again, the count is the user's to set.
  run([this] {
    EXPECT_FALSE(w->cb_hasspec->checked());
    w->cb_hasspec->click();
    EXPECT_TRUE(w->combo_spec_count->isEnabled());
    w->combo_spec_count->set_text_u8("1");
    w->Button1->click();
  });
  EXPECT_EQ(stored(0).has_special, 1);
  EXPECT_EQ(kind_values_of(ctx.kind_table[0], 0).special_count, 1);
}

TEST_F(cpstyle_fixture, a_name_the_kind_file_cannot_hold_is_refused) {
  const std::string before = read_whole_file(kind_file_path(ctx.app_dir));
  sd.expect_message("彩种命名中的“🎲”不能保存在彩种文件中，请改用其他字符");
  run([this] {
    // One such character refuses the whole name, and the message quotes only that character.
    w->e_cpmm->set_text_u8("乐透🎲");
    w->Button1->click();
    EXPECT_EQ(w->rb[0]->text().toStdString(), "自定义彩种0");
  });
  EXPECT_EQ(ctx.kind_table[0].name, "自定义彩种0");
  EXPECT_EQ(read_whole_file(kind_file_path(ctx.app_dir)), before);
}

// Pasted into the name box, a tab or a line break was stored: every window
// showed it as a blank. The refusal says which character, and where.
TEST_F(cpstyle_fixture, a_name_with_a_control_character_is_refused_naming_it) {
  const std::string before = read_whole_file(kind_file_path(ctx.app_dir));
  // The position in the message counts characters, not UTF-8 bytes: the two characters before the
  // tab in the first case take six bytes, yet the tab is number 3. \xC2\x85 is the two-byte form
  // of U+0085 and counts as one character.
  const struct {
    const char* pasted;
    const char* refusal;
  } cases[] = {
      {"双色\t球", "彩种命名的第 3 个字符是制表符，彩种名称中不能有制表符、换行符等控制字符，请删去后再保存"},
      {"大乐透\n", "彩种命名的第 4 个字符是换行符，彩种名称中不能有制表符、换行符等控制字符，请删去后再保存"},
      {"a\rb", "彩种命名的第 2 个字符是回车符，彩种名称中不能有制表符、换行符等控制字符，请删去后再保存"},
      {"七\x1B", "彩种命名的第 2 个字符是控制字符 U+001B，彩种名称中不能有制表符、换行符等控制字符，请删去后再保存"},
      {"\xC2\x85x", "彩种命名的第 1 个字符是控制字符 U+0085，彩种名称中不能有制表符、换行符等控制字符，请删去后再保存"},
  };
  // All refusals are queued up front, in the order of the pastes, because the five saves happen
  // within one showing.
  for (const auto& c : cases) sd.expect_message(c.refusal);
  run([this, &cases] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.pasted);
      // Pasted as a user does: the name box emptied, then Ctrl+V.
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
      QTest::mouseClick(w->e_cpmm, Qt::LeftButton);
      QTest::keyClick(w->e_cpmm, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(w->e_cpmm, Qt::Key_Delete);
      QTest::keyClick(w->e_cpmm, Qt::Key_V, Qt::ControlModifier);
      // Checks that the box kept the control character; had it dropped or replaced it, the save
      // would be judging a different name.
      ASSERT_EQ(w->e_cpmm->text_u8(), c.pasted);
      QTest::mouseClick(w->Button1, Qt::LeftButton);
      EXPECT_EQ(w->rb[0]->text().toStdString(), "自定义彩种0");
    }
  });
  EXPECT_EQ(ctx.kind_table[0].name, "自定义彩种0");
  EXPECT_EQ(read_whole_file(kind_file_path(ctx.app_dir)), before);
}

// 否 left the refused values in the boxes, and 确定 then closed as if they
// were the kind's.
TEST_F(cpstyle_fixture, a_change_answered_no_shows_the_kind_as_it_stands) {
  open_two_draws();
  const std::string before = read_whole_file(kind_file_path(ctx.app_dir));
  // Both draws fall outside 3..30: the first has 1 and 2 among its main numbers, the second has 2.
  // Their special numbers 7 and 8 fit 1..12. The counts stay the same, so the question speaks of
  // ranges only.
  sd.expect_yes_no(false,
                   "彩种“自定义彩种0”已有 2 期开奖数据。号码范围将改为 3..30，1..12。其中 2 期的号码不在新的范围内。"
                   "是否仍要修改？",
                   "修改彩种");
  QTimer::singleShot(0, w.get(), [this] {
    QTest::mouseClick(w->e_cpmm, Qt::LeftButton);
    QTest::keyClick(w->e_cpmm, Qt::Key_A, Qt::ControlModifier);
    testing::type_keys(w->e_cpmm, QString::fromUtf8("七乐彩"));
    testing::type_into(w->combo_zh_from, "3", testing::commit::leave);
    testing::type_into(w->combo_zh_to, "30", testing::commit::leave);
    testing::type_into(w->combo_spec_to, "12", testing::commit::leave);
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(w->e_cpmm->text_u8(), "自定义彩种0");
    EXPECT_EQ(w->combo_zh_from->text_u8(), "1");
    EXPECT_EQ(w->combo_zh_to->text_u8(), "33");
    EXPECT_EQ(w->combo_spec_to->text_u8(), "16");
    EXPECT_EQ(w->rb[0]->text().toStdString(), "自定义彩种0");
    QTest::mouseClick(w->b_ok, Qt::LeftButton);
  });
  EXPECT_EQ(w->show_modal(), modal_result::ok);
  EXPECT_EQ(ctx.kind_table[0].name, "自定义彩种0");
  EXPECT_EQ(ctx.kind_table[0].main_max, 33);
  EXPECT_EQ(read_whole_file(kind_file_path(ctx.app_dir)), before);
}

TEST_F(cpstyle_fixture, changing_the_counts_of_a_kind_with_draws_asks_and_no_keeps_it) {
  open_two_draws();
  const std::string before = read_whole_file(kind_file_path(ctx.app_dir));
  // Five main and two special numbers still fill seven fields, but field 6 turns from main to
  // special: the first draw would read as 1..5 with 6 and 7. Every number fits the new ranges, so
  // the text has no sentence about draws outside them.
  const std::string question =
      "彩种“自定义彩种0”已有 2 期开奖数据。改变号码个数后，这些开奖号码将按主号 5 个、特别号 2 "
      "个重新解读，各号码会错位。号码范围将改为 1..33，1..12。是否仍要修改？";
  sd.expect_yes_no(false, question, "修改彩种");
  sd.expect_yes_no(true, question, "修改彩种");
  run([this, &before] {
    w->combo_zh_count->set_text_u8("5");
    w->combo_spec_count->set_text_u8("2");
    w->combo_spec_to->set_text_u8("12");
    w->Button1->click();
    EXPECT_EQ(ctx.kind_table[0].main_count, 6);
    EXPECT_EQ(read_whole_file(kind_file_path(ctx.app_dir)), before);
    // The values are typed again because 否 put the kind's own values back into the boxes; without
    // this the second save would change nothing and the second question would not come.
    w->combo_zh_count->set_text_u8("5");
    w->combo_spec_count->set_text_u8("2");
    w->combo_spec_to->set_text_u8("12");
    w->Button1->click();
  });
  EXPECT_EQ(ctx.kind_table[0].main_count, 5);
  EXPECT_EQ(stored(0).main_count, 5);
  EXPECT_EQ(stored(0).special_count, 2);
}

TEST_F(cpstyle_fixture, a_kind_file_unreadable_at_start_is_not_saved_over) {
  const std::string path = kind_file_path(ctx.app_dir);
  // The file has to go first, since a directory cannot be created under a name in use. Loading
  // again then fails to read it and records that in the context.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  kind_file_load(ctx);
  ASSERT_FALSE(ctx.kind_file_unreadable.empty());
  sd.expect_error(kind_file_refusal(ctx));
  run([this] {
    w->e_cpmm->set_text_u8("双色球");
    w->Button1->click();
    EXPECT_EQ(w->rb[0]->text().toStdString(), "自定义彩种0");
  });
  EXPECT_EQ(ctx.kind_table[0].name, "自定义彩种0");
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_NE(kind_file_refusal(ctx).find(path), std::string::npos);
}

TEST_F(cpstyle_fixture, the_start_kind_byte_is_written_back_as_the_file_held_it) {
  std::string bytes = read_whole_file(kind_file_path(ctx.app_dir));
  // The first byte of each record is set to 4, which differs from the selected kind 0, so the two
  // cannot be mistaken for each other in the result.
  for (int i = 0; i < kind_count; ++i) bytes[static_cast<std::size_t>(i) * kind_record_size] = 4;
  write_file_atomically(kind_file_path(ctx.app_dir), bytes);
  // As at start: the loader keeps the byte in the context.
  kind_file_load(ctx);
  EXPECT_EQ(ctx.start_kind, 4);
  // The file losing it meanwhile does not lose it.
  for (int i = 0; i < kind_count; ++i) bytes[static_cast<std::size_t>(i) * kind_record_size] = 0;
  write_file_atomically(kind_file_path(ctx.app_dir), bytes);
  // Saving without an edit still writes the table. The 4 must come from the context, as the file
  // now holds 0, and it must reach every record, not only that of the selected kind.
  run([this] { w->Button1->click(); });
  const std::string after = read_whole_file(kind_file_path(ctx.app_dir));
  for (int i = 0; i < kind_count; ++i) EXPECT_EQ(after[static_cast<std::size_t>(i) * kind_record_size], 4);
}

}  // namespace
}  // namespace tesmira
