/*
 * Drives the filter menu of a combination page as a user would: a test triggers an action by its
 * object name, then compares the model, the panel rows, the written files and the filter results.
 * The fixture gives each test its own page on a temporary folder and replaces the menu's
 * open_text_file, so files are recorded instead of opened. Boxes have to be scripted before the
 * action that shows them, because an action runs to its end before trigger returns. A dialog that
 * waits for the user is answered by a zero timer, also set up beforehand.
 */
#include "conditions/qt/zh_condition_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "combine/batch_filter.h"
#include "combine/condition_file.h"
#include "combine/restore_points.h"
#include "conditions/condition_listing.h"
#include "conditions/panel_logic.h"
#include "conditions/qt/tf_condchoice.h"
#include "conditions/qt/tf_groupfilter.h"
#include "platform/qt/text_viewer.h"
#include "platform/record_file.h"
#include "platform/text_file.h"
#include "zh_fixture.h"

namespace tesmira {
namespace {

struct zh_menu_test : test::zh_fixture {
  QTemporaryDir dir;
  std::string app;
  std::vector<std::string> opened;
  zh_condition_menu* menu = nullptr;

  void SetUp() override {
    // Comes first because make_page sets ctx.app_dir to the base fixture's folder; assigned any
    // earlier, the path chosen below would be overwritten.
    make_page();
    app = dir.path().toStdString() + "/";
    ctx.app_dir = app;
    std::filesystem::create_directories(app + "database");
    std::filesystem::create_directories(app + "save");
    // Each row is six main numbers and the special one. The right-and-wrong tests call the second
    // row issue 2020002: 1 3 5 7 9 11 is all odd and evenly spaced, so it breaks the conditions
    // set there.
    test::fill_history(ctx, {{2, 9, 15, 21, 28, 33, 5}, {1, 3, 5, 7, 9, 11, 2}, {4, 8, 16, 22, 27, 31, 9}});
    page->show_window();
    menu = page->findChild<zh_condition_menu*>("zh_condition_menu");
    ASSERT_NE(menu, nullptr);
    // Returning true tells the menu that the file was taken. The tests of the built-in viewer put
    // in a function that returns false.
    menu->open_text_file = [this](const std::string& path) {
      opened.push_back(path);
      return true;
    };
  }
  // The ASSERT leaves only this helper, not the calling test, so after a wrong name the test goes
  // on and its later checks fail too.
  void trigger(const char* name) {
    auto* a = page->findChild<QAction*>(name);
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  // The slot must be one that has a row on the panel, as the pointer is used without a check.
  const condition_panel::classic_row& row(int slot) { return *panel().row_of(slot); }
  // Slot 25 (和值) tells which run or file a set of conditions came from.
  void mark(int n) {
    // Clearing before adding leaves exactly one value, which marked() relies on. show_model then
    // carries the change to the panel, so that model and row agree before the action under test.
    condition_model& m = page->conditions();
    m.set_classic(25, true);
    m.classic_values(25)->clear();
    m.classic_values(25)->add(n);
    panel().show_model();
  }
  // Reads the model, not the panel, with items counted from 1. An empty or longer list gives -1,
  // so a reset never looks like a mark.
  int marked() {
    const tseqlist* l = page->conditions().classic_values(25);
    return l->count() == 1 ? l->item(1) : -1;
  }
};

TEST_F(zh_menu_test, the_menu_and_its_restore_submenu) {
  std::vector<std::string> captions;
  for (QAction* a : menu->pm_gl->actions()) captions.push_back(a->text().toStdString());
  EXPECT_EQ(captions,
            (std::vector<std::string>{"重置", "保存条件", "载入条件", "显示条件", "恢复操作", "条件对错", "批量过滤"}));
  captions.clear();
  // Separators become a dash, so their position is compared along with the captions.
  for (QAction* a : menu->n_restore->actions()) captions.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"载入常规过滤条件", "覆盖常规过滤条件", "-", "载入上次退出前的过滤条件",
                                                "恢复上一次过滤条件"}));
  EXPECT_EQ(menu->b_gl->text().toStdString(), "过滤操作");
}

