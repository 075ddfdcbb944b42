// Where the keys a user types go when a dialog of the program opens: into
// its first input (or the one its show step chose), whose text is selected,
// so that what is typed replaces it. The issue picker of 对奖 used to open
// with the focus on the 确定 clicked the time before, and the issue typed
// was lost.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
  for (const window_design& d : window_table()) {
    if (d.page || !d.make) continue;
    const std::string name = d.name;
    // The main window and the banners are no dialogs; 取值范围及分区 is
    // shown only by its callers, with the range they give it.
    if (name == "f_main" || name == "f_showpic" || name == "f_informdownload" || name == "f_fqfw") continue;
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

}  // namespace
}  // namespace tesmira
