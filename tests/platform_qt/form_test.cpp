#include "platform/qt/form.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTimer>

#include "platform/qt/controls.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

using testing::process_events;
using testing::qt_app;

struct form_fixture : ::testing::Test, testing::with_qt_app {
  form_fixture() {
    qt_app();
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    w.on_show = [this] { ++shows; };
    w.on_close = [this] { ++closes; };
  }
  ~form_fixture() override { EXPECT_TRUE(boxes.all_answered()); }
  scripted_dialogs boxes;
  form w{boxes};
  int shows = 0, closes = 0;
};

TEST_F(form_fixture, showing_a_hidden_window_runs_its_show_handler_once) {
  EXPECT_FALSE(w.is_shown());
  w.show_window();
  EXPECT_TRUE(w.is_shown());
  EXPECT_EQ(shows, 1);
  w.show_window();  // already shown
  EXPECT_EQ(shows, 1);
  w.hide_window();
  w.show_window();
  EXPECT_EQ(shows, 2);
}

TEST_F(form_fixture, closing_runs_the_close_handler_and_hides_hiding_runs_nothing) {
  w.show_window();
  w.hide_window();
  EXPECT_FALSE(w.is_shown());
  EXPECT_EQ(closes, 0);
  w.show_window();
  EXPECT_TRUE(w.close_window());
  EXPECT_FALSE(w.is_shown());
  EXPECT_EQ(closes, 1);
  // A hidden window's close step still runs (it puts things back).
  EXPECT_TRUE(w.close_window());
  EXPECT_EQ(closes, 2);
  // The close box is the same close.
  w.show_window();
  w.QWidget::close();
  EXPECT_FALSE(w.is_shown());
  EXPECT_EQ(closes, 3);
}

TEST_F(form_fixture, a_failing_close_step_is_shown_and_keeps_the_window_open) {
  w.on_close = [] { throw std::runtime_error("'x' 不是有效的整数值"); };
  w.show_window();
  boxes.expect_error("'x' 不是有效的整数值");
  EXPECT_FALSE(w.close_window());
  EXPECT_TRUE(w.is_shown());
}

TEST_F(form_fixture, an_exception_in_the_show_handler_is_shown_and_the_window_shows) {
  w.on_show = [] { throw std::runtime_error("坏了"); };
  boxes.expect_error("坏了");
  w.show_window();
  EXPECT_TRUE(w.is_shown());
}

TEST_F(form_fixture, modal_showing_returns_the_result_of_the_button_pressed) {
  auto* ok = new button("确定", &w);
  ok->set_modal_result(modal_result::ok);
  auto* cancel = new button("取消", &w);
  cancel->set_modal_result(modal_result::cancel);
  for (auto [b, want] : {std::pair{ok, modal_result::ok}, std::pair{cancel, modal_result::cancel}}) {
    QTimer::singleShot(0, b, [b = b] { b->click(); });
    EXPECT_EQ(w.show_modal(), want);
    EXPECT_FALSE(w.is_shown());
  }
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(closes, 2);
}