TEST_F(zh_menu_test, any_mouse_button_opens_the_menu_below_the_button) {
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    // Only a press is sent, without a release, so the menu has to open on the press itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), menu->b_gl->mapToGlobal(QPointF(5, 5)), b, b,
                      Qt::NoModifier);
    QApplication::sendEvent(menu->b_gl, &press);
    EXPECT_TRUE(menu->pm_gl->isVisible());
    // The point (0, height) is the button's lower left corner; mapping it to the screen gives the
    // place where the popup must start.
    EXPECT_EQ(menu->pm_gl->pos(), menu->b_gl->mapToGlobal(QPoint(0, menu->b_gl->height())));
    // Hidden again so that the second button cannot pass on the menu the first one opened.
    menu->pm_gl->hide();
  }
}

TEST_F(zh_menu_test, saved_conditions_come_back_on_the_panel) {
  // Ticks the condition of slot 1 and lets the scripted value dialog answer 2 and 3. The row's
  // other check box is set too, so the round trip covers more than the values.
  choose(std::string(find_condition_slot(1)->stem).c_str(), {2, 3});
  row(1).rc->click();
  boxes.expect_save_file(app + "save/mine", "保存主区过滤条件");
  trigger("N8");
  // The name was given without an extension; the action adds .zh.
  EXPECT_TRUE(file_exists(app + "save/mine.zh"));
  // The reset empties model and row, so whatever shows after loading can only come from the file.
  trigger("N4");
  EXPECT_FALSE(row(1).cb->isChecked());
  EXPECT_EQ(page->conditions().classic_values(1)->count(), 0);

  boxes.expect_open_file(app + "save/mine.zh", " 打开主区过滤条件存储文件");
  trigger("N10");
  EXPECT_TRUE(row(1).cb->isChecked());
  EXPECT_TRUE(row(1).rc->isChecked());
  EXPECT_EQ(row(1).e->text_u8(), values_text(std::vector<int>{2, 3}));
  EXPECT_TRUE(row(1).b->isEnabled());
  EXPECT_EQ(page->conditions().classic_values(1)->count(), 2);
}

// 保存条件 to a name typed with a '/' at its end: refused as the folder it
// names, shown as typed, nothing written (before, "trail/.zh").
TEST_F(zh_menu_test, a_name_ending_in_a_slash_is_refused_as_a_folder) {
  const std::string typed = app + "save/trail/";
  // The boxes are expected in this order: the file dialog hands back the typed name, then the
  // error quotes it unchanged.
  boxes.expect_save_file(typed, "保存主区过滤条件")
      .expect_error("写入文件“" + typed + "”失败：名称以“/”结尾，是一个文件夹的名称，不能保存为文件");
  trigger("N8");
  EXPECT_TRUE(boxes.all_answered());
  // An empty folder rules out both a created trail folder and a stray file.
  EXPECT_TRUE(std::filesystem::is_empty(app + "save"));
}

TEST_F(zh_menu_test, a_file_that_cannot_be_read_leaves_the_conditions) {
  mark(7);
  // Nothing wrote none.zh, so the read fails and one error box is due.
  boxes.expect_open_file(app + "save/none.zh").expect_error();
  trigger("N10");
  EXPECT_EQ(marked(), 7);
  // nullopt stands for a cancelled dialog. No error is scripted here, because cancelling has to
  // stay silent.
  boxes.expect_open_file(std::nullopt);
  trigger("N10");
  EXPECT_EQ(marked(), 7);
}

