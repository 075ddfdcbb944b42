/*
 * Collects paths of condition files in a list and returns them through files(). The list widget is
 * the only store, which the add, delete and clear buttons change directly. The files themselves
 * are not opened or checked here.
 */
#include "conditions/qt/tf_groupfilter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app_context.h"

namespace tesmira {

Tf_groupfilter::Tf_groupfilter(app_context& ctx, dialogs& d) : form(d, nullptr, Qt::Dialog), ctx_(ctx) {
  setObjectName("f_groupfilter");
  setWindowTitle("批量过滤");
  resize(397, 374);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(192, 220, 192));  // clMoneyGreen
  setPalette(p);
  auto* layout = new QHBoxLayout(this);
  lb_cond = new QListWidget(this);
  lb_cond->setObjectName("lb_cond");
  lb_cond->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(lb_cond, 1);
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName("GroupBox1");
  auto* box = new QVBoxLayout(GroupBox1);
  struct design {
    button** target;
    const char* name;
    const char* caption;
  };
  for (const design& b : {design{&b_add, "b_add", "添加条件"}, design{&Button1, "Button1", "删除条件"},
                          design{&Button4, "Button4", "清除"}, design{&Button2, "Button2", "开始过滤"},
                          design{&Button3, "Button3", "返回"}}) {
    *b.target = new button(b.caption, GroupBox1);
    (*b.target)->setObjectName(b.name);
    box->addWidget(*b.target);
  }
  box->addStretch(1);
  layout->addWidget(GroupBox1);

  b_add->on_click = [this] { b_addClick(); };
  Button1->on_click = [this] { Button1Click(); };
  Button4->on_click = [this] { Button4Click(); };
  // These two buttons carry only a modal result and no handler, so no filtering happens inside the
  // dialog.
  Button2->set_modal_result(modal_result::ok);
  Button3->set_modal_result(modal_result::cancel);
  lb_cond->clear();
}

void Tf_groupfilter::b_addClick() {
  std::string folder = ctx_.app_dir;
  // Testing for empty first keeps back() off an empty string. An app_dir of "/opt/app" makes the
  // dialog start in "/opt/app/save/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  const auto chosen = get_dialogs().open_file({"过滤条件文件(*.zh)|*.zh", " 加入过滤条件文件", folder + "save/"});
  if (!chosen) return;
  // Choosing the same file twice gives two entries.
  lb_cond->addItem(QString::fromStdString(*chosen));
}

void Tf_groupfilter::Button1Click() {
  const int row = lb_cond->currentRow();
  // A list can have a current row that is not selected, so both are required before anything is
  // deleted.
  if (row < 0 || !lb_cond->currentItem() || !lb_cond->currentItem()->isSelected()) return;
  // takeItem only detaches the item and passes ownership to the caller, so it must be deleted
  // here.
  delete lb_cond->takeItem(row);
}

void Tf_groupfilter::Button4Click() { lb_cond->clear(); }

// Keeps the order of the list, duplicates included.
std::vector<std::string> Tf_groupfilter::files() const {
  std::vector<std::string> out;
  for (int i = 0; i < lb_cond->count(); ++i) out.push_back(lb_cond->item(i)->text().toStdString());
  return out;
}

}  // namespace tesmira
