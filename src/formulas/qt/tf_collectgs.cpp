/*
 * Keeps a list of formula lines in a list widget that is itself the store: each button works
 * straight on its items. Text moves both ways between list and edit: a click on an item copies it
 * into the edit, and adding or modifying writes the trimmed edit back. Saving and loading pass
 * through GBK text files with one item per line.
 */
#include "formulas/qt/tf_collectgs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "formulas/scheme_page.h"
#include "platform/box_text.h"
#include "platform/conversion.h"
#include "platform/text_file.h"

namespace tesmira {

Tf_collectgs::Tf_collectgs(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Window), ctx_(ctx) {
  setObjectName("f_collectgs");
  setWindowTitle("f_collectgs");
  auto* layout = new QVBoxLayout(this);
  l_gs = new QListWidget(this);
  l_gs->setObjectName("l_gs");
  l_gs->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  e_add = new edit(this);
  e_add->setObjectName("e_add");
  layout->addWidget(l_gs, 1);
  layout->addWidget(e_add);
  auto* row = new QHBoxLayout;
  // The button pointer comes in by reference, so one call both makes the button and sets the
  // member. The click lambda copies handler, because the locals of make are gone when the click
  // comes.
  auto make = [&](button*& b, const char* name, const char* caption, void (Tf_collectgs::*handler)()) {
    b = new button(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->on_click = guarded(get_dialogs(), [this, handler] { (this->*handler)(); });
    row->addWidget(b);
  };
  make(b_add, "b_add", "添加", &Tf_collectgs::b_addClick);
  make(b_modify, "b_modify", "修改", &Tf_collectgs::b_modifyClick);
  make(b_delete, "b_delete", "删除", &Tf_collectgs::b_deleteClick);
  make(b_clear, "b_clear", "清空", &Tf_collectgs::b_clearClick);
  make(b_save, "b_save", "保存", &Tf_collectgs::b_saveClick);
  make(b_load, "b_load", "载入", &Tf_collectgs::b_loadClick);
  layout->addLayout(row);
  connect(l_gs, &QListWidget::itemClicked, this, [this] { l_gsClick(); });
  resize(420, 360);
}

// The title is not tied to the list, so whatever adds or removes items has to call this
// afterwards. b_modifyClick leaves the count as it was and does without.
void Tf_collectgs::show_count() {
  setWindowTitle(QString::fromUtf8("已收集公式") + QString::number(l_gs->count()) + QString::fromUtf8("条"));
}

void Tf_collectgs::add(const std::string& formula) {
  l_gs->addItem(QString::fromStdString(trimmed(formula)));
  show_count();
}

void Tf_collectgs::b_addClick() {
  add(e_add->text_u8());
  e_add->set_text_u8("");
}

void Tf_collectgs::b_modifyClick() {
  QListWidgetItem* item = l_gs->currentItem();
  // Qt keeps the current item apart from the selection, so an item can be current without being
  // highlighted; both are tested.
  if (!item || !item->isSelected()) {
    get_dialogs().message("请先选中上面列表要修改的公式项");
    return;
  }
  item->setText(QString::fromStdString(trimmed(e_add->text_u8())));
}

void Tf_collectgs::b_deleteClick() {
  // Deleting a QListWidgetItem also takes it out of its list, so the count is already right below.
  if (QListWidgetItem* item = l_gs->currentItem(); item && item->isSelected()) delete item;
  show_count();
}

void Tf_collectgs::b_clearClick() {
  l_gs->clear();
  show_count();
}

void Tf_collectgs::l_gsClick() {
  if (QListWidgetItem* item = l_gs->currentItem()) e_add->set_text_u8(item->text().toStdString());
}

void Tf_collectgs::b_saveClick() {
  const auto path = get_dialogs().save_file({"公式集文件(*.txt)|*.txt", "保存公式集", ctx_.app_dir + "save", ".txt"});
  if (!path) return;
  std::vector<std::string> lines;
  for (int i = 0; i < l_gs->count(); ++i) lines.push_back(l_gs->item(i)->text().toStdString());
  write_gbk_lines(*path, lines);
}

void Tf_collectgs::b_loadClick() {
  const auto path = get_dialogs().open_file({"公式集文件(*.txt)|*.txt", " 打开公式集文件", ctx_.app_dir + "save"});
  if (!path) return;
  // The whole file is read before the list changes, so a file that cannot be
  // read leaves the list as it was.
  const std::vector<std::string> lines = read_gbk_lines(*path);
  // A formula picked from the list goes into the edit, which would cut it,
  // and 修改 would then store it cut.
  if (const auto long_one = first_line_too_long_for_box(lines)) {
    get_dialogs().error(line_too_long_for_box("公式集文件", *path, *long_one) + "，公式集没有载入");
    return;
  }
  l_gs->clear();
  // Lines go in as they stand, without the trimming of add(), and the title is set once after the
  // loop.
  for (const std::string& line : lines) l_gs->addItem(QString::fromStdString(line));
  show_count();
}

}  // namespace tesmira