// A file of the right size with a field the page cannot hold (one value of
// nine digits, or the same byte throughout) is refused naming the record and
// the field, by 载入条件, the exit set and a restore point alike, and the
// conditions stay.
TEST_F(zh_menu_test, a_condition_file_the_page_cannot_hold_is_refused_by_name) {
  // Starts from the records of an untouched model, so the one altered record is the only reason to
  // refuse the file. Index 24 is record 25, as slots count from 1.
  auto records = main_condition_records(condition_model(), 33);
  records[24].enabled = -1;
  records[24].count2 = 1;
  // The number fits the integer field but not the range of 0 to 180, so only a check of the value
  // itself can catch it.
  records[24].values2[0] = 123456789;
  write_file_atomically(app + "save/bad.zh", encode_condition_file(records));
  // The size is right, so a length check passes. Four bytes 0x5a read as one integer are
  // 0x5a5a5a5a, which is 1515870810, the number the message must show.
  write_file_atomically(app + "exitset.zh", std::string(main_condition_file_size, '\x5a'));
  // Two runs' points: a step back reads the first.
  write_file_atomically(restore_point_file(app, 0), std::string(main_condition_file_size, '\x5a'));
  // Moves the ring on as two runs would, without filtering; the file for slot 0 was written by
  // hand above.
  page->restore_ring().push();
  page->restore_ring().push();
  mark(7);
  struct load_case {
    const char* item;
    std::string file, named;
  };
  const load_case cases[] = {
      {"N10", app + "save/bad.zh", "第25条记录“和值”的第1个取值为123456789，应为0到180之间的整数"},
      {"N17", app + "exitset.zh", "第1条记录“大数个数”的开关为1515870810，应为0或-1"},
      {"N18", app + "hfset0.zh", "第1条记录“大数个数”的开关为1515870810，应为0或-1"},
  };
  for (const load_case& c : cases) {
    SCOPED_TRACE(c.item);
    // Only the first case asks for a file; the other two read fixed paths.
    if (std::string(c.item) == "N10") boxes.expect_open_file(c.file);
    boxes.expect_error();
    trigger(c.item);
    ASSERT_FALSE(boxes.shown().empty());
    // shown() keeps the boxes of the earlier cases too, so the last one belongs to this case.
    const std::string text = boxes.shown().back().text;
    EXPECT_NE(text.find("“" + c.file + "”"), std::string::npos) << text;
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    EXPECT_EQ(marked(), 7);
    EXPECT_TRUE(row(25).cb->isChecked());
    EXPECT_EQ(row(25).e->text_u8(), "7  ");
    // In the two byte-filled files the first record has a nonzero switch. Row 1 staying clear
    // shows that nothing was applied before the refusal.
    EXPECT_FALSE(row(1).cb->isChecked());
  }
}

