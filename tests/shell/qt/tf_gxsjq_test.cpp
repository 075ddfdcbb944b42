/*
 * Presses the buttons of the draw-data window Tf_gxsjq and of the dialogs Tf_addsj, Tf_xgzh and
 * Tf_qh, over a real record file in a temporary folder. The fixture saves three draws of a 6+1
 * kind and shows the window before each test body runs. A test queues the boxes it expects in the
 * scripted dialogs, then clicks, because the script has to hold an answer by the time a box opens.
 * Results are read from the widgets and, separately, from the file on disk, so a change that
 * reached only one of them is noticed.
 */
#include "shell/qt/tf_gxsjq.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "conditions/qt/tf_xgzh.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/kinds.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/record_file.h"
#include "platform_qt/qt_test_app.h"
#include "shell/qt/tf_addsj.h"
#include "shell/qt/tf_qh.h"
#include "platform/temp_folder.h"

namespace tesmira {
namespace {

namespace fs = std::filesystem;

// Members are destroyed in reverse order, so w, declared last, would go before the context, shell
// and dialogs it was built with.
struct gxsjq_fixture : ::testing::Test, testing::with_qt_app {
  app_context ctx;
  shell_state shell;
  scripted_dialogs d;
  tesmira::testing::temp_folder folder;
  // Initialised from folder, so it has to be declared after it.
  fs::path dir{folder.path()};
  std::unique_ptr<Tf_gxsjq> w;

