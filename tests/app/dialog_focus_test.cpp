// Where the keys a user types go when a dialog of the program opens: into
// its first input (or the one its show step chose), whose text is selected,
// so that what is typed replaces it. The issue picker of 对奖 used to open
// with the focus on the 确定 clicked the time before, and the issue typed
// was lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "app/program_fixture.h"
#include "platform/qt/form.h"

namespace tesmira {
namespace {

struct dialog_focus_program : test::program_fixture {
  void SetUp() override {
    open_program();
    w->f_main->show_window();
  }
  void TearDown() override { close_windows(); }
};

// "" when the focus is in no text line; else its whole text must be selected.
struct focus_seen {
  std::string name;
  bool whole_text_selected = true;
};

focus_seen focus_at_showing(form& dialog) {
  focus_seen seen;
  QTimer::singleShot(0, &dialog, [&] {
    QWidget* f = dialog.focusWidget();
    if (f) seen.name = f->objectName().toStdString();
    QLineEdit* line = qobject_cast<QLineEdit*>(f);
    if (auto* c = qobject_cast<QComboBox*>(f)) line = c->lineEdit();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(f)) line = s->findChild<QLineEdit*>();
    if (line && !line->text().isEmpty()) seen.whole_text_selected = line->selectedText() == line->text();
    dialog.set_modal_result(modal_result::cancel);
  });
  dialog.show_modal();
  return seen;
}

// The program's dialogs, from its window table: the main window and the
// banners are no dialogs; 取值范围及分区 is shown only by its callers, with
// the range they give it, and the text typed into its list box is applied
// at once.
std::vector<std::string> dialog_names() {
  std::vector<std::string> names;
  for (const window_design& d : window_table()) {
    if (d.page || !d.make) continue;
    const std::string name = d.name;
    if (name == "f_main" || name == "f_showpic" || name == "f_informdownload" || name == "f_fqfw") continue;
    names.push_back(name);
  }
  return names;
}

// Every dialog, shown twice (the second showing finds what the first left):
// a text line with the focus has its whole text selected, and the dialogs a
// user types into have the focus where the keys belong.
TEST_F(dialog_focus_program, every_dialog_typed_into_opens_in_its_first_input_with_its_text_selected) {
  const std::map<std::string, std::string> focused = {
      {"f_qh", "cb_qh"},           {"f_xgzh", "e_qs"},          {"f_checkreward", "me_qs"},
      {"f_coldhotset", "e_qsfield"}, {"f_fzsr", "e_fzsr"},      {"f_addselfzb", "Edit1"},
      {"f_addsj", "e_qs"},         {"f_zbzh_set", "e_zbcode"},  {"f_tyzsd_modify", "e_tyd_10"},
      {"f_filter_zbpxz", "me_qzfwfrom"}, {"f_largerset", "ComboBox1"}, {"f_regularzbzh", "Edit1"},
      {"f_zq_lczh", "m_delete"},   {"f_hint", "m_hint"},
      // The show step's choice: the draw list, with the entry beside it.
      {"f_gxsjq", "sg_sjk"},
  };
  std::size_t seen_listed = 0;
  for (const std::string& name : dialog_names()) {
    form* dialog = w->find(name);
    ASSERT_NE(dialog, nullptr) << name;
    for (int showing = 1; showing <= 2; ++showing) {
      const focus_seen seen = focus_at_showing(*dialog);
      EXPECT_TRUE(seen.whole_text_selected) << name << " showing " << showing;
      if (const auto f = focused.find(name); f != focused.end()) EXPECT_EQ(seen.name, f->second) << name << " showing " << showing;
    }
    seen_listed += focused.count(name);
  }
  EXPECT_EQ(seen_listed, focused.size()) << "a dialog of the list is no longer in the program's table";
}

// The inputs of a dialog a user types into in turn, reached as the user
// reaches them: Tab from the first input on, and Shift+Tab back from it. A
// memo stops the round (Tab there types a tab), as does a list the keys
// move in. Every line of text reached has its whole text selected, and the
// key typed replaces it; an empty input is given a text first, so there is
// a text to select.
struct round_seen {
  std::vector<std::string> inputs;  // the inputs reached, in turn
  std::vector<std::string> faults;
};

QLineEdit* line_of(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable() ? c->lineEdit() : nullptr;
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return s->isReadOnly() ? nullptr : s->findChild<QLineEdit*>();
  auto* e = qobject_cast<QLineEdit*>(w);
  return e && !e->isReadOnly() ? e : nullptr;
}

// What a line shows, its empty places (a masked edit's "_") and literals left out.
QString typed_part(const QLineEdit* line) {
  QString t = line->displayText();
  if (line->inputMask().isEmpty()) return t;
  t.remove(QLatin1Char('_'));
  t.remove(QLatin1Char('-'));
  return t.trimmed();
}

void fill_empty_lines(form& dialog) {
  for (QWidget* c : dialog.findChildren<QWidget*>()) {
    QLineEdit* line = line_of(c);
    if (!line || !c->isVisible() || !c->isEnabled() || !typed_part(line).isEmpty()) continue;
    if (line->inputMask().isEmpty()) line->setText(QStringLiteral("3"));
    else line->setText(line->displayText().replace(QLatin1Char('_'), QLatin1Char('3')));
  }
}

void walk(form& dialog, bool forwards, round_seen& seen) {
  std::set<QWidget*> visited;
  for (int step = 0; step < 80; ++step) {
    QWidget* from = dialog.focusWidget();
    if (!from) return;
    if (forwards) QTest::keyClick(from, Qt::Key_Tab);
    else QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* at = dialog.focusWidget();
    // The focus that did not move (the only input of its dialog) took no way in.
    if (!at || at == from || !visited.insert(at).second) return;
    const std::string name = at->objectName().toStdString();
    if (auto* m = qobject_cast<QPlainTextEdit*>(at)) {
      if (m->textCursor().hasSelection()) seen.faults.push_back(name + ": the memo's lines selected");
      return;
    }
    QLineEdit* line = line_of(at);
    if (!line) continue;
    seen.inputs.push_back(name);
    const QString before = line->displayText();
    if (!line->hasSelectedText() || line->selectedText() != before)
      seen.faults.push_back(name + ": \"" + line->selectedText().toStdString() + "\" selected of \"" +
                            before.toStdString() + "\"");
    QTest::keyClick(at, Qt::Key_7);
    if (typed_part(line) != QStringLiteral("7"))
      seen.faults.push_back(name + ": \"7\" typed gave \"" + line->displayText().toStdString() + "\"");
  }
}

round_seen keyboard_round(form& dialog) {
  round_seen seen;
  QTimer::singleShot(0, &dialog, [&] {
    // The keyboard's, as the window manager gives it to a window opened.
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) seen.faults.push_back("the dialog never had the keyboard");
    fill_empty_lines(dialog);
    QWidget* first = nullptr;
    for (QWidget* c = dialog.nextInFocusChain(); c && c != &dialog && !first; c = c->nextInFocusChain())
      if (c->window() == &dialog && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
          !c->focusProxy() && line_of(c))
        first = c;
    if (first) {
      for (bool forwards : {true, false}) {
        first->setFocus(Qt::OtherFocusReason);
        walk(dialog, forwards, seen);
      }
    }
    dialog.set_modal_result(modal_result::cancel);
  });
  dialog.show_modal();
  return seen;
}