// A 总容错 bound typed past every failure count (the boxes are editable, and
// the build before saved whatever was typed) is no limit: 保存条件 writes it,
// and 载入条件, the exit set, a restore point and 批量过滤 take the file back
// with the bound shown as typed.
TEST_F(zh_menu_test, a_band_bound_past_every_failure_count_saves_and_loads_on_every_path) {
  auto* band = find<check_box>("cb_rcnumlimit");
  auto* from = find<combo_box>("combo_rcnum_from");
  auto* to = find<combo_box>("combo_rcnum_to");
  // Mouse and keys are used instead of setters, so that the values travel through the widgets' own
  // events as they do for a user.
  QTest::mouseClick(band, Qt::LeftButton);
  ASSERT_TRUE(band->isChecked());
  auto type = [](combo_box* box, const char* keys) {
    // Selecting the old text first makes the typed keys replace it; the Tab then leaves the field
    // and ends the edit.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), keys);
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
  };
  type(from, "-5");
  type(to, "1000");
  ASSERT_EQ(to->text_u8(), "1000");
  // Seven selectable numbers: the band keeps all seven combinations.
  condition_model& m = page->conditions();
  // With numbers 1 to 7 selectable and six to a combination there are C(7,6) = 7 combinations. A
  // selectable number is flagged -1.
  m.main.main_selectable.fill(0);
  for (int n = 1; n <= 7; ++n) m.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  panel().show_model();
  // Showing the changed model must not have lost the bound typed before it.
  ASSERT_EQ(page->conditions().main.rcnum_to, "1000");

  boxes.expect_save_file(app + "save/band", "保存主区过滤条件");
  trigger("N8");
  ASSERT_TRUE(file_exists(app + "save/band.zh"));
  // The file, the exit set and the restore points are all made from the same conditions, so one
  // expectation serves each way back.
  page->save_main_conditions(app + "exitset.zh");
  page->b_filterClick(panel().b_filter);
  page->b_filterClick(panel().b_filter);  // hfset0 and hfset1: a step back reads hfset0
  EXPECT_EQ(page->engine().main_result_count(), 7);

  // The bounds are set to 0 and 3 by hand as well, so that -5 and 1000 can only return from a
  // file.
  auto cleared = [&] {
    trigger("N4");
    from->set_text_u8("0");
    to->set_text_u8("3");
    ASSERT_FALSE(band->isChecked());
  };
  auto expect_band = [&] {
    EXPECT_TRUE(band->isChecked());
    EXPECT_TRUE(to->isEnabled());
    EXPECT_EQ(from->text_u8(), "-5");
    EXPECT_EQ(to->text_u8(), "1000");
    EXPECT_EQ(page->conditions().main.rcnum_to, "1000");
  };
  for (const char* item : {"N10", "N17", "N18"}) {
    SCOPED_TRACE(item);
    cleared();
    if (std::string(item) == "N10") boxes.expect_open_file(app + "save/band.zh", " 打开主区过滤条件存储文件");
    trigger(item);
    expect_band();
  }

  // A lower bound past every failure count lets nothing pass; 批量过滤 then
  // loads the file and its run keeps the seven again.
  ASSERT_TRUE(band->isChecked());  // as the restore point left it
  type(from, "1000");
  // The largest 32-bit integer, so the upper bound is still a valid number and the lower bound
  // alone stops everything.
  type(to, "2147483647");
  page->b_filterClick(panel().b_filter);
  // Zero results here prove that the seven counted at the end come from the batch run and not from
  // before.
  EXPECT_EQ(page->engine().main_result_count(), 0);
  Tf_groupfilter group(ctx, boxes);
  // The menu borrows the dialog, which has to live until trigger returns.
  menu->f_groupfilter = &group;
  group.lb_cond->addItem(QString::fromStdString(app + "save/band.zh"));
  // trigger blocks while the dialog is open, so the click is queued first and runs in the dialog's
  // own event loop.
  QTimer::singleShot(0, &group, [&] { group.Button2->click(); });
  boxes.expect_message(std::string(batch_done_message));
  trigger("N3");
  expect_band();
  EXPECT_EQ(page->last_run().result, filter_run_result::outcome::completed);
  EXPECT_EQ(page->engine().main_result_count(), 7);
}

TEST_F(zh_menu_test, regular_set_and_exit_set) {
  // Neither set has been written yet, so both load actions answer with a message of their own.
  boxes.expect_message(std::string(regular_set_missing_message));
  trigger("N14");
  boxes.expect_message(std::string(exit_set_missing_message));
  trigger("N17");
  mark(11);
  trigger("N15");  // without a question
  EXPECT_TRUE(file_exists(app + "save/cgset.zh"));
  // A different mark before loading shows that 11 was read back and not merely left in place.
  mark(12);
  trigger("N14");
  EXPECT_EQ(marked(), 11);
  EXPECT_EQ(panel().row_of(25)->e->text_u8(), values_text(std::vector<int>{11}));
  // The shell's close writes exitset.zh through the page.
  mark(13);
  page->save_main_conditions(app + "exitset.zh");
  mark(14);
  trigger("N17");
  EXPECT_EQ(marked(), 13);
}