  void SetUp() override {
    // What the script reports as wrong becomes a failure of the running test instead of passing
    // unnoticed.
    d.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    use(6, 1, 33, 1, 1, 16, "双色球");
    // The name is set before the first save, so the records land in the temporary folder.
    ctx.draw_store.set_file_name((dir / "basedata0.rec").string());
    // Issues count up from 2009001, giving 2009001 to 2009003. The seventh number of each draw is
    // the special one.
    test::fill_history(ctx, {{1, 2, 3, 4, 5, 6, 7}, {7, 8, 9, 10, 11, 12, 8}, {13, 14, 15, 16, 17, 18, 9}}, 2009001);
    // Saved here so that a test which expects a refusal can compare the file with these three
    // draws.
    ctx.draw_store.save();
    w = std::make_unique<Tf_gxsjq>(ctx, shell, d);
    w->FormShow();
  }
  void TearDown() override {
    // Checked after every test of the fixture, so an expectation queued in a test body cannot be
    // forgotten.
    EXPECT_EQ(d.pending(), 0u) << "a box the script expected was never shown";
    w.reset();
  }
  // Sets m main numbers out of mlo..mhi and s special numbers out of slo..shi. The group names are
  // set after the kind's name is written: under 双色球 the boxes speak of 红号 and 蓝号, under 七加七 of 主号
  // and 特别号.
  void use(int m, int mlo, int mhi, int s, int slo, int shi, const std::string& name) {
    test::use_kind(ctx, m, mlo, mhi, s, slo, shi);
    ctx.kind_table[0].name = name;
    kind_set_group_names(ctx);
  }
  // Only fills the three fields. The caller clicks Button2 to submit them, after queuing any box
  // it expects.
  void type(const std::string& issue, const std::string& main, const std::string& special) {
    w->e_qs->set_text_u8(issue);
    w->e_zh->set_text_u8(main);
    w->e_spec->set_text_u8(special);
  }
  // Reads the file afresh instead of asking the store, so it shows what was really saved. Element
  // 0 of a record is its issue.
  std::vector<std::int32_t> issues_in_file() const {
    std::vector<std::int32_t> out;
    for (const draw_record& r : read_records<draw_record>(ctx.draw_store.file_name())) out.push_back(r[0]);
    return out;
  }
  // Gives the issue followed by seven numbers, which covers a 6+1 draw or a 7+0 one. The index
  // counts from 0, while grid rows count draws from 1 below the heading; at() throws if the file
  // has no such record.
  std::vector<std::int32_t> record_in_file(std::size_t i) const {
    const draw_record r = read_records<draw_record>(ctx.draw_store.file_name()).at(i);
    return {r.f.begin(), r.f.begin() + 8};
  }
};

TEST_F(gxsjq_fixture, grid_shows_the_history_with_its_headings_and_colours) {
  EXPECT_EQ(w->windowTitle().toStdString(), "更新数据库（本数据仅供参考，请以福彩、体彩官方网站的开奖数据为准）");
  string_grid* g = w->findChild<string_grid*>("sg_sjk");
  ASSERT_TRUE(g);
  // One column for the issue, six for the main numbers and one for the special number.
  EXPECT_EQ(g->col_count(), 8);
  // The heading row plus three draws.
  EXPECT_EQ(g->row_count(), 4);
  EXPECT_EQ(g->cell(0, 0), "期数");
  EXPECT_EQ(g->cell(1, 0), "红号1");
  EXPECT_EQ(g->cell(7, 0), "蓝号");
  EXPECT_EQ(g->cell(0, 3), "2009003");
  EXPECT_EQ(g->cell(7, 3), "09");
  // The window opens with the newest draw selected, on its first number, not on the issue column.
  EXPECT_EQ(g->row(), 3);
  EXPECT_EQ(g->col(), 1);
  EXPECT_GT(g->col_width(1), 0);
  for (int c = 2; c < 8; ++c) EXPECT_EQ(g->col_width(c), g->col_width(1));
  // The arguments are column, then row: row 0 is the heading, column 0 the issue column, and the
  // cell at 4, 2 stands for the ordinary number cells.
  EXPECT_EQ(Tf_gxsjq::cell_colour(3, 0), rgb(255, 203, 179));
  EXPECT_EQ(Tf_gxsjq::cell_colour(0, 2), rgb(251, 232, 210));
  EXPECT_EQ(Tf_gxsjq::text_colour(0, 2), colors::blue);
  EXPECT_EQ(Tf_gxsjq::cell_colour(4, 2), rgb(206, 255, 255));
  EXPECT_EQ(Tf_gxsjq::text_colour(4, 2), colors::black);
  EXPECT_EQ(w->findChild<QLabel*>("l_zh")->text().toStdString(), "红号");
  // The mask has one group of two digits for each of the six main numbers, so it depends on the
  // kind.
  EXPECT_EQ(w->e_zh->edit_mask(), "!99-99-99-99-99-99;1;_");
  EXPECT_TRUE(w->b_picadd->isHidden());
  // The button for the graphical entry stays hidden until the group box is double-clicked.
  w->GroupBox2DblClick();
  EXPECT_FALSE(w->b_picadd->isHidden());
}

TEST_F(gxsjq_fixture, add_refuses_with_its_messages_and_saves) {
  d.expect_message("期数必须是七位比如2009001");
  // Five digits, so the length check refuses the issue although the numbers are sound.
  type("20094", "01-02-03-04-05-06", "07");
  w->Button2->click();
  EXPECT_EQ(w->e_zh->text_u8(), "01-02-03-04-05-06");  // typed values stay

  d.expect_message("请输入蓝号");
  type("2009004", "01-02-03-04-05-06", "");
  w->Button2->click();

  d.expect_message("号码40不在1到33之间");
  type("2009004", "01-02-40-04-05-06", "07");
  w->Button2->click();

  // The error names the empty field.
  d.expect_error("红号3不能为空");
  // The third pair is left blank. This refusal comes as an error box, unlike the message boxes
  // before it.
  type("2009004", "01-02-  -04-05-06", "07");
  w->Button2->click();
  // None of the four refusals so far may have written to the file.
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009002, 2009003}));

  // The draw stays typed: the user mends the issue instead of typing it all again.
  d.expect_message("数据库中已经存在此期的记录");
  type("2009002", "01-02-03-04-05-06", "07");
  w->Button2->click();
  EXPECT_EQ(w->e_qs->text_u8(), "2009002");
  EXPECT_EQ(w->e_zh->text_u8(), "01-02-03-04-05-06");
  EXPECT_EQ(w->e_spec->text_u8(), "07");

  // 33 and 16 are the top of their ranges and must be accepted. The main numbers are deliberately
  // out of order: the record keeps them as typed, with 33 first.
  type("2009004", "33-02-03-04-05-06", "16");
  w->Button2->click();
  EXPECT_EQ(record_in_file(3), (std::vector<std::int32_t>{2009004, 33, 2, 3, 4, 5, 6, 16}));
  EXPECT_EQ(w->sg_sjk->row_count(), 5);
  EXPECT_EQ(w->sg_sjk->cell(1, 4), "33");
}