TEST_F(form_fixture, a_click_handler_may_keep_a_modal_dialog_open) {
  auto* ok = new button("确定", &w);
  ok->set_modal_result(modal_result::ok);
  int tries = 0;
  // The first press finds bad input and keeps the dialog; the second closes it.
  ok->on_click = [&] {
    if (++tries == 1) w.set_modal_result(modal_result::none);
  };
  QTimer::singleShot(0, ok, [&] {
    ok->click();
    QTimer::singleShot(0, ok, [&] {
      EXPECT_TRUE(w.is_shown());
      ok->click();
    });
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(tries, 2);
}

TEST_F(form_fixture, yes_no_and_code_set_results_and_the_close_box_counts_as_cancel) {
  QTimer::singleShot(0, &w, [this] { w.set_modal_result(modal_result::yes); });
  EXPECT_EQ(w.show_modal(), modal_result::yes);
  QTimer::singleShot(0, &w, [this] { w.set_modal_result(modal_result::no); });
  EXPECT_EQ(w.show_modal(), modal_result::no);
  QTimer::singleShot(0, &w, [this] { w.QWidget::close(); });
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
  EXPECT_EQ(closes, 3);
}

TEST_F(form_fixture, a_visible_window_cannot_be_shown_modally) {
  w.show_window();
  EXPECT_THROW(w.show_modal(), std::logic_error);
  w.hide_window();
  QTimer::singleShot(0, &w, [this] { w.set_modal_result(modal_result::ok); });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
}

TEST_F(form_fixture, embedded_in_a_tab_sheet_and_taken_out_again) {
  QTabWidget tabs;
  auto* sheet = new QWidget;
  tabs.addTab(sheet, "综合分析");
  tabs.resize(640, 480);
  tabs.show();
  w.show_window();
  w.embed_into(sheet);
  process_events();
  EXPECT_TRUE(w.is_embedded());
  EXPECT_EQ(w.parentWidget(), sheet);
  EXPECT_FALSE(w.isWindow());
  EXPECT_TRUE(w.isVisible());
  // Borderless, filling the sheet.
  EXPECT_EQ(w.geometry(), sheet->rect());
  EXPECT_EQ(shows, 1);
  // Embedded, it cannot become modal.
  w.hide_window();
  EXPECT_THROW(w.show_modal(), std::logic_error);
  w.show_window();
  EXPECT_EQ(shows, 2);
  w.un_embed();
  EXPECT_FALSE(w.is_embedded());
  EXPECT_TRUE(w.isWindow());
  EXPECT_EQ(w.parentWidget(), nullptr);
  EXPECT_TRUE(w.is_shown());
  EXPECT_TRUE(w.close_window());
  EXPECT_EQ(closes, 1);
  // Embedding again, hidden: it stays hidden until shown.
  w.embed_into(sheet);
  EXPECT_FALSE(w.is_shown());
  w.un_embed();
}

TEST_F(form_fixture, handlers_of_controls_report_through_their_form) {
  form outer(boxes);
  auto* b = new button("b", &w);
  b->on_click = [] { throw std::runtime_error("内层"); };
  QWidget sheet;
  w.embed_into(&sheet);
  boxes.expect_error("内层");
  b->click();
  w.un_embed();
}

}  // namespace
}  // namespace tesmira

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace tesmira {
namespace {

TEST_F(form_fixture, a_modal_dialog_answers_return_with_its_default_and_escape_with_its_cancel_button) {
  auto* edit = new QLineEdit(&w);
  auto* ok = new button("确定", &w);
  ok->setObjectName("b_ok");
  int ok_clicks = 0;
  ok->on_click = [&] {
    ++ok_clicks;
    w.set_modal_result(modal_result::ok);
  };
  auto* cancel = new button("取消", &w);
  cancel->set_modal_result(modal_result::cancel);
  auto press = [edit](int key) {
    QTimer::singleShot(0, edit, [edit, key] {
      QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(edit, &down);  // the edit lets the key through to its form
    });
  };
  press(Qt::Key_Return);
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(ok_clicks, 1);
  press(Qt::Key_Escape);
  EXPECT_EQ(w.show_modal(), modal_result::cancel);
  EXPECT_EQ(ok_clicks, 1);
  // Not shown modally, the keys do nothing to it.
  w.show_window();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&w, &esc);
  EXPECT_TRUE(w.is_shown());
  w.hide_window();
}

}  // namespace
}  // namespace tesmira

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/qt/masked_edit.h"
#include "typing.h"