TEST_F(zh_menu_test, seven_runs_then_stepping_back) {
  boxes.expect_message(std::string(nothing_to_restore_message));
  trigger("N18");
  condition_model& m = page->conditions();
  m.main.main_selectable.fill(0);
  for (int n = 1; n <= 7; ++n) m.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  // 红号一 (the smallest number) 1 keeps the six combinations of 1 .. 7 that hold 1; the
  // second value tells the runs apart.
  for (int run = 1; run <= 7; ++run) {
    m.set_classic(88, true);
    m.classic_values(88)->clear();
    m.classic_values(88)->add(1);
    // 101 to 107 lie outside the selectable 1 to 7, so the second value marks the run without
    // letting further combinations through.
    m.classic_values(88)->add(run + 100);
    panel().show_model();
    page->b_filterClick(panel().b_filter);
    EXPECT_EQ(page->engine().main_result_count(), 6) << run;
  }
  // The seventh run wrote hfset1: back through hfset0, 4, 3, 2 (runs 6, 5, 4, 3).
  for (const auto& [slot, run] : std::vector<std::pair<int, int>>{{0, 6}, {4, 5}, {3, 4}, {2, 3}}) {
    trigger("N18");
    EXPECT_EQ(page->restore_ring().tail, slot);
    EXPECT_EQ(page->conditions().classic_values(88)->item(2), run + 100);
    EXPECT_EQ(panel().row_of(88)->e->text_u8(), values_text(std::vector<int>{1, run + 100}));
  }
  boxes.expect_message(std::string(nothing_to_restore_message));
  trigger("N18");
  // The results of the runs stay as they were.
  EXPECT_EQ(page->engine().main_result_count(), 6);
}

TEST_F(zh_menu_test, a_missing_restore_file_is_reported) {
  page->b_filterClick(panel().b_filter);
  page->b_filterClick(panel().b_filter);
  // After two runs a step back reads slot 0, so this is the file it will miss.
  std::filesystem::remove(restore_point_file(app, 0));
  boxes.expect_message(std::string(restore_file_missing_message));
  trigger("N18");
  // The step counts although nothing could be loaded: the ring has no further point to go back to.
  EXPECT_TRUE(page->restore_ring().is_empty());
}

// Binary mode keeps line ends and encoding as they are on disk. A file that cannot be opened gives
// an empty string.
std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(zh_menu_test, the_listing_is_written_and_opened) {
  trigger("N11");
  const std::string path = app + "database/showcond.txt";
  EXPECT_EQ(opened, std::vector<std::string>{path});
  EXPECT_EQ(bytes_of(path),
            bytes_of(std::string(TESMIRA_SOURCE_DIR) + "/tests/conditions/golden/showcond_default.txt"));
}

TEST_F(zh_menu_test, a_listing_no_editor_opens_shows_in_our_own_window) {
  menu->open_text_file = [](const std::string&) { return false; };
  trigger("N11");
  const std::string path = app + "database/showcond.txt";
  text_viewer* v = menu->listing_viewer();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->is_shown());
  EXPECT_TRUE(v->m_text->isReadOnly());
  EXPECT_EQ(v->windowTitle().toStdString(), "显示条件 - " + path);
  // What the file holds, line for line.
  std::string expected;
  // The expected text is decoded from the written file, so viewer and file are compared with each
  // other; the check on the first words below keeps two empty texts from passing.
  for (const std::string& line : read_gbk_lines(path)) expected += line + "\n";
  EXPECT_EQ(v->m_text->text_u8(), expected);
  EXPECT_EQ(expected.rfind("可选红号：1，2，3，", 0), 0u);

  // 关闭 hides it; the next listing shows it again with the new text.
  v->b_close->click();
  EXPECT_FALSE(v->is_shown());
  trigger("N11");
  EXPECT_TRUE(v->is_shown());
  // The same pointer means the window is reused, not built anew for each listing.
  EXPECT_EQ(menu->listing_viewer(), v);
}