// A refused correction keeps 修改开奖号 open with what was typed, to be
// mended: before, the refusal closed it and every edit was lost.
TEST_F(gxsjq_fixture, a_refused_modify_keeps_the_dialog_open_with_the_typed_texts) {
  Tf_xgzh editor(ctx, d);
  w->f_xgzh = &editor;
  // Exactly one of message and error is set in each row; the other is null and tells the test
  // which kind of box to queue.
  struct refusal {
    const char* name;
    draw_entry_texts typed;
    const char* message;  // a message box
    const char* error;    // or an error box
  };
  // Each row departs in one respect from the stored draw 2009002, 07-08-09-10-11-12 with 08, so a
  // refusal can come only from that change.
  const refusal refusals[] = {
      {"another draw's issue", {"2009003", "07-08-09-10-11-12", "08"}, "数据库中已经存在此期的记录", nullptr},
      {"a number twice", {"2009002", "03-03-09-10-11-12", "08"}, "红号03在一期中重复出现", nullptr},
      {"a number out of range", {"2009002", "07-08-09-10-11-34", "08"}, "号码34不在1到33之间", nullptr},
      {"no special number", {"2009002", "07-08-09-10-11-12", ""}, "请输入蓝号", nullptr},
      {"a blank field", {"2009002", "07-08-09-10-11-  ", "08"}, nullptr, "红号6不能为空"},
  };
  for (const refusal& r : refusals) {
    // Column 1, row 2: the second draw, 2009002, as row 0 is the heading.
    w->sg_sjk->select_cell(1, 2);
    // Starts false, so the case also fails if the timer's actions never run.
    bool stayed = false;
    QTimer::singleShot(0, [&] {
      editor.e_qs->set_text_u8(r.typed.issue);
      editor.e_zh->set_text_u8(r.typed.main);
      editor.e_spec->set_text_u8(r.typed.special);
      if (r.message) d.expect_message(r.message);
      else d.expect_error(r.error);
      QTest::mouseClick(editor.b_ok, Qt::LeftButton);
      testing::process_events();
      // Read before Cancel, while the editor should still be open. The special field only has to
      // begin with what was typed.
      stayed = editor.isVisible() && editor.e_qs->text_u8() == r.typed.issue &&
               editor.e_zh->text_u8() == r.typed.main && editor.e_spec->text_u8().find(r.typed.special) == 0;
      // Ends the showing; without it the click on b_modify would not return after a refusal.
      editor.b_cancel->click();
    });
    w->b_modify->click();
    EXPECT_TRUE(stayed) << r.name;
    EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009002, 2009003})) << r.name;
    EXPECT_EQ(record_in_file(1), (std::vector<std::int32_t>{2009002, 7, 8, 9, 10, 11, 12, 8})) << r.name;
  }
  // Mended in the same showing, the correction is saved and the dialog closes.
  w->sg_sjk->select_cell(1, 2);
  // Two presses of OK in one showing: 2009003 belongs to another draw and is refused, then 2009000
  // is free and goes through. The special number is not typed again, so the 08 loaded from the
  // record is kept.
  QTimer::singleShot(0, [&] {
    editor.e_qs->set_text_u8("2009003");
    d.expect_message("数据库中已经存在此期的记录");
    editor.b_ok->click();
    testing::process_events();
    editor.e_qs->set_text_u8("2009000");
    editor.e_zh->set_text_u8("07-08-09-10-11-13");
    editor.b_ok->click();
  });
  w->b_modify->click();
  EXPECT_FALSE(editor.isVisible());
  // 2009000 is lower than the other issues, so the corrected draw moves from second place to the
  // first record and to grid row 1.
  EXPECT_EQ(record_in_file(0), (std::vector<std::int32_t>{2009000, 7, 8, 9, 10, 11, 13, 8}));
  EXPECT_EQ(w->sg_sjk->cell(0, 1), "2009000");
}

