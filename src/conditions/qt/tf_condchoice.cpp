/*
 * Builds a dialog with three exclusive display choices and an OK button, and turns the checked
 * button into an enum value. The buttons share one group box as parent, which is what makes them
 * exclusive.
 */
#include "conditions/qt/tf_condchoice.h"

#include <QVBoxLayout>

namespace tesmira {

Tf_condchoice::Tf_condchoice(dialogs& d) : form(d, nullptr, Qt::Dialog) {
  setObjectName("f_condchoice");
  setWindowTitle("选择");
  resize(307, 133);
  auto* layout = new QVBoxLayout(this);
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  auto* box = new QVBoxLayout(GroupBox1);
  struct design {
    radio_button** target;
    const char* name;
    const char* caption;
  };
  for (const design& r : {design{&rb_1, "rb_1", "全部显示"}, design{&rb_2, "rb_2", "只显示对"},
                          design{&rb_3, "rb_3", "只显示错"}}) {
    *r.target = new radio_button(r.caption, GroupBox1);
    (*r.target)->setObjectName(r.name);
    box->addWidget(*r.target);
  }
  rb_1->set_checked(true);
  layout->addWidget(GroupBox1);
  b_ok = new button("确定", this);
  b_ok->setObjectName("b_ok");
  b_ok->set_modal_result(modal_result::ok);
  layout->addWidget(b_ok, 0, Qt::AlignRight);
}

// Tests only the second and third buttons, so showing everything is also the answer if neither of
// them is checked.
Tf_condchoice::choice Tf_condchoice::selected() const {
  if (rb_2->checked()) return choice::right_only;
  if (rb_3->checked()) return choice::wrong_only;
  return choice::all;
}

}  // namespace tesmira