namespace tesmira {
namespace {

// What a user finds at each showing of a dialog: the focus in the input the
// show step chose, else in the first one, with its text selected, so that
// the keys typed replace it. A dialog shown again used to keep the focus on
// the button clicked the time before, and the keys were lost.
TEST_F(form_fixture, a_modal_dialog_opens_with_the_focus_in_its_first_input_and_its_text_selected) {
  auto* layout = new QVBoxLayout(&w);
  auto* hidden = new QLineEdit("hidden", &w);
  auto* disabled = new QLineEdit("disabled", &w);
  disabled->setEnabled(false);
  auto* issue = new masked_edit("!9999999;1;_", &w);
  auto* name = new QLineEdit(&w);
  auto* ok = new button("确定", &w);
  for (QWidget* c : std::initializer_list<QWidget*>{hidden, disabled, issue, name, ok}) layout->addWidget(c);
  hidden->hide();
  ok->set_modal_result(modal_result::ok);
  issue->set_text_u8("2026096");
  name->setText("甲");
  QWidget* chosen = nullptr;  // the show step's choice
  w.on_show = [&] {
    if (chosen) chosen->setFocus();
  };
  struct showing {
    const char* name;
    QWidget* choice;
    QWidget* focused;
    const char* selected;
    const char* typed;
    const char* issue_after;
    const char* name_after;
  };
  const showing showings[] = {
      {"first showing", nullptr, issue, "2026096", "2026093", "2026093", "甲"},
      {"after 确定 clicked", nullptr, issue, "2026093", "2026001", "2026001", "甲"},
      {"the show step's input", name, name, "甲", "乙", "2026001", "乙"},
      {"the show step's button", ok, ok, "", "", "2026001", "乙"},
  };
  for (const showing& s : showings) {
    chosen = s.choice;
    QWidget* focus = nullptr;
    std::string selected;
    QTimer::singleShot(0, &w, [&] {
      focus = w.focusWidget();
      if (auto* e = qobject_cast<QLineEdit*>(focus)) selected = e->selectedText().toStdString();
      if (focus && *s.typed) testing::type_keys(focus, QString::fromUtf8(s.typed));
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(w.show_modal(), modal_result::ok) << s.name;
    EXPECT_EQ(focus, s.focused) << s.name;
    EXPECT_EQ(selected, s.selected) << s.name;
    EXPECT_EQ(issue->text_u8(), s.issue_after) << s.name;
    EXPECT_EQ(name->text().toStdString(), s.name_after) << s.name;
  }
}

// The first input may be a box of a list that takes typing, or a memo: the
// box's text is selected; the memo's lines are not, one key would replace
// every line of a list kept there.
TEST_F(form_fixture, the_first_input_may_be_a_typed_list_box_or_a_memo) {
  auto* layout = new QVBoxLayout(&w);
  auto* memo_dialog = new QPlainTextEdit("01 02 03 04 05 06", &w);
  auto* ok = new button("确定", &w);
  layout->addWidget(memo_dialog);
  layout->addWidget(ok);
  ok->set_modal_result(modal_result::ok);
  QTimer::singleShot(0, &w, [&] {
    EXPECT_EQ(w.focusWidget(), memo_dialog);
    EXPECT_FALSE(memo_dialog->textCursor().hasSelection());
    ok->click();
  });
  w.show_modal();
  delete memo_dialog;
  auto* box = new combo_box(&w);
  layout->insertWidget(0, box);
  QWidget::setTabOrder(box, ok);
  box->add_item_u8("2026095");
  box->add_item_u8("2026096");
  box->set_item_index(1);
  std::string selected;
  QTimer::singleShot(0, &w, [&] {
    EXPECT_EQ(w.focusWidget(), box);
    selected = box->lineEdit()->selectedText().toStdString();
    QTest::keyClicks(w.focusWidget(), "2026095");
    ok->click();
  });
  w.show_modal();
  EXPECT_EQ(selected, "2026096");
  EXPECT_EQ(box->currentText().toStdString(), "2026095");
}

// Every input the keyboard brings the focus to, forwards and back, has its
// text selected, so what is typed replaces it; a memo's lines are not (one
// key would replace a whole list) and a click puts the caret where it
// falls. A full masked edit reached by Tab had the caret after its last
// place, where the digits typed fell off without a word.
TEST_F(form_fixture, an_input_reached_by_the_keyboard_has_its_text_selected_so_typing_replaces_it) {
  auto* layout = new QVBoxLayout(&w);
  auto* issue = new masked_edit("!9999999;1;_", &w);
  auto* numbers = new masked_edit("!99-99-99-99-99-99;1;_", &w);
  auto* special = new masked_edit("!99;1;_", &w);
  auto* name_label = new QLabel("名称(&N)", &w);
  auto* name = new edit(&w);
  name_label->setBuddy(name);
  auto* box = new combo_box(&w);
  auto* list = new memo(&w);
  auto* ok = new button("确定", &w);
  for (QWidget* c : std::initializer_list<QWidget*>{issue, numbers, special, name_label, name, box, list, ok})
    layout->addWidget(c);
  ok->set_modal_result(modal_result::ok);
  issue->set_text_u8("2026104");
  numbers->set_text_u8("01-04-16-22-26-31");
  special->set_text_u8("04");
  name->setText("甲");
  box->add_item_u8("2026095");
  box->add_item_u8("2026096");
  box->set_item_index(1);
  list->set_text_u8("01 02 03");
  enum class by { tab, back_tab, mnemonic, click };
  struct step {
    by how;
    QWidget* reached;
    const char* selected;  // what the input shows selected then
    const char* typed;  // a memo's line is added at its end
  };
  const step steps[] = {
      {by::tab, numbers, "01-04-16-22-26-31", "010203040533"},
      {by::tab, special, "04", "11"},
      {by::tab, name, "甲", "乙"},
      {by::tab, box, "2026096", "2026095"},
      {by::tab, list, "", ""},
      {by::back_tab, box, "2026095", "2026090"},
      {by::back_tab, name, "乙", "丙"},
      {by::back_tab, special, "11", "12"},
      {by::back_tab, numbers, "01-02-03-04-05-33", "070809101112"},
      {by::back_tab, issue, "2026104", "2026105"},
      {by::mnemonic, name, "丙", "丁"},
      // In the middle of the issue: the caret there, no text selected.
      {by::click, issue, "", "9"},
  };
  QTimer::singleShot(0, &w, [&] {
    // The keyboard's, as the window manager gives it to a window opened.
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    // A fault ends the steps, never the showing.
    [&] {
    for (const step& s : steps) {
      SCOPED_TRACE(std::string("into ") + (s.reached ? s.reached->metaObject()->className() : "") + ", selected " +
                   s.selected);
      QWidget* from = QApplication::focusWidget();
      ASSERT_NE(from, nullptr);
      if (s.how == by::tab) QTest::keyClick(from, Qt::Key_Tab);
      if (s.how == by::back_tab) QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
      if (s.how == by::mnemonic) QTest::keyClick(from, Qt::Key_N, Qt::AltModifier);
      if (s.how == by::click) {
        // On the issue's fourth digit; the line draws its text 2 pixels inside.
        const QFontMetrics fm = issue->fontMetrics();
        const int x = issue->contentsRect().left() + 2 + fm.horizontalAdvance(issue->displayText().left(3)) +
                      fm.horizontalAdvance(issue->displayText().mid(3, 1)) / 2;
        QTest::mouseClick(issue, Qt::LeftButton, {}, QPoint(x, issue->height() / 2));
      }
      EXPECT_EQ(w.focusWidget(), s.reached);
      if (s.reached == list) {
        EXPECT_FALSE(list->textCursor().hasSelection());
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Return);
        testing::type_keys(list, "04");
        EXPECT_EQ(list->text_u8(), "01 02 03\n04");
        continue;
      }
      QLineEdit* line = s.reached == box ? box->lineEdit() : qobject_cast<QLineEdit*>(s.reached);
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->selectedText().toStdString(), s.selected);
      testing::type_keys(line, QString::fromUtf8(s.typed));
    }
    }();
    ok->click();
  });
  EXPECT_EQ(w.show_modal(), modal_result::ok);
  EXPECT_EQ(numbers->text_u8(), "07-08-09-10-11-12");
  EXPECT_EQ(special->text_u8(), "12");
  EXPECT_EQ(name->text().toStdString(), "丁");
  EXPECT_EQ(box->currentText().toStdString(), "2026090");
  // The digit typed after the click took the place clicked.
  EXPECT_EQ(issue->text_u8(), "2029105");
}

// Enter in a box of a list, with its text selected as the dialog opens or
// with the rest of an item the typed start completes to, answers the dialog
// with what the box shows. The box's completion took the first Enter for
// itself (it only ended the selection) and a second one was needed.
TEST_F(form_fixture, one_enter_in_a_box_of_a_list_answers_the_dialog_with_what_the_box_shows) {
  auto* layout = new QVBoxLayout(&w);
  auto* box = new combo_box(&w);
  auto* ok = new button("确定", &w);
  layout->addWidget(box);
  layout->addWidget(ok);
  ok->set_modal_result(modal_result::ok);
  for (const char* issue : {"2026095", "2026096", "2026104"}) box->add_item_u8(issue);
  std::vector<std::string> commits;
  box->on_change = [&] { commits.push_back(box->text_u8()); };
  struct answer {
    const char* typed;  // before the Enter
    const char* shown;
    std::size_t commits;
  };
  for (const answer& a : {answer{"", "2026104", 0}, answer{"202609", "2026095", 1}, answer{"2026096", "2026096", 1}}) {
    SCOPED_TRACE(a.typed);
    box->set_item_index(2);
    commits.clear();
    std::string shown;
    modal_result after_enter = modal_result::none;
    QTimer::singleShot(0, &w, [&] {
      QApplication::setActiveWindow(&w);
      EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
      testing::type_keys(box, a.typed);
      shown = box->lineEdit()->text().toStdString();
      QTest::keyClick(box, Qt::Key_Return);
      after_enter = w.get_modal_result();
      if (after_enter == modal_result::none) w.set_modal_result(modal_result::cancel);
    });
    w.show_modal();
    EXPECT_EQ(shown, a.shown);
    EXPECT_EQ(after_enter, modal_result::ok) << "the first Enter did not answer the dialog";
    EXPECT_EQ(box->text_u8(), a.shown);
    EXPECT_EQ(commits.size(), a.commits);
  }
}

}  // namespace
}  // namespace tesmira