// 修改 through the real edit dialog, answered by a user who changes one number.
TEST_F(gxsjq_fixture, modify_through_the_edit_dialog) {
  Tf_xgzh editor(ctx, d);
  w->f_xgzh = &editor;
  w->sg_sjk->select_cell(1, 1);
  // The checks at the start show that the editor was filled from the selected row before the user
  // touched it.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(editor.windowTitle().toStdString(), "修改开奖号");
    EXPECT_EQ(editor.e_qs->text_u8(), "2009001");
    EXPECT_EQ(editor.e_zh->text_u8(), "01-02-03-04-05-06");
    editor.e_zh->set_text_u8("01-02-03-04-05-33");
    editor.b_ok->click();
  });
  w->b_modify->click();
  EXPECT_EQ(record_in_file(0), (std::vector<std::int32_t>{2009001, 1, 2, 3, 4, 5, 33, 7}));
  // Cancel changes nothing.
  QTimer::singleShot(0, [&] {
    // OK would refuse a number given more than once. No box is queued here, so Cancel has to leave
    // without checking the text.
    editor.e_zh->set_text_u8("09-09-09-09-09-09");
    editor.b_cancel->click();
  });
  w->b_modify->click();
  EXPECT_EQ(record_in_file(0), (std::vector<std::int32_t>{2009001, 1, 2, 3, 4, 5, 33, 7}));
}

TEST_F(gxsjq_fixture, delete_and_clear_ask_first) {
  w->sg_sjk->select_cell(1, 2);
  // The first answer is no, and all three draws must remain; only the second question, answered
  // yes, deletes 2009002.
  d.expect_yes_no(false, "是否删除当前记录？", "删除");
  w->b_delete->click();
  EXPECT_EQ(issues_in_file().size(), 3u);
  d.expect_yes_no(true, "是否删除当前记录？", "删除");
  w->b_delete->click();
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009003}));
  EXPECT_EQ(w->sg_sjk->row_count(), 3);

  d.expect_yes_no(false, "清空数据库后，数据库里的数据都将被删除，是否继续?", "确认");
  w->Button4->click();
  // Two draws are left after the deletion, and a refused clear keeps both.
  EXPECT_EQ(ctx.draw_store.count(), 2);
  d.expect_yes_no(true, "清空数据库后，数据库里的数据都将被删除，是否继续?", "确认");
  w->Button4->click();
  EXPECT_EQ(ctx.draw_store.count(), 0);
  // Clearing must empty the file as well as the store, or the draws would be back when it is next
  // read.
  EXPECT_TRUE(issues_in_file().empty());
  EXPECT_EQ(w->sg_sjk->row_count(), 1);

  // An empty history: the only row is the heading, so there is no choice.
  d.expect_message("请先在上边的列表中选择一期需要修改的号码");
  w->b_modify->click();
  d.expect_message("请先在上边的列表中选择一期需要删除的号码");
  w->b_delete->click();
}

TEST_F(gxsjq_fixture, the_heading_row_stays_fixed_after_the_store_was_empty_and_filled_again) {
  // Emptying the store first brings the grid down to its heading row alone, the state from which
  // the fixed row must recover.
  d.expect_yes_no(true, "清空数据库后，数据库里的数据都将被删除，是否继续?", "确认");
  w->Button4->click();
  ASSERT_EQ(w->sg_sjk->row_count(), 1);
  const std::string file = (dir / "again.txt").string();
  write_file_atomically(file, "2009001 01 02 03 04 05 06 07 \r\n2009002 01 02 03 04 05 06 07 \r\n");
  // The boxes are queued in the order the import shows them: the file dialog, the question about
  // special numbers, then the result.
  d.expect_open_file(file, " 追加方式导入文件")
      .expect_yes_no(true, "是否有蓝号?", "选择")
      .expect_message("导入了2期开奖数据，0期已经存在而未导入");
  w->b_adddr->click();
  ASSERT_EQ(w->sg_sjk->row_count(), 3);
  EXPECT_EQ(w->sg_sjk->fixed_rows(), 1);
  // Ctrl+Home goes to the first draw, never into the heading.
  w->sg_sjk->setFocus();
  // sendEvent delivers the key before it returns, so the event may live on the stack and the
  // selection can be checked at once.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
  QApplication::sendEvent(w->sg_sjk, &press);
  EXPECT_EQ(w->sg_sjk->row(), 1);
  EXPECT_EQ(w->sg_sjk->col(), 1);
}

