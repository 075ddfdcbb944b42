#include "shell/qt/tf_fzsr.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "conditions/number_entry.h"
#include "core/app_context.h"
#include "core/formula.h"
#include "platform/record_file.h"
#include "shell/fzsr_items.h"

namespace tesmira {

Tf_fzsr::Tf_fzsr(app_context& ctx, dialogs& d)
    : form(d, nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), ctx_(ctx) {
  setObjectName("f_fzsr");
  setWindowTitle("辅助输入");
  resize(640, 480);
  auto* layout = new QGridLayout(this);
  Label1 = new QLabel("公式输入：", this);
  Label1->setObjectName("Label1");
  e_fzsr = new edit(this);
  e_fzsr->setObjectName("e_fzsr");
  Label2 = new QLabel("辅助列表（双击可自动将指标代码填入上面的文本框）：", this);
  Label2->setObjectName("Label2");
  Label3 = new QLabel("运算符及指标名", this);
  Label3->setObjectName("Label3");
  Label4 = new QLabel("中文解释", this);
  Label4->setObjectName("Label4");
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  for (const fzsr_tab& tab : fzsr_tabs()) {
    auto* sheet = new QWidget;
    auto* sl = new QVBoxLayout(sheet);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(sheet);
    list->setObjectName(QString::fromStdString(tab.list_name));
    for (const std::string& item : tab.items) list->addItem(QString::fromStdString(item));
    sl->addWidget(list);
    PageControl1->addTab(sheet, QString::fromStdString(tab.caption));
    connect(list, &QListWidget::itemDoubleClicked, this, guard([this, list](QListWidgetItem*) { list_dblclick(list); }));
    lists.push_back(list);
    if (tab.list_name == "lb_save") lb_save = list;
    if (tab.list_name == "ListBox7") ts_operators = sheet;
  }
  b_ok = new button("确定", this);
  b_ok->setObjectName("b_ok");
  b_cancel = new button("取消", this);
  b_cancel->setObjectName("b_cancel");
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(e_fzsr, 0, 1);
  layout->addWidget(Label2, 1, 0, 1, 2);
  auto* headings = new QHBoxLayout;
  headings->addWidget(Label3);
  headings->addWidget(Label4, 1);
  layout->addLayout(headings, 2, 0, 1, 2);
  layout->addWidget(PageControl1, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(b_ok);
  buttons->addWidget(b_cancel);
  layout->addLayout(buttons, 4, 0, 1, 2);

  b_ok->on_click = [this] { b_okClick(); };
  b_cancel->set_modal_result(modal_result::cancel);
  on_show = [this] { FormShow(); };
}

void Tf_fzsr::FormShow() {
  std::optional<std::vector<std::string>> saved;
  try {
    saved = read_custom_indicators(ctx_.app_dir);
  } catch (const io_error& e) {
    // An unreadable file keeps the former list; the dialog is still usable.
    get_dialogs().error(e.what());
    return;
  }
  if (!saved) return;
  lb_save->clear();
  for (const std::string& line : *saved) lb_save->addItem(QString::fromStdString(line));
  PageControl1->setCurrentWidget(ts_operators);
  e_fzsr->setFocus();
}

void Tf_fzsr::list_dblclick(QListWidget* list) {
  QListWidgetItem* item = list->currentItem();
  if (!item || list->currentRow() < 0) {
    get_dialogs().message("请在列表框中双击你要输入的内容");
    return;
  }
  e_fzsr->set_text_u8(e_fzsr->text_u8() + fzsr_item_code(item->text().toStdString()));
  e_fzsr->setFocus();
  e_fzsr->deselect();
  e_fzsr->end(false);
}

void Tf_fzsr::b_okClick() {
  if (gs_check(ctx_, trim_blanks(e_fzsr->text_u8()))) set_modal_result(modal_result::ok);
}

std::optional<std::string> Tf_fzsr::input_formula() {
  e_fzsr->set_text_u8(std::string());
  if (show_modal() != modal_result::ok) return std::nullopt;
  return trim_blanks(e_fzsr->text_u8());
}

}  // namespace tesmira
