/*
 * Edits a list of text lines through two nested modal windows. edit_lines copies the caller's
 * lines into the list widget, runs the window and reads the widget back only when the result is
 * ok, so a cancelled session leaves the caller's list as it was. Adding and modifying both go
 * through enter_line, which fills the second window, shows it and joins its two texts into one
 * line. Between opening and closing, the list widget is the only store of the edited lines.
 */
#include "analysis/qt/tf_regularzbzh.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "analysis/common_combinations.h"
#include "platform/qt/control_rows.h"
#include "platform/qt/desktop.h"

namespace tesmira {

namespace {

// The hints are named one by one, so the title bar gets a system menu and a close button but no
// minimise or maximise button.
constexpr Qt::WindowFlags dialog_flags = Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

button* make_button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new button(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

QLabel* make_label(QWidget* parent, const char* name, const char* caption) {
  auto* l = new QLabel(QString::fromUtf8(caption), parent);
  l->setObjectName(name);
  return l;
}

// An invalid rectangle, such as a default QRect, leaves the window where it is, so a caller may
// pass on a frame it did not find.
void centre_on(form* w, const QRect& area) {
  if (area.isValid()) w->place_centred(area);
}

}  // namespace

Tf_regularzbzh::Tf_regularzbzh(dialogs& d) : form(d, nullptr, dialog_flags) {
  setObjectName("f_regularzbzh");
  resize(460, 190);
  auto* layout = new QVBoxLayout(this);
  Label1 = make_label(this, "Label1", "指标组合命名：");
  Edit1 = new edit(this);
  Edit1->setObjectName("Edit1");
  Label2 = make_label(this, "Label2", "指标组合代码设置(多个指标间请以空格隔开)：");
  Edit2 = new edit(this);
  Edit2->setObjectName("Edit2");
  layout->addWidget(Label1);
  layout->addWidget(Edit1);
  layout->addWidget(Label2);
  layout->addWidget(Edit2);
  auto* row = new QHBoxLayout;
  b_fzsr = make_button(this, "b_fzsr", "辅助输入");
  const ok_cancel_row ok_cancel = make_ok_cancel(this);
  b_ok = ok_cancel.ok;
  b_cancel = ok_cancel.cancel;
  row->addWidget(b_fzsr);
  row->addStretch(1);
  ok_cancel.add_to(row);
  layout->addLayout(row);

  b_fzsr->on_click = [this] { b_fzsrClick(); };
  // Neither button has a click handler here: enter_line learns the choice from the result of
  // show_modal and reads the two edits only after ok.
  b_ok->set_modal_result(modal_result::ok);
  b_cancel->set_modal_result(modal_result::cancel);
  on_show = [this] { FormShow(); };
}

void Tf_regularzbzh::FormShow() {
  centre_on(this, free_screen_area(*this));
  Edit1->setFocus();
}

void Tf_regularzbzh::b_fzsrClick() {
  if (!formula_input) return;
  // A formula replaces the whole text of Edit2; a cancelled input leaves the codes typed so far.
  if (std::optional<std::string> formula = formula_input()) Edit2->set_text_u8(*formula);
}

Tf_regularzbzhset::Tf_regularzbzhset(dialogs& d) : form(d, nullptr, dialog_flags) {
  setObjectName("f_regularzbzhset");
  setWindowTitle(QString::fromUtf8("常用指标组合设置"));
  resize(520, 360);
  auto* layout = new QHBoxLayout(this);
  lb_zbzhfx_style = new QListWidget(this);
  lb_zbzhfx_style->setObjectName("lb_zbzhfx_style");
  layout->addWidget(lb_zbzhfx_style, 1);
  auto* column = new QVBoxLayout;
  b_zbzhfx_add = make_button(this, "b_zbzhfx_add", "添加");
  b_zbzhfx_delete = make_button(this, "b_zbzhfx_delete", "删除");
  b_zbzhfx_modify = make_button(this, "b_zbzhfx_modify", "修改");
  const ok_cancel_row ok_cancel = make_ok_cancel(this, "Button1", "Button2");
  Button1 = ok_cancel.ok;
  Button2 = ok_cancel.cancel;
  for (button* b : {b_zbzhfx_add, b_zbzhfx_delete, b_zbzhfx_modify}) column->addWidget(b);
  column->addStretch(1);
  ok_cancel.add_to(column);
  layout->addLayout(column);

  b_zbzhfx_add->on_click = [this] { b_zbzhfx_addClick(); };
  b_zbzhfx_delete->on_click = [this] { b_zbzhfx_deleteClick(); };
  b_zbzhfx_modify->on_click = [this] { b_zbzhfx_modifyClick(); };
  Button1->set_modal_result(modal_result::ok);
  Button2->set_modal_result(modal_result::cancel);
  set_default_button(Button1);
  set_cancel_button(Button2);
  // The frame is read when the window shows, not when this lambda is made, so edit_lines has to
  // store it before show_modal.
  on_show = [this] { centre_on(this, owner_frame_); };
}

// clear deletes the old items, so no item pointer may be kept across this call.
void Tf_regularzbzhset::set_lines(const std::vector<std::string>& lines) {
  lb_zbzhfx_style->clear();
  for (const std::string& l : lines) lb_zbzhfx_style->addItem(QString::fromStdString(l));
}

std::vector<std::string> Tf_regularzbzhset::lines() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(lb_zbzhfx_style->count()));
  for (int i = 0; i < lb_zbzhfx_style->count(); ++i) out.push_back(lb_zbzhfx_style->item(i)->text().toStdString());
  return out;
}