TEST_F(gxsjq_fixture, import_and_export_through_the_file_dialogs) {
  const std::string good = (dir / "new.txt").string();
  // One line is a new issue; the other repeats 2009002 with different numbers. The report
  // therefore counts one imported, one already there, and one of those in conflict.
  write_file_atomically(good, "2009004 01 02 03 04 05 06 07 \r\n2009002 01 02 03 04 05 06 07 \r\n");
  d.expect_open_file(good, " 追加方式导入文件")
      .expect_yes_no(true, "是否有蓝号?", "选择")
      .expect_message(
          "导入了1期开奖数据，1期已经存在而未导入，其中1期的号码与已有的不同：\n"
          "第2行：期号2009002已在数据库中，号码为红号07-08-09-10-11-12 蓝号08，此行为红号01-02-03-04-05-06 蓝号07，"
          "保留了数据库中的号码");
  w->b_adddr->click();
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009002, 2009003, 2009004}));
  EXPECT_EQ(w->sg_sjk->row_count(), 5);
  // An appending import keeps the stored numbers when an issue conflicts.
  EXPECT_EQ(record_in_file(1), (std::vector<std::int32_t>{2009002, 7, 8, 9, 10, 11, 12, 8}));

  const std::string bad = (dir / "bad.txt").string();
  // The first line is sound and only the second holds an x, yet nothing is imported: the four
  // draws survive even the overwriting import.
  write_file_atomically(bad, "2010001 01 02 03 04 05 06 07\r\n2010002 01 02 03 04 05 06 x\r\n");
  d.expect_open_file(bad, " 覆盖方式导入文件")
      .expect_yes_no(true, "是否有蓝号?", "选择")
      .expect_message("导入文件第2行：'x' 不是有效的整数值，数据库未作改动");
  w->b_overlapdr->click();
  EXPECT_EQ(issues_in_file().size(), 4u);

  // The user cancels the file dialog, so no further box may follow.
  d.expect_open_file(std::nullopt, " 覆盖方式导入文件");
  w->b_overlapdr->click();

  // The chosen name has no extension, and the export lands in result.txt. Answering no leaves the
  // special number out of each line.
  d.expect_save_file((dir / "result").string(), "导出到文本文件").expect_yes_no(false, "是否有蓝号？", "选择");
  w->b_dc->click();
  // 29 characters are the first line, 7 for the issue, 1 space, 6 times 3 for the numbers and 2
  // for the line end, which makes 28, plus the first digit of the next line.
  EXPECT_EQ(read_whole_file((dir / "result.txt").string()).substr(0, 29), "2009001 01 02 03 04 05 06 \r\n2");
}

// 覆盖导入 of a history in which one issue stands twice with other numbers:
// the first is kept, and the box after the import names the other line. The
// issue was never in the history: the box says it stood twice in the file.
TEST_F(gxsjq_fixture, overwrite_import_names_an_issue_given_twice_with_other_numbers) {
  const std::string file = (dir / "twice.txt").string();
  write_file_atomically(file,
                        "2026095 01 02 03 04 05 06 07 \r\n2026096 02 03 04 05 06 07 08 \r\n"
                        "2026096 09 10 11 12 13 14 15 \r\n2026097 03 04 05 06 07 08 09 \r\n");
  d.expect_open_file(file, " 覆盖方式导入文件")
      .expect_yes_no(true, "是否有蓝号?", "选择")
      .expect_message(
          "导入了3期开奖数据，1期在导入文件中重复出现，只取了第一次，其中1期的号码与已有的不同：\n"
          "第3行：期号2026096在第2行已经出现，号码为红号02-03-04-05-06-07 蓝号08，此行为红号09-10-11-12-13-14 蓝号15，"
          "保留了第2行的号码");
  w->b_overlapdr->click();
  // The three draws from the fixture are gone: an overwriting import replaces the history instead
  // of merging into it.
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2026095, 2026096, 2026097}));
  EXPECT_EQ(record_in_file(1), (std::vector<std::int32_t>{2026096, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(w->sg_sjk->row_count(), 4);
}

// A record of five main numbers: the box names the line it starts on, and
// that line alone (the next line, whose issue it took, is sound).
TEST_F(gxsjq_fixture, a_short_record_is_named_by_its_own_line) {
  const std::string file = (dir / "short.txt").string();
  // The second line has six numbers after its issue where this kind needs seven.
  write_file_atomically(file, "2026095 01 02 03 04 05 06 07 \r\n2026096 01 02 03 04 05 07 \r\n"
                              "2026097 03 04 05 06 07 08 09 \r\n");
  d.expect_open_file(file, " 追加方式导入文件")
      .expect_yes_no(true, "是否有蓝号?", "选择")
      .expect_message("导入文件第2行：期号2026096后只有6个号码，每期应有7个，数据库未作改动");
  w->b_adddr->click();
  // The sound first line, 2026095, was not added either: one bad record stops the whole import.
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009002, 2009003}));
}