// Adds scripted answers for the two questions of the right-and-wrong action: which issue, and
// which lines to list. Every trigger takes one entry from issues, so one must be queued before it;
// the list is not checked for being empty.
struct zh_right_wrong_test : zh_menu_test {
  Tf_condchoice choice{boxes};
  std::deque<std::optional<std::string>> issues;
  int picks = 0;
  void SetUp() override {
    zh_menu_test::SetUp();
    menu->f_condchoice = &choice;
    menu->pick_issue = [this]() -> std::optional<std::string> {
      ++picks;
      auto a = issues.front();
      issues.pop_front();
      return a;
    };
  }
  // Chooses the radio button and confirms when the dialog shows.
  void answer_choice(radio_button* rb) {
    // Queued before the action for the same reason as in the batch tests: the dialog holds up
    // trigger until it closes.
    QTimer::singleShot(0, &choice, [this, rb] {
      rb->click();
      choice.b_ok->click();
    });
  }
};

TEST_F(zh_right_wrong_test, the_verdict_shows_in_our_own_window_when_no_editor_opens_it) {
  menu->open_text_file = [](const std::string&) { return false; };
  page->conditions().main.not_equal_dist = true;
  panel().show_model();
  // This draw steps by 2 throughout, so the condition that drops evenly spaced combinations counts
  // as wrong.
  issues.push_back("2020002");
  answer_choice(choice.rb_3);
  trigger("N13");
  text_viewer* v = menu->listing_viewer();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->is_shown());
  EXPECT_EQ(v->windowTitle().toStdString(), "条件对错 - " + app + "database/showcond.txt");
  EXPECT_NE(v->m_text->text_u8().find("错误 去除等间距组合"), std::string::npos) << v->m_text->text_u8();
}

TEST_F(zh_right_wrong_test, wrong_lines_of_a_chosen_draw) {
  choose(std::string(find_condition_slot(2)->stem).c_str(), {5});  // 奇数个数: the draw has six
  page->conditions().main.not_equal_dist = true;
  panel().show_model();
  issues.push_back("2020002");
  answer_choice(choice.rb_3);
  // Puts the cursor on another draw than the chosen one, so that the later recno check shows the
  // action leaves it where it was.
  ctx.draw_store.go_to(1);
  trigger("N13");
  ASSERT_EQ(opened.size(), 1u);
  // With rb_3 only the wrong lines keep their text; the lines that were right are left blank.
  EXPECT_EQ(read_gbk_lines(opened[0]),
            (std::vector<std::string>{"", "指标过滤设置：", "", "错误 奇数个数：5，", "", "错误 去除等间距组合"}));
  EXPECT_EQ(ctx.draw_store.recno(), 1);

  // Draw 2020001 holds four odd numbers (9, 15, 21, 33), so 5 is still wrong, but its gaps differ
  // and the spacing condition is right. rb_1 lists both kinds.
  issues.push_back("2020001");
  answer_choice(choice.rb_1);
  trigger("N13");
  const auto all = read_gbk_lines(opened.at(1));
  EXPECT_EQ(all.at(0).rfind("正确 可选红号：1，", 0), 0u);
  EXPECT_EQ(all.at(5), "错误 奇数个数：5，");
  EXPECT_EQ(all.at(7), "正确 去除等间距组合");
}

TEST_F(zh_right_wrong_test, an_issue_not_in_the_history_is_refused) {
  // Three ways to stop early: a well-formed issue the history lacks, text that is no number, and a
  // cancelled picker. The choice dialog gets no answer, as none of them may reach it.
  issues.push_back("2019001");
  boxes.expect_message(std::string(issue_not_in_history_message));
  trigger("N13");
  EXPECT_TRUE(opened.empty());
  issues.push_back("20x");
  boxes.expect_error();
  trigger("N13");
  issues.push_back(std::nullopt);
  trigger("N13");
  EXPECT_EQ(picks, 3);
  EXPECT_TRUE(opened.empty());
}

