#include "platform/qt/controls.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QToolTip>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/box_text.h"
#include "platform/conversion.h"
#include "platform/qt/form.h"
#include "platform/qt/number_items.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt_test_app.h"
#include "typing.h"

namespace tesmira {
namespace {

using testing::qt_app;

struct controls_fixture : ::testing::Test, testing::with_qt_app {
  controls_fixture() {
    qt_app();
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  }
  ~controls_fixture() override { EXPECT_TRUE(boxes.all_answered()) << boxes.pending() << " boxes not shown"; }
  scripted_dialogs boxes;
  form window{boxes};
};

TEST_F(controls_fixture, a_box_filled_from_number_items_lists_every_number_of_the_range_in_order) {
  struct range_case {
    int from, to;
    int count;
    const char* first;
    const char* last;
  };
  for (const range_case& c : {range_case{0, 999, 1000, "0", "999"}, range_case{2, 1000, 999, "2", "1000"},
                              range_case{7, 7, 1, "7", "7"}}) {
    combo_box box(nullptr, true);
    box.addItems(number_items(c.from, c.to));
    ASSERT_EQ(box.count(), c.count) << c.from << ".." << c.to;
    EXPECT_EQ(box.item_u8(0), c.first);
    EXPECT_EQ(box.item_u8(c.count - 1), c.last);
  }
  EXPECT_TRUE(number_items(5, 4).isEmpty());
}

TEST_F(controls_fixture, check_box_set_in_code_runs_its_click_handler_on_a_change_only) {
  auto* cb = new check_box("奇偶", &window);
  int clicks = 0;
  cb->on_click = [&] { ++clicks; };
  cb->set_checked(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(cb->checked());
  cb->set_checked(true);
  EXPECT_EQ(clicks, 1);
  // Also when disabled: a dialog's reset unticks disabled boxes and runs their handlers.
  cb->setEnabled(false);
  cb->set_checked(false);
  EXPECT_EQ(clicks, 2);
  cb->setEnabled(true);
  cb->click();  // the user
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(cb->checked());
}

TEST_F(controls_fixture, radio_button_checked_in_code_runs_its_click_handler_the_others_run_none) {
  auto* a = new radio_button("奇数", &window);
  auto* b = new radio_button("偶数", &window);
  int a_clicks = 0, b_clicks = 0;
  a->on_click = [&] { ++a_clicks; };
  b->on_click = [&] { ++b_clicks; };
  a->set_checked(true);
  EXPECT_EQ(a_clicks, 1);
  b->set_checked(true);
  EXPECT_EQ(b_clicks, 1);
  EXPECT_FALSE(a->checked());
  EXPECT_EQ(a_clicks, 1);
  b->set_checked(true);  // already checked: nothing
  EXPECT_EQ(b_clicks, 1);
  b->click();  // the user clicks the checked button: no change, no handler
  EXPECT_EQ(b_clicks, 1);
  a->click();
  EXPECT_EQ(a_clicks, 2);
  // An exclusive button can be unchecked in code, without a click.
  a->set_checked(false);
  EXPECT_FALSE(a->checked());
  EXPECT_FALSE(b->checked());
  EXPECT_EQ(a_clicks + b_clicks, 3);
}

TEST_F(controls_fixture, combo_box_index_or_text_set_in_code_runs_no_change_handler) {
  auto* cb = new combo_box(&window);
  for (const char* t : {"1", "2", "3"}) cb->add_item_u8(t);
  int changes = 0;
  cb->on_change = [&] { ++changes; };
  cb->set_item_index(2);
  cb->set_text_u8("60");
  cb->set_item_index(0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(cb->text_u8(), "1");
  // The user's choice runs it.
  testing::pick_from_list(cb, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(cb->text_u8(), "2");
}

// What the handler reads at each run of it while the user types.
struct typing_case {
  const char* typed;
  testing::commit how;
  const char* committed;
  int item = -1;  // the item the text names, current when the handler runs
};

TEST_F(controls_fixture, typed_text_runs_the_change_handler_once_when_the_user_commits_it) {
  const typing_case cases[] = {
      {"2026050", testing::commit::enter, "2026050"},  // names no item
      {"2026050", testing::commit::leave, "2026050"},
      {"20", testing::commit::enter, "20", 1},  // names an item: still one run
      {"20", testing::commit::leave, "20", 1},
      {"近十", testing::commit::enter, "近十"},
  };
  for (const typing_case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.how == testing::commit::enter ? " Enter" : " leave"));
    auto* cb = new combo_box(&window);
    for (const char* t : {"100", "20", "30"}) cb->add_item_u8(t);
    std::vector<std::string> runs;
    int item_at_run = -1;
    cb->on_change = [&] {
      runs.push_back(cb->text_u8());
      item_at_run = cb->item_index();
    };
    testing::type_into(cb, c.typed, testing::commit::none);
    EXPECT_TRUE(runs.empty()) << "ran on a half-typed value";
    testing::commit_box(cb, c.how);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], c.committed);
    if (c.item >= 0) EXPECT_EQ(item_at_run, c.item);
    EXPECT_EQ(cb->text_u8(), c.committed);
    // Nothing new typed: leaving the box or Enter again runs nothing.
    testing::leave_box(cb);
    QTest::keyClick(cb->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(runs.size(), 1u);
    delete cb;
  }
}

TEST_F(controls_fixture, text_typed_before_a_pick_from_the_list_runs_the_handler_once_with_the_pick) {
  auto* cb = new combo_box(&window);
  for (const char* t : {"10", "20", "30"}) cb->add_item_u8(t);
  std::vector<std::string> runs;
  cb->on_change = [&] { runs.push_back(cb->text_u8()); };
  testing::type_into(cb, "7", testing::commit::none);
  testing::pick_from_list(cb, 2);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], "30");
  testing::leave_box(cb);
  EXPECT_EQ(runs.size(), 1u);
}