// The boxes of the doors that would grow the history past what the next
// start reads (a limit of 4 stands in for the million).
TEST_F(gxsjq_fixture, import_and_add_stop_at_the_largest_history_the_reader_takes) {
  ctx.draw_store.set_draw_limit(4);
  const std::string file = (dir / "five.txt").string();
  std::string lines;
  // Five draws, 2026001 to 2026005, one more than the limit allows.
  for (int i = 0; i < 5; ++i) lines += std::to_string(2026001 + i) + " 01 02 03 04 05 06 07 \r\n";
  write_file_atomically(file, lines);
  d.expect_open_file(file, " 覆盖方式导入文件")
      .expect_yes_no(true, "是否有蓝号?", "选择")
      .expect_message(
          "导入文件中有5期开奖数据可以导入，导入后数据库将有5期，开奖数据文件最多只能保存4期开奖数据，数据库未作改动");
  w->b_overlapdr->click();
  // The size is checked before the old history is given up, so a refused overwrite leaves all
  // three draws.
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009002, 2009003}));

  // The fourth draw just reaches the limit and is accepted; the fifth is the first to be refused.
  type("2026001", "01-02-03-04-05-06", "07");
  w->Button2->click();
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009002, 2009003, 2026001}));
  type("2026002", "01-02-03-04-05-06", "07");
  d.expect_message("数据库中已经有4期开奖数据，开奖数据文件最多只能保存4期开奖数据，不能再添加");
  w->Button2->click();
  EXPECT_EQ(w->e_qs->text_u8(), "2026002");  // the draw stays typed
  EXPECT_EQ(issues_in_file().size(), 4u);
  EXPECT_EQ(w->sg_sjk->row_count(), 5);
}

// The kind editor takes 7 + 7 numbers; a draw text file holds nine a draw. Both
// imports refuse in Chinese, naming the limit, and change nothing.
TEST_F(gxsjq_fixture, import_on_a_kind_of_fourteen_numbers_is_refused_naming_the_limit) {
  use(7, 1, 35, 7, 1, 35, "七加七");
  // The window made in SetUp was shown under the 6+1 kind, so a new one is built and shown after
  // the kind has changed.
  w = std::make_unique<Tf_gxsjq>(ctx, shell, d);
  w->FormShow();
  const std::string file = (dir / "fourteen.txt").string();
  write_file_atomically(file, "2026095 01 02 03 04 05 06 07 01 02 03 04 05 06 07 \r\n");
  // Seven and seven make fourteen numbers, above the nine a line may hold. Both imports must give
  // this same text.
  const std::string refusal =
      "导入文件每期最多只能有9个号码，本彩票每期有14个号码（主号7个、特别号7个），不能导入，数据库未作改动";
  // The question says 特别号 here, not 蓝号, and the refusal comes only after it has been answered.
  d.expect_open_file(file, " 追加方式导入文件").expect_yes_no(true, "是否有特别号?", "选择").expect_message(refusal);
  w->b_adddr->click();
  d.expect_open_file(file, " 覆盖方式导入文件").expect_yes_no(true, "是否有特别号?", "选择").expect_message(refusal);
  w->b_overlapdr->click();
  EXPECT_EQ(issues_in_file(), (std::vector<std::int32_t>{2009001, 2009002, 2009003}));
}