#include <QInputMethodEvent>
#include <QSpinBox>

namespace tesmira {
namespace {

// Text an input method commits goes where typing goes, and nowhere else: a
// read-only or disabled box keeps its text (before, the commit replaced a
// read-only box's selected text), an editable one takes it, and a list-only
// combo box takes it as a search of its items, as it takes typed letters.
TEST_F(form_fixture, text_an_input_method_commits_goes_only_into_a_box_that_takes_typing) {
  auto* layout = new QVBoxLayout(&w);
  auto add = [&](QWidget* c) {
    layout->addWidget(c);
    return c;
  };
  auto* read_only = static_cast<edit*>(add(new edit(&w)));
  read_only->set_text_u8("常规行列式");
  read_only->setReadOnly(true);
  auto* disabled = static_cast<edit*>(add(new edit(&w)));
  disabled->set_text_u8("12");
  disabled->setEnabled(false);
  auto* read_only_memo = static_cast<memo*>(add(new memo(&w)));
  read_only_memo->set_text_u8("01 02");
  read_only_memo->setReadOnly(true);
  auto* read_only_spin = static_cast<QSpinBox*>(add(new QSpinBox(&w)));
  read_only_spin->setValue(5);
  read_only_spin->setReadOnly(true);
  auto* sort_box = static_cast<combo_box*>(add(new combo_box(&w)));
  sort_box->set_text_u8("升序");
  sort_box->lineEdit()->setReadOnly(true);
  auto* editable = static_cast<edit*>(add(new edit(&w)));
  editable->set_text_u8("行列");
  auto* editable_memo = static_cast<memo*>(add(new memo(&w)));
  auto* typed_box = static_cast<combo_box*>(add(new combo_box(&w)));
  auto* list_box = static_cast<combo_box*>(add(new combo_box(&w, false)));
  for (const char* item : {"甲", "乙", "丙"}) list_box->add_item_u8(item);
  list_box->set_item_index(0);
  w.show_window();
  process_events();

  auto commit = [](QWidget* box, const char* text) {
    // Composed first, as an input method shows it, then committed.
    QInputMethodEvent composing(QString::fromUtf8(text), {});
    QApplication::sendEvent(box, &composing);
    QInputMethodEvent done;
    done.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(box, &done);
  };
  struct box_case {
    const char* what;
    QWidget* box;
    const char* committed;
    std::function<std::string()> text;
    std::string after;
  };
  const box_case cases[] = {
      {"read-only edit, its text selected", read_only, "式", [&] { return read_only->text_u8(); }, "常规行列式"},
      {"disabled edit", disabled, "3", [&] { return disabled->text_u8(); }, "12"},
      {"read-only memo", read_only_memo, "式", [&] { return read_only_memo->text_u8(); }, "01 02"},
      {"read-only spin box", read_only_spin, "3", [&] { return read_only_spin->text().toStdString(); }, "5"},
      {"combo box with a read-only line", sort_box, "式", [&] { return sort_box->text_u8(); }, "升序"},
      {"editable edit", editable, "式", [&] { return editable->text_u8(); }, "行列式"},
      {"editable memo", editable_memo, "式", [&] { return editable_memo->text_u8(); }, "式"},
      {"editable combo box", typed_box, "式", [&] { return typed_box->text_u8(); }, "式"},
      {"list-only combo box", list_box, "丙", [&] { return list_box->text_u8(); }, "丙"},
  };
  editable->setCursorPosition(2);
  for (const box_case& c : cases) {
    SCOPED_TRACE(c.what);
    c.box->setFocus();
    if (c.box == read_only) read_only->selectAll();
    commit(c.box, c.committed);
    EXPECT_EQ(c.text(), c.after);
  }
}

}  // namespace
}  // namespace tesmira
