/*
 * Moves component names between a used and a usable list and turns the used one into the shared
 * component table. The move buttons touch only the widgets; rebuild_table alone writes the table,
 * from 关闭 and from the form's on_close, so moves made while the dialog is open do not reach the
 * shared state until then. The lists are filled once, in the constructor, and showing the dialog
 * again only resets the two selections.
 */
#include "indicators/qt/tf_zj1.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/shell_state.h"
#include "indicators/characteristic_table.h"

namespace tesmira {

namespace {

QListWidget* add_list(QWidget* parent, const char* name, const std::vector<std::string>& items) {
  auto* lb = new QListWidget(parent);
  lb->setObjectName(name);
  for (const std::string& s : items) lb->addItem(QString::fromStdString(s));
  lb->setMinimumSize(120, 260);
  return lb;
}

// With no current row, currentItem() is null and the result is empty, which both move handlers
// take as nothing to move.
std::string selected_text(QListWidget* lb) {
  QListWidgetItem* it = lb->currentItem();
  return it ? it->text().toStdString() : std::string();
}

}  // namespace

Tf_zj1::Tf_zj1(shell_state& shell, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      shell_(shell) {
  setObjectName("f_zj1");
  setWindowTitle(QString::fromUtf8("组件"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QString::fromUtf8("当前使用组件:"), this), 0, 0);
  grid->addWidget(new QLabel(QString::fromUtf8("可使用组件:"), this), 0, 2);
  lb_using = add_list(this, "lb_using", default_components_in_use());
  lb_usable = add_list(this, "lb_usable", default_components_usable());
  grid->addWidget(lb_using, 1, 0);
  grid->addWidget(lb_usable, 1, 2);
  auto* moves = new QVBoxLayout;
  b_left = new button(QString::fromUtf8("<<"), this);
  b_left->setObjectName("b_left");
  b_right = new button(QString::fromUtf8(">>"), this);
  b_right->setObjectName("b_right");
  moves->addStretch(1);
  moves->addWidget(b_left);
  moves->addWidget(b_right);
  moves->addStretch(1);
  grid->addLayout(moves, 1, 1);
  b_close = new button(QString::fromUtf8("关闭"), this);
  b_close->setObjectName("b_close");
  grid->addWidget(b_close, 2, 0, 1, 3, Qt::AlignHCenter);
  // Comes after the last widget is added, because sizeHint() is computed from the layout's
  // contents.
  setFixedSize(sizeHint());

  b_left->on_click = [this] { b_leftClick(); };
  b_right->on_click = [this] { b_rightClick(); };
  b_close->on_click = [this] { b_closeClick(); };
  on_show = [this] { FormShow(); };
  // Closing through the title bar rebuilds the table as 关闭 does.
  on_close = [this] { rebuild_table(); };
}

void Tf_zj1::FormShow() {
  if (lb_using->count() > 0) lb_using->setCurrentRow(0);
  if (lb_usable->count() > 0) lb_usable->setCurrentRow(0);
}

void Tf_zj1::b_leftClick() {
  if (lb_usable->count() == 0) return;
  const std::string s = selected_text(lb_usable);
  if (s.empty()) return;
  lb_using->addItem(QString::fromStdString(s));
  // takeItem() hands the item over to the caller, so it has to be deleted here. The text was
  // copied beforehand.
  delete lb_usable->takeItem(lb_usable->currentRow());
  if (lb_usable->count() > 0) lb_usable->setCurrentRow(0);
}

void Tf_zj1::b_rightClick() {
  // The table needs one component at least.
  const std::string s = selected_text(lb_using);
  if (s.empty() || lb_using->count() <= 1) return;
  lb_usable->addItem(QString::fromStdString(s));
  delete lb_using->takeItem(lb_using->currentRow());
  if (lb_using->count() > 0) lb_using->setCurrentRow(0);
}

// Replaces the whole table, with the names in row order from top to bottom.
void Tf_zj1::rebuild_table() {
  std::vector<std::string> names;
  for (int i = 0; i < lb_using->count(); ++i) names.push_back(lb_using->item(i)->text().toStdString());
  shell_.component_table = component_table_of(names);
}

void Tf_zj1::b_closeClick() {
  // Rebuilt before the dialog ends, so an opener that continues after the modal run finds the new
  // table. Shown modelessly, there is no modal run to end and the window is just hidden.
  rebuild_table();
  if (is_modal_running()) set_modal_result(modal_result::ok);
  else hide_window();
}

}  // namespace tesmira