TEST_F(gxsjq_fixture, online_update_runs_behind_the_banner) {
  std::vector<std::string> steps;
  // The three hooks replace the banner and the network update, and each notes its call so that the
  // order can be compared.
  w->show_wait_banner = [&](const std::string& t) { steps.push_back("show " + t); };
  w->run_web_update = [&] {
    steps.push_back("update");
    // Adds and saves a draw as an update would, so the fifth grid row below shows that the window
    // refreshes itself afterwards.
    test::append_draw(ctx, 2009004, {1, 2, 3, 4, 5, 6, 7});
    ctx.draw_store.save();
    return web_update_result{};
  };
  w->hide_wait_banner = [&] { steps.push_back("hide"); };
  w->Button1->click();
  EXPECT_EQ(steps, (std::vector<std::string>{"show 在线更新中，请稍候.", "update", "hide"}));
  EXPECT_EQ(w->sg_sjk->row_count(), 5);
}

// What of the page's draws was refused is told once the banner is down: told
// from inside the update, the box stood under the banner, which hid part of it.
TEST_F(gxsjq_fixture, online_update_tells_the_refused_draws_once_the_banner_is_down) {
  bool banner_up = false;
  w->show_wait_banner = [&](const std::string&) { banner_up = true; };
  w->hide_wait_banner = [&] { banner_up = false; };
  const std::string note = "在线更新取得的开奖数据中，1期不是本彩种的开奖数据，没有加入（第一期是期号2026101：红号01在一期中重复出现）。";
  w->run_web_update = [&] {
    web_update_result r;
    // The page was fetched and one draw refused, with none appended, so the box has to join the
    // sentence about no new draws with the note.
    r.fetched = true;
    r.refused = 1;
    r.draws_note = note;
    return r;
  };
  d.on_failure = [&](const std::string& why) { ADD_FAILURE() << why; };
  // In the box that tells what the pressed button came to.
  d.expect_message(std::string("在线更新完成，没有新的开奖数据。") + note);
  w->Button1->click();
  EXPECT_FALSE(banner_up);
}

TEST_F(gxsjq_fixture, online_update_without_a_notice_address_says_where_to_set_it) {
  w->run_web_update = [] {
    web_update_result r;
    // A reason set here is shown to the user word for word.
    r.unavailable = "没有设置公告网页的地址";
    return r;
  };
  d.expect_message("没有设置公告网页的地址");
  w->Button1->click();
}

// --- the graphical entry ---------------------------------------------------------------

TEST_F(gxsjq_fixture, graphical_entry_of_a_6_plus_1_kind) {
  Tf_addsj pad(ctx, d);
  pad.FormShow();
  // The buttons are indexed by the number they show, so index 0 has no number and stays hidden, as
  // do those above 33.
  EXPECT_TRUE(pad.numbers[0]->isHidden());
  EXPECT_FALSE(pad.numbers[33]->isHidden());
  EXPECT_TRUE(pad.numbers[34]->isHidden());
  EXPECT_EQ(pad.numbers[1]->pos(), QPoint(2, 2));
  EXPECT_EQ(pad.numbers[11]->pos(), QPoint(2, 37));
  // Ten buttons to a row, 35 pixels apart, starting at 2. Number 33 is third in the fourth row: 2
  // + 2 * 35 = 72 and 2 + 3 * 35 = 107.
  EXPECT_EQ(pad.numbers[33]->pos(), QPoint(72, 107));
  // Slots 0 to 5 take the main numbers and slot 6 the special one; slot 7 is not used by this
  // kind.
  EXPECT_FALSE(pad.slot_boxes[6]->isHidden());
  EXPECT_TRUE(pad.slot_boxes[7]->isHidden());

  pad.numbers[5]->on_enter();
  EXPECT_EQ(pad.pad_colour(5), pad_hover_colour);
  pad.numbers[5]->on_leave();
  EXPECT_EQ(pad.pad_colour(5), pad_normal_colour);

  // Clicked out of order on purpose: the slots show the main numbers ascending, 03 first and 33
  // last.
  for (int n : {12, 3, 33, 20, 9, 27}) pad.numbers[static_cast<std::size_t>(n)]->on_click();
  EXPECT_EQ(pad.slot_boxes[0]->text().toStdString(), "03");
  EXPECT_EQ(pad.slot_boxes[5]->text().toStdString(), "33");
  // Now the special numbers: the pad offers 1 .. 16 again, 3 included.
  EXPECT_EQ(pad.pad_colour(3), pad_normal_colour);
  EXPECT_TRUE(pad.numbers[3]->isEnabled());
  // 17 was a valid main number but lies outside the special range, so the pad disables it once the
  // main numbers are complete.
  EXPECT_FALSE(pad.numbers[17]->isEnabled());
  pad.numbers[3]->on_click();
  EXPECT_EQ(pad.pad_colour(3), pad_selected_colour);
  EXPECT_EQ(pad.slot_boxes[6]->text().toStdString(), "03");

  // The issue field is still empty. The picked numbers outlast both refusals, as the third press
  // saves them without a new choice.
  d.expect_message("期数必须是七位比如2009001");
  pad.b_add->click();
  d.expect_message("数据库中已经存在此期的记录");
  pad.e_qs->set_text_u8("2009003");
  pad.b_add->click();
  pad.e_qs->set_text_u8("2009004");
  pad.b_add->click();
  EXPECT_EQ(pad.get_modal_result(), modal_result::ok);
  // 3 appears as a main number and as the special one; the two groups are not compared with each
  // other.
  EXPECT_EQ(record_in_file(3), (std::vector<std::int32_t>{2009004, 3, 9, 12, 20, 27, 33, 3}));

  pad.b_reset->click();
  EXPECT_EQ(pad.slot_boxes[0]->text().toStdString(), "");
  pad.numbers[1]->on_click();
  pad.e_qs->set_text_u8("2009005");
  // The issue is valid, but only one number was picked after the reset.
  d.expect_message("本彩票中，添加的开奖数据不能少于7个");
  pad.b_add->click();
}