TEST_F(controls_fixture, an_exception_of_a_committed_text_shows_one_box) {
  auto* cb = new combo_box(&window);
  cb->on_change = [&] { to_int(cb->text_u8()); };
  boxes.expect_error("'2x' 不是有效的整数值");
  testing::type_into(cb, "2x");
  testing::leave_box(cb);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

// The page's handler moves the focus to its grid, as the pages do after
// they have rebuilt it.
struct focus_fixture : controls_fixture {
  focus_fixture() {
    auto* row = new QHBoxLayout(&window);
    row->addWidget(box = new combo_box(&window));
    row->addWidget(next = new combo_box(&window));
    row->addWidget(grid = new QLineEdit(&window));
    for (const char* t : {"10", "20", "30"}) box->add_item_u8(t);
    box->on_change = [this] { grid->setFocus(); };
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
  }
  combo_box* box;
  combo_box* next;
  QLineEdit* grid;
};

TEST_F(focus_fixture, after_typed_text_and_enter_the_next_keys_go_on_into_the_box) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "25");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), box);
  QTest::keyClicks(QApplication::focusWidget(), "0");
  EXPECT_EQ(box->text_u8(), "250");
  EXPECT_TRUE(grid->text().isEmpty());
}

TEST_F(focus_fixture, leaving_the_box_after_typing_goes_where_the_user_went) {
  // Text that names no item and text that names one (which the box makes
  // current as it is left).
  for (const char* typed : {"25", "30"}) {
    SCOPED_TRACE(typed);
    box->setFocus();
    int runs = 0;
    box->on_change = [&] {
      ++runs;
      grid->setFocus();
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(box->text_u8(), typed);
    EXPECT_EQ(QApplication::focusWidget(), next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    EXPECT_EQ(next->text_u8(), "7");
  }
}

TEST_F(focus_fixture, what_the_completion_shows_is_what_the_handler_reads) {
  // The inline completion shows "10" after "1": the handler reads what the
  // box shows, never the one typed key.
  for (testing::commit how : {testing::commit::enter, testing::commit::leave}) {
    std::vector<std::string> runs;
    box->on_change = [&] { runs.push_back(box->text_u8()); };
    box->setFocus();
    testing::type_into(box, "1", testing::commit::none);
    EXPECT_EQ(box->text_u8(), "10");
    testing::commit_box(box, how);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], "10");
    EXPECT_EQ(box->text_u8(), "10");
    box->set_text_u8("");
  }
}

TEST_F(focus_fixture, a_pick_from_the_list_moves_the_focus_to_the_grid) {
  testing::pick_from_list(box, 1);
  EXPECT_EQ(QApplication::focusWidget(), grid);
}

// A page with a box whose handler reads the page's own members, as every
// page's handlers do.
struct typing_page : form {
  typing_page(dialogs& d, int& runs) : form(d, nullptr, Qt::Window) {
    auto* row = new QHBoxLayout(this);
    row->addWidget(box = new combo_box(this));
    row->addWidget(new QLineEdit(this));
    box->add_item_u8("10");
    box->on_change = [this, &runs] {
      ++runs;
      seen.push_back(box->text_u8());
    };
  }
  combo_box* box;
  std::vector<std::string> seen;  // gone before the form's own tear-down
};

// Text typed and not committed when the window goes (the program ends with
// the focus in a box): the box loses the focus only in the tear-down, when
// the page's members are gone, and commits nothing then.
TEST_F(controls_fixture, a_window_that_goes_with_typed_text_in_a_box_runs_no_handler_over_its_remains) {
  int runs = 0;
  auto page = std::make_unique<typing_page>(boxes, runs);
  page->show();
  page->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
  page->box->setFocus();
  QTest::keyClicks(page->box, "25");
  ASSERT_TRUE(page->box->hasFocus());
  ASSERT_EQ(page->box->currentText(), "1025");
  page.reset();
  EXPECT_EQ(runs, 0);
}