// Every dialog with more than one input, gone round by the keyboard: the
// draw window's entry and 修改开奖号, the combination editor of 添加组号 and
// 修改组号, 对奖's numbers, the value and range dialogs, the kind editor,
// the scheme fields. A full masked edit reached by Tab kept the caret after
// its last place, and the digits typed fell off.
TEST_F(dialog_focus_program, every_input_reached_by_tab_or_shift_tab_has_its_text_selected_and_typing_replaces_it) {
  // Reached in a round, at least (a dialog whose inputs went missing would
  // pass unseen).
  const std::map<std::string, std::set<std::string>> inputs = {
      {"f_xgzh", {"e_qs", "e_zh", "e_spec"}},
      {"f_gxsjq", {"e_qs", "e_zh", "e_spec"}},
      {"f_checkreward", {"me_qs", "e_zh", "e_spec"}},
      {"f_filter_zbpxz", {"me_qzfwfrom", "me_qzfwto"}},
      {"f_cpstyle", {"e_cpmm", "combo_zh_count", "combo_zh_from", "combo_zh_to", "combo_spec_count"}},
      {"f_scfa", {"e_hsqs", "e_qzfrom", "e_qzto", "cb_ssfw_from", "cb_ssfw_to"}},
      {"f_coldhotset", {"e_cold", "e_hot", "e_qsfield"}},
  };
  std::size_t rounds = 0;
  for (const std::string& name : dialog_names()) {
    form* dialog = w->find(name);
    ASSERT_NE(dialog, nullptr) << name;
    const round_seen seen = keyboard_round(*dialog);
    for (const std::string& f : seen.faults) ADD_FAILURE() << name << " " << f;
    if (seen.inputs.size() > 1) ++rounds;
    if (const auto listed = inputs.find(name); listed != inputs.end())
      for (const std::string& input : listed->second)
        EXPECT_NE(std::find(seen.inputs.begin(), seen.inputs.end(), input), seen.inputs.end())
            << name << ": " << input << " not reached";
  }
  EXPECT_GT(rounds, 5u);
}

}  // namespace
}  // namespace tesmira
