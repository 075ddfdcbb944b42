/*
 * Edits an ordered list of lines in place, with two edits as the workspace for one line. Clicking
 * a row loads its parts into the edits, and add, insert and modify build a line from them and
 * write it to the list. Each of these checks first and changes the list only when every check
 * passes; the edits are cleared after success and kept after a refusal, so the text can be
 * corrected. The caller's own lines are not touched, since set_lines and lines() copy.
 */
#include "analysis/qt/tf_zbzh_set.h"

#include "platform/qt/control_rows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/jigsaw.h"

namespace tesmira {

Tf_zbzh_set::Tf_zbzh_set(dialogs& d) : form(d, nullptr, Qt::Dialog) {
  setObjectName("f_zbzh_set");
  setWindowTitle(QString::fromUtf8("指标组合设置"));
  resize(520, 420);
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  e_zbcode = new edit(this);
  e_zbcode->setObjectName("e_zbcode");
  b_fzsr = new button(QString::fromUtf8("辅助输入"), this);
  b_fzsr->setObjectName("b_fzsr");
  e_zbmm = new edit(this);
  e_zbmm->setObjectName("e_zbmm");
  fields->addWidget(new QLabel(QString::fromUtf8("指标代码："), this), 0, 0);
  fields->addWidget(e_zbcode, 0, 1);
  fields->addWidget(b_fzsr, 0, 2);
  fields->addWidget(new QLabel(QString::fromUtf8("指标命名："), this), 1, 0);
  fields->addWidget(e_zbmm, 1, 1, 1, 2);
  layout->addLayout(fields);
  auto* body = new QHBoxLayout;
  lb_zbzh_set = new QListWidget(this);
  lb_zbzh_set->setObjectName("lb_zbzh_set");
  body->addWidget(lb_zbzh_set, 1);
  auto* side = new QVBoxLayout;
  struct design {
    button** b;
    const char* name;
    const char* caption;
  };
  // Each entry holds the address of a member pointer, so the loop both creates the button and
  // stores it in the class. The order here is the order from top to bottom in the side column.
  for (const design& x : {design{&b_add, "b_add", "添加"}, design{&b_delete, "b_delete", "删除"},
                          design{&b_clear, "b_clear", "清空"}, design{&b_insert, "b_insert", "插入"},
                          design{&b_modify, "b_modify", "修改"}}) {
    *x.b = new button(QString::fromUtf8(x.caption), this);
    (*x.b)->setObjectName(x.name);
    side->addWidget(*x.b);
  }
  side->addStretch(1);
  body->addLayout(side);
  layout->addLayout(body, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  ok_cancel.add_to(bottom);
  layout->addLayout(bottom);

  b_fzsr->on_click = [this] { b_fzsrClick(); };
  b_add->on_click = [this] { b_addClick(); };
  b_insert->on_click = [this] { b_insertClick(); };
  b_modify->on_click = [this] { b_modifyClick(); };
  b_delete->on_click = [this] { b_deleteClick(); };
  b_clear->on_click = [this] { b_clearClick(); };
  // itemClicked comes from the mouse only, so a row made current by code or by the arrow keys does
  // not overwrite what is in the edits.
  connect(lb_zbzh_set, &QListWidget::itemClicked, this, guard([this](QListWidgetItem*) { lb_zbzh_setClick(); }));
  bind_modal_button(b_ok, modal_result::ok);
  bind_modal_button(b_cancel, modal_result::cancel);
  on_show = [this] { FormShow(); };
}

void Tf_zbzh_set::FormShow() { e_zbcode->setFocus(); }

void Tf_zbzh_set::set_lines(const std::vector<std::string>& lines) {
  lb_zbzh_set->clear();
  for (const std::string& l : lines) lb_zbzh_set->addItem(QString::fromStdString(l));
}

std::vector<std::string> Tf_zbzh_set::lines() const {
  std::vector<std::string> out;
  for (int i = 0; i < lb_zbzh_set->count(); ++i) out.push_back(lb_zbzh_set->item(i)->text().toStdString());
  return out;
}

std::string Tf_zbzh_set::new_line() const { return jigsaw_editor_line(e_zbcode->text_u8(), e_zbmm->text_u8()); }

bool Tf_zbzh_set::room_for_one_more() {
  // The count is taken before the new line goes in: at one below the limit a last line is
  // accepted, at the limit it is refused.
  if (static_cast<std::size_t>(lb_zbzh_set->count()) < jigsaw_line_limit) return true;
  get_dialogs().message(jigsaw_full_message());
  return false;
}

bool Tf_zbzh_set::new_line_storable() {
  // Checks the same two texts that new_line joins, so it must run before new_line with no change
  // to the edits in between. An empty fault means the line can be stored.
  const std::string fault = jigsaw_line_fault(e_zbcode->text_u8(), e_zbmm->text_u8());
  if (fault.empty()) return true;
  get_dialogs().message(fault);
  return false;
}

void Tf_zbzh_set::clear_edits() {
  e_zbcode->set_text_u8(std::string());
  e_zbmm->set_text_u8(std::string());
}

void Tf_zbzh_set::b_fzsrClick() {
  if (!formula_input) return;
  if (const auto f = formula_input()) e_zbcode->set_text_u8(*f);
}

void Tf_zbzh_set::b_addClick() {
  // The checks stop at the first refusal, so the user sees one message at most.
  if (!room_for_one_more() || !new_line_storable()) return;
  lb_zbzh_set->addItem(QString::fromStdString(new_line()));
  clear_edits();
}

void Tf_zbzh_set::b_insertClick() {
  if (!room_for_one_more() || !new_line_storable()) return;
  // The new line goes in front of the current row: with row 2 current it becomes row 2 and the old
  // one moves to row 3. Without a current row, currentRow is -1 and the line is appended.
  const int at = lb_zbzh_set->currentRow();
  if (at < 0)
    lb_zbzh_set->addItem(QString::fromStdString(new_line()));
  else
    lb_zbzh_set->insertItem(at, QString::fromStdString(new_line()));
  clear_edits();
}

void Tf_zbzh_set::b_modifyClick() {
  const int at = lb_zbzh_set->currentRow();
  if (at < 0) {
    get_dialogs().message("请先在列表中选中要修改的指标组合");
    return;
  }
  // The count does not change here, so room_for_one_more is not asked and a full list can still be
  // modified.
  if (!new_line_storable()) return;
  lb_zbzh_set->item(at)->setText(QString::fromStdString(new_line()));
  clear_edits();
}

void Tf_zbzh_set::b_deleteClick() {
  const int at = lb_zbzh_set->currentRow();
  if (at < 0) return;
  // takeItem hands ownership of the item to the caller, so it must be deleted here.
  delete lb_zbzh_set->takeItem(at);
  // The top row becomes current whichever row was removed, so pressing delete again removes the
  // top row next. The edits keep their text.
  if (lb_zbzh_set->count() > 0) lb_zbzh_set->setCurrentRow(0);
}

void Tf_zbzh_set::b_clearClick() { lb_zbzh_set->clear(); }

void Tf_zbzh_set::lb_zbzh_setClick() {
  QListWidgetItem* item = lb_zbzh_set->currentItem();
  if (!item) return;
  // Splits the line into code and name, the two parts new_line joins, so a clicked row can be
  // changed and written back with modify.
  const jigsaw_fields f = jigsaw_line_fields(item->text().toStdString());
  e_zbcode->set_text_u8(f.code);
  e_zbmm->set_text_u8(f.name);
}

}  // namespace tesmira