TEST_F(controls_fixture, list_only_combo_box_selects_by_text) {
  auto* cb = new combo_box(&window, false);
  for (const char* t : {"原始数据", "变换1"}) cb->add_item_u8(t);
  cb->set_text_u8("变换1");
  EXPECT_EQ(cb->item_index(), 1);
  cb->set_text_u8("无此项");
  EXPECT_EQ(cb->item_index(), -1);
}

TEST_F(controls_fixture, edit_text_set_in_code_runs_its_change_handler) {
  auto* e = new edit(&window);
  std::string seen;
  e->on_change = [&] { seen = e->text_u8(); };
  e->set_text_u8("红号");
  EXPECT_EQ(seen, "红号");
  e->setText("typed");  // as the user's typing arrives
  EXPECT_EQ(seen, "typed");
}

// A line edit cuts whatever goes beyond its limit without a word; this one
// refuses the whole change instead, so nothing given to it is ever shortened.
TEST_F(controls_fixture, an_edit_never_cuts_a_text_it_cannot_hold) {
  auto* e = new edit(&window);
  window.show();
  e->setFocus();
  e->set_text_u8("z_hz");
  EXPECT_THROW(e->set_text_u8(std::string(32768, '1')), box_text_too_long);
  EXPECT_EQ(e->text_u8(), "z_hz");
  // Characters beyond the basic plane take two places, as the box counts.
  EXPECT_THROW(e->set_text_u8(std::string(32766, '1') + "\U0001F600"), box_text_too_long);
  const std::string full(32767, '1');
  e->set_text_u8(full);
  EXPECT_EQ(e->text_u8(), full);
  // A key at the limit is stopped, as in any full box.
  e->end(false);
  QTest::keyClicks(e, "2");
  EXPECT_EQ(e->text_u8(), full);
  // A paste that would go beyond is not taken at all, and the edit says so.
  const std::string most(32700, '1');
  e->set_text_u8(most);
  e->end(false);
  QGuiApplication::clipboard()->setText(QString(100, QChar('2')));
  QTest::keySequence(e, QKeySequence::Paste);
  EXPECT_EQ(e->text_u8(), most);
  EXPECT_EQ(QToolTip::text().toStdString(), "这次放入的文字使输入框中的文字有32800个字符，超过了输入框最多能容纳的32767个字符，没有放入");
  QGuiApplication::clipboard()->setText(QString(67, QChar('2')));
  QTest::keySequence(e, QKeySequence::Paste);
  EXPECT_EQ(e->text_u8(), most + std::string(67, '2'));
}

TEST_F(controls_fixture, scroll_bar_position_set_in_code_runs_its_change_handler) {
  auto* sb = new scroll_bar(Qt::Horizontal, &window);
  sb->set_range(0, 100);
  int changes = 0, last = -1;
  sb->on_change = [&] {
    ++changes;
    last = sb->position();
  };
  sb->set_position(40);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(last, 40);
  sb->set_position(40);
  EXPECT_EQ(changes, 1);
  sb->set_range(0, 10);  // the position is moved into the new range
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(last, 10);
  sb->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the user
  EXPECT_EQ(changes, 3);
}

TEST_F(controls_fixture, handler_run_by_code_passes_its_exception_to_the_code) {
  auto* e = new edit(&window);
  e->on_change = [&] { to_int(e->text_u8()); };
  EXPECT_THROW(e->set_text_u8("abc"), conversion_error);
  auto* cb = new check_box("x", &window);
  cb->on_click = [] { throw std::runtime_error("no"); };
  EXPECT_THROW(cb->set_checked(true), std::runtime_error);
}

TEST_F(controls_fixture, exception_in_a_user_started_handler_is_shown_in_an_error_box_and_the_program_goes_on) {
  auto* b = new button("添加", &window);
  auto* e = new edit(&window);
  b->on_click = [&] { to_int(e->text_u8()); };
  e->set_text_u8("abc");
  boxes.expect_error("'abc' 不是有效的整数值");
  b->click();
  // The next event runs normally.
  e->set_text_u8("12");
  int value = 0;
  b->on_click = [&] { value = to_int(e->text_u8()); };
  b->click();
  EXPECT_EQ(value, 12);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, dialog_kind::error);
}

TEST_F(controls_fixture, button_click_by_code_runs_also_when_disabled) {
  auto* b = new button("开始剖析", &window);
  int clicks = 0;
  b->on_click = [&] { ++clicks; };
  b->setEnabled(false);
  b->run_click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tesmira