std::optional<std::vector<std::string>> Tf_regularzbzhset::edit_lines(const std::vector<std::string>& lines) {
  set_lines(lines);
  // Centred on the page that opened it (the page fills the main window),
  // once shown: a hidden window has no frame to centre by.
  const QWidget* owner = QApplication::activeWindow();
  // Taken before show_modal, as afterwards this dialog would itself be the active window. With no
  // active window the rectangle stays invalid and centre_on skips the placing.
  owner_frame_ = owner ? owner->frameGeometry() : QRect();
  if (show_modal() != modal_result::ok) return std::nullopt;
  return this->lines();
}

std::optional<std::string> Tf_regularzbzhset::enter_line(const char* caption, const std::string& name,
                                                         const std::string& codes) {
  if (!f_regularzbzh) return std::nullopt;
  // One entry window serves both adding and modifying, so the caption and both texts are set on
  // each call; otherwise the previous entry would show again.
  f_regularzbzh->setWindowTitle(QString::fromUtf8(caption));
  f_regularzbzh->Edit1->set_text_u8(name);
  f_regularzbzh->Edit2->set_text_u8(codes);
  if (f_regularzbzh->show_modal() != modal_result::ok) return std::nullopt;
  return combination_line(f_regularzbzh->Edit1->text_u8(), f_regularzbzh->Edit2->text_u8());
}

void Tf_regularzbzhset::b_zbzhfx_addClick() {
  if (std::optional<std::string> line = enter_line("添加常用指标组合", {}, {}))
    lb_zbzhfx_style->addItem(QString::fromStdString(*line));
}

void Tf_regularzbzhset::b_zbzhfx_deleteClick() {
  QListWidgetItem* item = lb_zbzhfx_style->currentItem();
  // A list widget can have a current item that is not selected, so both are tested before a line
  // is touched.
  if (!item || !item->isSelected()) {
    get_dialogs().message("请先选择你要删除的指标组合");
    return;
  }
  // The item's destructor takes it out of the list widget, so no takeItem is needed: deleting B
  // from A, B, C makes lines() return A, C.
  delete item;
}

void Tf_regularzbzhset::b_zbzhfx_modifyClick() {
  QListWidgetItem* item = lb_zbzhfx_style->currentItem();
  if (!item || !item->isSelected()) {
    get_dialogs().message("请先选择你要修改的指标组合");
    return;
  }
  // The stored line is split so that each edit opens with its own part. On OK the joined text goes
  // back into the same item, which keeps its place in the list.
  const combination_parts parts = split_combination_line(item->text().toStdString());
  if (std::optional<std::string> line = enter_line("修改常用指标组合", parts.name, parts.codes))
    item->setText(QString::fromStdString(*line));
}

}  // namespace tesmira
