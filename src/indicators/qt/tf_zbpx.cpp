/*
 * Gathers an indicator code or formula, a name and an optional range in its boxes, and passes them
 * to hand_over with callbacks that name the series, raise the wait banner and show the analysis
 * window. List clicks and radio buttons only prepare the boxes; b_okClick reads them, and analyse
 * takes the same path by filling them and running that button's click. lb_save mirrors saved_ row
 * by row, so each edit of saved_ is followed by a refill. The other windows and the callbacks are
 * set after construction, so they are tested before use.
 */
#include "indicators/qt/tf_zbpx.h"
#include "platform/conversion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "core/catalogue.h"
#include "core/shell_state.h"
#include "core/hand_over.h"
#include "indicators/qt/tf_addselfzb.h"
#include "indicators/qt/tf_zbpxz.h"
#include "indicators/zbpx_catalogue.h"
#include "platform/record_file.h"

namespace tesmira {

namespace {

QListWidget* make_list(QWidget* parent, const std::string& name, const std::vector<std::string>& items) {
  auto* l = new QListWidget(parent);
  l->setObjectName(QString::fromStdString(name));
  for (const std::string& s : items) l->addItem(QString::fromStdString(s));
  return l;
}

}  // namespace

Tf_zbpx::Tf_zbpx(app_context& ctx, shell_state& shell, dialogs& d)
    : form(d, nullptr, Qt::Window), ctx_(ctx), shell_(shell), saved_(ctx.app_dir) {
  setObjectName("f_zbpx");
  setWindowTitle(QString::fromUtf8("指标管理"));
  auto* outer = new QVBoxLayout(this);

  Label1 = new QLabel(QString::fromUtf8("待分析的指标："), this);
  Label1->setObjectName("Label1");
  outer->addWidget(Label1);
  auto* code_row = new QHBoxLayout;
  rb_yyzb = new radio_button(QString::fromUtf8("选择系统已有指标"), this);
  rb_yyzb->setObjectName("rb_yyzb");
  e_yyzb = new edit(this);
  e_yyzb->setObjectName("e_yyzb");
  // Read-only even while enabled: its text comes from a list click or from analyse, not from
  // typing.
  e_yyzb->setReadOnly(true);
  e_yyzb->set_text_u8("z_num1");
  code_row->addWidget(rb_yyzb);
  code_row->addWidget(e_yyzb, 1);
  outer->addLayout(code_row);
  Label2 = new QLabel(QString::fromUtf8("请在下面列表中选择："), this);
  Label2->setObjectName("Label2");
  outer->addWidget(Label2);

  pagecontrol1 = new QTabWidget(this);
  pagecontrol1->setObjectName("pagecontrol1");
  pagecontrol1->tabBar()->setExpanding(false);
  for (const zbpx_tab& t : zbpx_catalogue()) {
    QListWidget* l = make_list(pagecontrol1, t.list_name, t.items);
    lists.push_back(l);
    pagecontrol1->addTab(l, QString::fromStdString(t.caption));
  }
  auto* save_sheet = new QWidget(pagecontrol1);
  save_sheet->setObjectName("ts_save");
  auto* save_layout = new QVBoxLayout(save_sheet);
  lb_save = make_list(save_sheet, "lb_save", {});
  lb_save->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  save_layout->addWidget(lb_save, 1);
  auto* save_buttons = new QHBoxLayout;
  b_add = new button(QString::fromUtf8("添加"), save_sheet);
  b_add->setObjectName("b_add");
  b_delete = new button(QString::fromUtf8("删除"), save_sheet);
  b_delete->setObjectName("b_delete");
  b_mod = new button(QString::fromUtf8("修改"), save_sheet);
  b_mod->setObjectName("b_mod");
  save_buttons->addWidget(b_add);
  save_buttons->addWidget(b_delete);
  save_buttons->addWidget(b_mod);
  save_buttons->addStretch(1);
  save_layout->addLayout(save_buttons);
  // The tab holds save_sheet, not the list itself, so lb_save is added to lists by hand. Doing it
  // after the catalogue loop keeps lists in tab order and gives lb_save the click handlers
  // connected below.
  lists.push_back(lb_save);
  pagecontrol1->addTab(save_sheet, QString::fromUtf8("已保存的自定义指标"));
  outer->addWidget(pagecontrol1, 1);

  auto* self_row = new QHBoxLayout;
  rb_selfzb = new radio_button(QString::fromUtf8("自定义指标(公式)"), this);
  rb_selfzb->setObjectName("rb_selfzb");
  e_selfzb = new edit(this);
  e_selfzb->setObjectName("e_selfzb");
  e_selfzb->setEnabled(false);
  b_fzsr = new button(QString::fromUtf8(" 辅助输入"), this);
  b_fzsr->setObjectName("b_fzsr");
  b_fzsr->setEnabled(false);
  self_row->addWidget(rb_selfzb);
  self_row->addWidget(e_selfzb, 1);
  self_row->addWidget(b_fzsr);
  outer->addLayout(self_row);

  Label4 = new QLabel(QString::fromUtf8("指标设置："), this);
  Label4->setObjectName("Label4");
  outer->addWidget(Label4);
  auto* set_row = new QHBoxLayout;
  Label3 = new QLabel(QString::fromUtf8("指标命名："), this);
  Label3->setObjectName("Label3");
  e_zbmm = new edit(this);
  e_zbmm->setObjectName("e_zbmm");
  e_zbmm->set_text_u8("红号一");
  me_zbqzfrom = new masked_edit("!999;1;_", this);
  me_zbqzfrom->setObjectName("me_zbqzfrom");
  Label23 = new QLabel(QString::fromUtf8("<=指标取值范围<="), this);
  Label23->setObjectName("Label23");
  me_zbqzto = new masked_edit("!999;1;_", this);
  me_zbqzto->setObjectName("me_zbqzto");
  me_zbqzfrom->setMaximumWidth(60);
  me_zbqzto->setMaximumWidth(60);
  set_row->addWidget(Label3);
  set_row->addWidget(e_zbmm, 1);
  set_row->addSpacing(20);
  set_row->addWidget(me_zbqzfrom);
  set_row->addWidget(Label23);
  set_row->addWidget(me_zbqzto);
  set_row->addStretch(1);
  outer->addLayout(set_row);
  auto* ok_row = new QHBoxLayout;
  ok_row->addStretch(1);
  b_ok = new button(QString::fromUtf8("开始剖析"), this);
  b_ok->setObjectName("b_ok");
  b_cancel = new button(QString::fromUtf8("取消"), this);
  b_cancel->setObjectName("b_cancel");
  ok_row->addWidget(b_ok);
  ok_row->addWidget(b_cancel);
  outer->addLayout(ok_row);

  // Set while on_click is still empty, so no handler runs. The enabled states given above already
  // fit this choice.
  rb_yyzb->set_checked(true);
  rb_yyzb->on_click = [this] { rb_yyzbClick(); };
  // Both buttons share one handler, which looks at rb_yyzb to learn which source is chosen.
  rb_selfzb->on_click = [this] { rb_yyzbClick(); };
  for (QListWidget* l : lists) {
    // A single click already fills the boxes; the double click runs the same handler again and
    // ends in the same state.
    connect(l, &QListWidget::itemClicked, this, guard([this, l](auto&&...) { lb_cgxlDblClick(l); }));
    connect(l, &QListWidget::itemDoubleClicked, this, guard([this, l](auto&&...) { lb_cgxlDblClick(l); }));
  }
  b_fzsr->on_click = [this] { b_fzsrClick(); };
  b_ok->on_click = [this] { b_okClick(); };
  b_cancel->on_click = [this] { b_cancelClick(); };
  b_add->on_click = [this] { b_addClick(); };
  b_delete->on_click = [this] { b_deleteClick(); };
  b_mod->on_click = [this] { b_modClick(); };
  FormCreate();
}

void Tf_zbpx::FormCreate() {
  // A file that cannot be read leaves the list empty; the page still opens.
  try {
    // io_error is caught ahead of std::exception because its path decides whether a box is still
    // due.
    saved_.load();
  } catch (const io_error& e) {
    // Not again for a folder the start's box named as one the user may not enter.
    if (!ctx_.told_at_start(e.path())) get_dialogs().error(custom_indicators_unread_message(ctx_.app_dir, e.what()));
  } catch (const std::exception& e) {
    get_dialogs().error(error_box_text(e));
  }
  fill_saved_list();
}

// Rebuilds the rows in the order of saved_, so row n is item n; b_deleteClick and b_modClick pass
// a row as an index on the strength of this. clear() also drops the current row and the selection.
void Tf_zbpx::fill_saved_list() {
  lb_save->clear();
  for (const std::string& s : saved_.items()) lb_save->addItem(QString::fromStdString(s));
}

// Enables the box of the chosen source and greys the other. Choosing the formula also resets the
// name and empties the range, so that bounds meant for a listed indicator are not applied to it.
void Tf_zbpx::rb_yyzbClick() {
  if (rb_yyzb->checked()) {
    e_yyzb->setEnabled(true);
    zb_load_info(ctx_, trimmed(e_yyzb->text_u8()));
    e_selfzb->setEnabled(false);
    b_fzsr->setEnabled(false);
  } else {
    e_zbmm->set_text_u8("自定义指标");
    me_zbqzfrom->clear_text();
    me_zbqzto->clear_text();
    e_yyzb->setEnabled(false);
    e_selfzb->setEnabled(true);
    b_fzsr->setEnabled(true);
  }
}

void Tf_zbpx::lb_cgxlDblClick(QListWidget* list) {
  rb_yyzb->set_checked(true);
  QListWidgetItem* item = list->currentItem();
  // An item can be current without being selected, for instance after a Ctrl+click that deselects
  // it, so both are tested.
  if (!item || !item->isSelected()) {
    get_dialogs().message("请在列表框中单击你要输入的内容");
    return;
  }
  // Rows of lb_save pass through here as well: their key part lands in e_yyzb and is then run with
  // by_code true.
  const auto [key, name] = split_catalogue_item(item->text().toStdString());
  e_yyzb->set_text_u8(key);
  e_zbmm->set_text_u8(name);
  // Empty boxes stand for the whole range, so bounds typed for the previous indicator must go.
  me_zbqzfrom->clear_text();
  me_zbqzto->clear_text();
}

void Tf_zbpx::b_fzsrClick() {
  if (!input_formula) return;
  // No value returned leaves the formula in the box as it was.
  if (auto f = input_formula()) e_selfzb->set_text_u8(*f);
}

// Runs in a fixed order: read the boxes, set up the callbacks, call hand_over, then report a
// refusal. The callbacks hold references to banner and off, so they are valid only while this
// method runs.
void Tf_zbpx::b_okClick() {
  const bool by_code = rb_yyzb->checked();
  const std::string formula = trimmed(by_code ? e_yyzb->text_u8() : e_selfzb->text_u8());
  // A range typed that is no integer ends here, before any draw is touched.
  const std::optional<range_override> range = range_from_edits(me_zbqzfrom->text_u8(), me_zbqzto->text_u8());
  handover_request request;
  request.caption = e_zbmm->text_u8();
  request.series = formula_series{formula, by_code};
  request.range = range;
  bool banner = false;
  request.notice.slow = [&] {
    if (show_banner) show_banner("正在计算指标值，请稍候。");
    // banner_off reads this flag by reference; a run that never calls slow therefore never calls
    // hide_banner.
    banner = true;
  };
  // The banner goes before the window shows, and also when the work throws.
  struct banner_off {
    Tf_zbpx& page;
    bool& shown;
    // Resets the flag after hiding, so the call before the window, the one after hand_over and the
    // one from the destructor together hide the banner once.
    void operator()() {
      if (shown && page.hide_banner) page.hide_banner();
      shown = false;
    }
    ~banner_off() { (*this)(); }
  } off{*this, banner};
  analysis_window_port window;
  window.name_series = [this](const std::string& code, const std::string& f) {
    shell_.analysed_indicator_code = code;
    shell_.analysed_formula = f;
  };
  if (f_zbpxz)
    window.show_embedded = [this, &off](const analysis_handover& h) {
      off();
      f_zbpxz->show_embedded(h);
      // Comes after show_embedded because the window's FormShow writes a status text of its own,
      // which would replace this one.
      f_zbpxz->set_status_text(h.caption + "的信号图");
    };
  const handover_result out = hand_over(ctx_, request, window);
  // Still needed when show_embedded was not called, as after a refusal: the banner must be gone
  // before the message box waits for the user.
  off();
  if (!out.ok) get_dialogs().message(out.message);
}

void Tf_zbpx::analyse(const std::string& formula, const std::string& name, std::optional<range_override> range) {
  e_yyzb->set_text_u8(formula);
  e_zbmm->set_text_u8(name);
  // Without a range both boxes are written empty, which also removes bounds left from earlier. A
  // range of 3 to 27 is written as "3" and "27", and b_okClick parses it back.
  me_zbqzfrom->set_text_u8(range ? std::to_string(range->low) : std::string());
  me_zbqzto->set_text_u8(range ? std::to_string(range->high) : std::string());
  // Must come before the click: with rb_selfzb still checked, b_okClick would read e_selfzb and
  // miss the formula just written to e_yyzb.
  rb_yyzb->set_checked(true);
  b_ok->run_click();
}

// Reads the widgets, so the last entry holds what lb_save shows now. An empty list yields an empty
// vector and is not skipped, which keeps the index equal to the tab's.
std::vector<std::vector<std::string>> Tf_zbpx::list_items() const {
  std::vector<std::vector<std::string>> out;
  for (const QListWidget* l : lists) {
    std::vector<std::string> items;
    for (int i = 0; i < l->count(); ++i) items.push_back(l->item(i)->text().toStdString());
    out.push_back(std::move(items));
  }
  return out;
}

void Tf_zbpx::b_addClick() {
  if (!f_addselfzb) return;
  const auto got = f_addselfzb->ask("添加自定义指标", "", "");
  if (!got) return;
  // The shown list is the saved one: a line the file refused is not in it.
  try {
    saved_.add(got->first, got->second);
  } catch (...) {
    fill_saved_list();
    // Passed on to the caller: this handler only brings the list back in line and reports nothing
    // itself.
    throw;
  }
  fill_saved_list();
}

void Tf_zbpx::b_deleteClick() {
  const int row = lb_save->currentRow();
  // The row is tested first because currentItem() is null when there is no current row.
  if (row < 0 || !lb_save->currentItem()->isSelected()) {
    get_dialogs().message("请先选择你要删除的指标");
    return;
  }
  try {
    saved_.remove(static_cast<std::size_t>(row));
  } catch (...) {
    fill_saved_list();
    throw;
  }
  // The refill leaves no row selected, so a second click on 删除 asks for a choice instead of
  // removing the neighbour.
  fill_saved_list();
}

void Tf_zbpx::b_modClick() {
  const int row = lb_save->currentRow();
  if (row < 0 || !lb_save->currentItem()->isSelected()) {
    get_dialogs().message("请先选择你要修改的指标");
    return;
  }
  if (!f_addselfzb) return;
  const auto [formula, name] = split_custom_indicator_line(lb_save->currentItem()->text().toStdString());
  const auto got = f_addselfzb->ask("修改自定义指标", formula, name);
  if (!got) return;
  try {
    saved_.modify(static_cast<std::size_t>(row), got->first, got->second);
  } catch (...) {
    fill_saved_list();
    // The refill dropped the selection; it is put back after a failure as well, so 修改 can be
    // clicked again for the same line.
    lb_save->setCurrentRow(row);
    throw;
  }
  fill_saved_list();
  lb_save->setCurrentRow(row);
}

void Tf_zbpx::b_cancelClick() { close_window(); }

}  // namespace tesmira