TEST_F(zh_right_wrong_test, closing_the_choice_writes_nothing) {
  issues.push_back("2020001");
  QTimer::singleShot(0, &choice, [this] { choice.QWidget::close(); });
  trigger("N13");
  EXPECT_TRUE(opened.empty());
  // Closing has to stop the action before the listing is written, not just before it is opened.
  EXPECT_FALSE(file_exists(app + "database/showcond.txt"));
}

TEST_F(zh_menu_test, batch_over_three_files_with_the_first_missing) {
  Tf_groupfilter group(ctx, boxes);
  menu->f_groupfilter = &group;
  // Leaves out f1, which makes the first entry of the list a missing file.
  for (int n : {2, 3}) {
    mark(n);
    page->save_main_conditions(app + "save/f" + std::to_string(n) + ".zh");
  }
  group.lb_cond->addItem(QString::fromStdString(app + "save/f1.zh"));
  group.lb_cond->addItem(QString::fromStdString(app + "save/f2.zh"));
  group.lb_cond->addItem(QString::fromStdString(app + "save/f3.zh"));
  std::vector<std::string> presses;
  // The handlers are replaced, so no filtering happens; each press notes which button it was and
  // whose conditions were loaded at that moment.
  panel().b_filter->on_click = [&] { presses.push_back("常规过滤 " + std::to_string(marked())); };
  panel().b_contfilter->on_click = [&] { presses.push_back("继续过滤 " + std::to_string(marked())); };
  QTimer::singleShot(0, &group, [&] { group.Button2->click(); });
  boxes.expect_message(std::string(batch_done_message));
  trigger("N3");
  // The missing file is passed over without a box. f2 still continues instead of starting afresh,
  // so its place in the list decides and not whether an earlier file ran.
  EXPECT_EQ(presses, (std::vector<std::string>{"继续过滤 2", "继续过滤 3"}));

  // 返回: nothing runs, no message.
  QTimer::singleShot(0, &group, [&] { group.Button3->click(); });
  trigger("N3");
  EXPECT_EQ(presses.size(), 2u);
}

TEST_F(zh_menu_test, a_batch_continues_on_the_results_there_are) {
  Tf_groupfilter group(ctx, boxes);
  menu->f_groupfilter = &group;
  condition_model& m = page->conditions();
  m.main.main_selectable.fill(0);
  for (int n = 1; n <= 7; ++n) m.main.main_selectable[static_cast<std::size_t>(n)] = -1;
  panel().show_model();
  page->b_filterClick(panel().b_filter);
  // These seven are the results the batch must continue on; a fresh run would not need them.
  ASSERT_EQ(page->engine().main_result_count(), 7);
  // 红号一 1, then also 红号二 2: six rows hold 1, five hold 1 and 2.
  m.set_classic(88, true);
  m.classic_values(88)->add(1);
  page->save_main_conditions(app + "save/f2.zh");
  m.set_classic(89, true);
  m.classic_values(89)->add(2);
  page->save_main_conditions(app + "save/f3.zh");
  // Both files are saved by now, so the reset makes sure the conditions used come from them.
  trigger("N4");
  for (const char* f : {"f1.zh", "f2.zh", "f3.zh"}) group.lb_cond->addItem(QString::fromStdString(app + "save/" + f));
  QTimer::singleShot(0, &group, [&] { group.Button2->click(); });
  boxes.expect_message(std::string(batch_done_message));
  trigger("N3");
  // f3 holds both conditions, so the last run narrows the six left by f2 to five.
  EXPECT_EQ(page->engine().main_result_count(), 5);
  EXPECT_TRUE(panel().row_of(89)->cb->isChecked());
}