TEST_F(gxsjq_fixture, graphical_entry_of_a_7_of_49_kind) {
  use(7, 1, 49, 0, 1, 16, "七乐彩");
  // The draws from the fixture belong to the 6+1 kind. With the store emptied, the draw added
  // below is record 0.
  ctx.draw_store.clear(true);
  Tf_addsj pad(ctx, d);
  pad.FormShow();
  for (int n = 1; n <= 49; ++n) EXPECT_FALSE(pad.numbers[static_cast<std::size_t>(n)]->isHidden()) << n;
  // Ninth in the fifth row: 2 + 8 * 35 = 282 and 2 + 4 * 35 = 142.
  EXPECT_EQ(pad.numbers[49]->pos(), QPoint(282, 142));
  EXPECT_TRUE(pad.slot_boxes[7]->isHidden());
  // 49 is clicked first and must still end in the last slot; with no special numbers, all seven
  // are sorted together.
  for (int n : {49, 41, 45, 1, 2, 3, 40}) pad.numbers[static_cast<std::size_t>(n)]->on_click();
  EXPECT_EQ(pad.slot_boxes[6]->text().toStdString(), "49");
  pad.e_qs->set_text_u8("2010001");
  pad.b_add->click();
  const draw_record r = read_records<draw_record>(ctx.draw_store.file_name()).at(0);
  EXPECT_EQ((std::vector<std::int32_t>(r.f.begin(), r.f.begin() + 8)),
            (std::vector<std::int32_t>{2010001, 1, 2, 3, 40, 41, 45, 49}));
}

TEST_F(gxsjq_fixture, the_issue_picker_offers_the_current_history) {
  Tf_qh picker(ctx, d);
  picker.FormShow();
  EXPECT_EQ(picker.cb_qh->count(), 3);
  EXPECT_EQ(picker.cb_qh->text_u8(), "2009003");
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6, 7});
  // Puts the store on its second record, so the check after FormShow can tell whether filling the
  // list moved it.
  ctx.draw_store.go_to(2);
  picker.FormShow();
  EXPECT_EQ(picker.cb_qh->count(), 3);  // the forecast row is no issue to pick
  EXPECT_EQ(ctx.draw_store.recno(), 2);
  // With no history the list must be emptied, not left with the issues of the last showing.
  ctx.draw_store.clear(true);
  picker.FormShow();
  EXPECT_EQ(picker.cb_qh->count(), 0);
}

}  // namespace
}  // namespace tesmira