// A platform error box (here: a custom indicator whose value overflows an
// integer) ends the batch: the later files would repeat it on results never
// refreshed. A run's own refusal ends only its file's run.
TEST_F(zh_menu_test, a_conversion_error_ends_the_batch_and_a_refusal_does_not) {
  Tf_groupfilter group(ctx, boxes);
  menu->f_groupfilter = &group;
  condition_model& m = page->conditions();
  m.set_custom_on(true);
  m.main.red_custom_indicators.count = 1;
  // 2147483648 is one more than the largest 32-bit integer, so adding it to any sum overflows.
  m.main.red_custom_indicators.node(1).formula = "z_hz+2147483648";
  m.custom_values(1).add(1);
  // Sums that combinations reach, so that the formula is evaluated.
  for (int n : {101, 102, 103}) {
    mark(n);
    page->save_main_conditions(app + "save/f" + std::to_string(n - 100) + ".zh");
  }
  for (const char* f : {"f1.zh", "f2.zh", "f3.zh"}) group.lb_cond->addItem(QString::fromStdString(app + "save/" + f));
  QTimer::singleShot(0, &group, [&] { group.Button2->click(); });
  boxes.expect_message();  // the conversion error, once; no 批量过滤完毕
  trigger("N3");
  EXPECT_EQ(page->last_run().result, filter_run_result::outcome::conversion_failed);
  EXPECT_EQ(marked(), 101);  // f2 and f3 were never loaded
  // A single box shows that the batch ended at once and the later files did not repeat the error.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("不是有效的整数值"), std::string::npos) << boxes.shown()[0].text;

  // A forecast row refuses the first file's run; the batch goes on with the next.
  trigger("N4");
  // Writes f1 and f2 again under the same names, now from conditions reset after the failing
  // formula.
  for (int n : {101, 102}) {
    mark(n);
    page->save_main_conditions(app + "save/f" + std::to_string(n - 100) + ".zh");
  }
  group.lb_cond->clear();
  for (const char* f : {"f1.zh", "f2.zh"}) group.lb_cond->addItem(QString::fromStdString(app + "save/" + f));
  // The appended row carries the forecast issue, which is what makes the next run refuse.
  test::append_draw(ctx, forecast_issue, {1, 2, 3, 4, 5, 6});
  QTimer::singleShot(0, &group, [&] { group.Button2->click(); });
  boxes.expect_message(std::string(forecast_refusal_message));
  boxes.expect_message(std::string(batch_done_message));
  trigger("N3");
  // The refusal stops one run only: the second file completes and its mark is the one left on the
  // page.
  EXPECT_EQ(page->last_run().result, filter_run_result::outcome::completed);
  EXPECT_EQ(marked(), 102);
}

TEST_F(zh_menu_test, loaded_list_conditions_show_their_lines) {
  condition_model& m = page->conditions();
  m.set_custom_on(true);
  m.main.red_custom_indicators.count = 1;
  m.main.red_custom_indicators.node(1).formula = "z_hz";
  m.custom_values(1).add(100);
  m.set_self_conditions_on(true);
  m.main.self_conditions.count = 1;
  // Entries count from 1 but the numbers inside an entry from 0, so this puts 3 in the first
  // place.
  m.main.self_conditions.entry(1).numbers[0] = 3;
  m.main.self_conditions.entry(1).count = 1;
  m.main.self_conditions.entry(1).counts.add(1);
  page->save_main_conditions(app + "save/lists.zh");
  trigger("N4");
  // The empty list after the reset means the line seen later was rebuilt by loading.
  EXPECT_EQ(panel().lb_selfzb->count(), 0);
  boxes.expect_open_file(app + "save/lists.zh");
  trigger("N10");
  EXPECT_TRUE(panel().cb_selfzb->isChecked());
  ASSERT_EQ(panel().lb_selfzb->count(), 1);
  // The expected line is made from the loaded model, so this checks that panel and model agree
  // after the load.
  EXPECT_EQ(panel().lb_selfzb->item(0)->text().toStdString(), loaded_custom_line(page->conditions(), 1));
  EXPECT_TRUE(panel().cb_selfcond->isChecked());
  ASSERT_EQ(panel().lb_selfcond->count(), 1);
  EXPECT_EQ(panel().lb_selfcond->item(0)->text().toStdString(), loaded_self_condition_line(page->conditions(), 1));
}

}  // namespace
}  // namespace tesmira
