/*
 * Edits a table of custom indicators that belongs to the caller, through references to the table,
 * its on/off switch and a list of picked values. A formula is typed or fetched, its values are
 * picked into the shared list, and adding stores both as one entry after the formula has passed a
 * check. The list box is a view rebuilt from the table, with row 0 showing node 1. Changes thus go
 * to the table first and to the screen after it. Dialogs and the analysis window are reached
 * through callbacks that may be unset.
 */
#include "conditions/qt/zone_custom_editor.h"
#include "conditions/list_conditions.h"
#include "platform/conversion.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>

#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/formula.h"
#include "core/shell_state.h"
#include "platform/qt/named.h"

namespace tesmira {

// The switch, the table and the pick list are kept as references, so they must outlive this
// widget. The callbacks are still empty here and are tested at each use.
zone_custom_editor::zone_custom_editor(app_context& ctx, shell_state& shell, dialogs& d, const std::string& p,
                                       bool& custom_on, tfqgl_selfzb& table, tseqlist& pick_list, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      shell_(shell),
      dialogs_(d),
      custom_on_(custom_on),
      table_(table),
      pick_list_(pick_list) {
  setObjectName(QString::fromStdString(p + "_custom_editor"));
  cb_selfzb = named(new check_box("自定义指标", this), "cb_" + p + "_selfzb");
  e_selfzb_gs = named(new edit(this), "e_" + p + "_selfzb_gs");
  b_fzsr = named(new button(" 辅助输入 ", this), "b_" + p + "_fzsr");
  cb_selfzb_rc = named(new check_box("容错", this), "cb_" + p + "_selfzb_rc");
  e_selfzb_qz = named(new edit(this), "e_" + p + "_selfzb_qz");
  e_selfzb_qz->setReadOnly(true);
  b_selfzb_qz = named(new button("取值", this), "b_" + p + "_selfzb_qz");
  b_selfzb_add = named(new button("添加", this), "b_" + p + "_selfzb_add");
  b_selfzb_delete = named(new button("删除", this), "b_" + p + "_selfzb_delete");
  b_selfzb_modify = named(new button("修改", this), "b_" + p + "_selfzb_modify");
  lb_selfzb = named(new QListWidget(this), "lb_" + p + "_selfzb");

  auto* g = new QGridLayout(this);
  g->addWidget(cb_selfzb, 0, 0);
  g->addWidget(new QLabel("自定义公式：", this), 1, 0);
  g->addWidget(e_selfzb_gs, 1, 1, 1, 2);
  g->addWidget(b_fzsr, 1, 3);
  g->addWidget(cb_selfzb_rc, 1, 4);
  g->addWidget(new QLabel("自定义公式取值：", this), 2, 0);
  g->addWidget(e_selfzb_qz, 2, 1, 1, 2);
  g->addWidget(b_selfzb_qz, 2, 3);
  g->addWidget(b_selfzb_add, 3, 1);
  g->addWidget(b_selfzb_delete, 3, 2);
  g->addWidget(b_selfzb_modify, 3, 3);
  g->addWidget(lb_selfzb, 4, 0, 1, 5);
  g->setRowStretch(4, 1);

  cb_selfzb->on_click = [this] { cb_selfzbClick(); };
  b_fzsr->on_click = [this] { b_fzsrClick(); };
  b_selfzb_qz->on_click = [this] { b_selfzb_qzClick(); };
  b_selfzb_add->on_click = [this] { b_selfzb_addClick(); };
  b_selfzb_delete->on_click = [this] { b_selfzb_deleteClick(); };
  b_selfzb_modify->on_click = [this] { b_selfzb_modifyClick(); };
  show_model();
}

// The switch itself stays enabled, or an editor turned off could not be turned on again. The list
// box and the read-only value box are left alone too.
void zone_custom_editor::enable(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{e_selfzb_gs, b_fzsr, cb_selfzb_rc, b_selfzb_qz, b_selfzb_add,
                                                    b_selfzb_delete, b_selfzb_modify})
    w->setEnabled(on);
}

void zone_custom_editor::show_lines() {
  lb_selfzb->clear();
  // The stored count is not trusted as a loop bound: a negative one shows no rows, and one above
  // the table's size stops at the last node.
  const int count = std::clamp(table_.count, 0, static_cast<int>(table_.nodes.size()));
  for (int i = 1; i <= count; ++i) lb_selfzb->addItem(QString::fromStdString(table_.node(i).line));
}

void zone_custom_editor::show_model() {
  // Setting the check box can run its click handler, which for an unticked box sets the table's
  // count to 0. The flag makes the handler return at once, so showing the model never changes it.
  syncing_ = true;
  cb_selfzb->set_checked(custom_on_);
  syncing_ = false;
  enable(custom_on_);
  if (!custom_on_) {
    e_selfzb_gs->set_text_u8({});
    e_selfzb_qz->set_text_u8({});
    cb_selfzb_rc->set_checked(false);
  }
  show_lines();
}

void zone_custom_editor::cb_selfzbClick() {
  if (syncing_) return;
  const bool on = cb_selfzb->checked();
  custom_on_ = on;
  enable(on);
  if (on) return;
  e_selfzb_gs->set_text_u8({});
  e_selfzb_qz->set_text_u8({});
  cb_selfzb_rc->set_checked(false);
  lb_selfzb->clear();
  // Turning the switch off drops the entries by count alone; ticking it again starts with an empty
  // list.
  table_.count = 0;
}

void zone_custom_editor::b_fzsrClick() {
  if (!formula_input) return;
  const auto text = formula_input();
  if (text) e_selfzb_gs->set_text_u8(*text);
}

void zone_custom_editor::b_selfzb_qzClick() {
  t_s_dm& ds = ctx_.draw_store;
  // The current value is read at the last draw and 过滤助手 scrolls the
  // cursor: the page gets its place back however the dialog ends.
  const cursor_guard page_place(ds);
  if (ds.count() > 0) ds.last();
  shell_.analysed_indicator_code.clear();
  const std::string formula = trimmed(e_selfzb_gs->text_u8());
  shell_.analysed_formula = formula;
  // Stays 0 when there are no draws, since there is then nothing to evaluate the formula on.
  int current = 0;
  if (ds.count() > 0) {
    bool ok = false;
    current = ctx_.formula_evaluator->evaluate(formula, ok);
    // Puts the cursor on the last draw again, so the dialog starts there wherever the evaluation
    // left it.
    ds.last();
  }
  zone_pick_request z;
  z.r.dialog = slot_dialog_kind::plus;
  z.r.low = 0;
  z.r.high = 1000;
  z.r.current = current;
  z.r.list_index = -1;
  close_analysis();
  if (!pick_values) return;
  const auto chosen = pick_values(z);
  if (!chosen) return;
  // Cleared only after a confirmed choice, so a cancelled dialog keeps the earlier picks. The new
  // ones go in ascending and within the dialog's bounds: 7, 1200, 3 is stored as 3, 7.
  pick_list_.clear();
  std::vector<int> values = *chosen;
  std::sort(values.begin(), values.end());
  for (int v : values)
    if (v >= 0 && v <= 1000) pick_list_.add(v);
  e_selfzb_qz->set_text_u8(values_text(pick_list_));
}

// A refusal may come without a message; the callers then stop silently.
bool zone_custom_editor::formula_usable(const std::string& formula) {
  // The main zone's checks: a formula longer than its record, one gs_check
  // refuses or one that cannot be evaluated would be cut or fail in the
  // filter and switch off every custom indicator after it.
  const formula_verdict v = check_custom_formula(ctx_, formula);
  if (!v.ok && !v.message.empty()) dialogs_.message(v.message);
  return v.ok;
}

void zone_custom_editor::b_selfzb_addClick() {
  const std::string formula = trimmed(e_selfzb_gs->text_u8());
  if (formula.empty()) return;
  // Tested before the formula, so a full table is reported without evaluating anything. The result
  // of add() is still checked, and the edits are emptied only after it succeeds, so a refused
  // formula stays for correction.
  if (list().full()) {
    dialogs_.message("最多可添加" + std::to_string(table_.nodes.size()) + "注自定义指标条件");
    return;
  }
  if (!formula_usable(formula)) return;
  if (!list().add(formula, cb_selfzb_rc->checked(), pick_list_)) {
    dialogs_.message("最多可添加" + std::to_string(table_.nodes.size()) + "注自定义指标条件");
    return;
  }
  show_lines();
  e_selfzb_gs->set_text_u8({});
  e_selfzb_qz->set_text_u8({});
  cb_selfzb_rc->set_checked(false);
}

// Takes the tolerance and values from its arguments, not from the check box or the shared pick
// list. False means that no entry was added.
bool zone_custom_editor::append_custom_indicator(const std::string& formula, bool tolerance,
                                                 const tseqlist& values) {
  const std::string full = "最多可添加" + std::to_string(table_.nodes.size()) + "注自定义指标条件";
  if (list().full()) {
    dialogs_.message(full);
    return false;
  }
  if (!formula_usable(formula)) return false;
  if (!list().add(formula, tolerance, values)) {
    dialogs_.message(full);
    return false;
  }
  show_lines();
  e_selfzb_gs->set_text_u8({});
  e_selfzb_qz->set_text_u8({});
  cb_selfzb_rc->set_checked(false);
  // Ticking a box that is already ticked is no change and would not run the handler, so it is
  // called directly in that case. Either way the handler sees a ticked box and returns before the
  // part that empties the table, which keeps the new entry.
  if (cb_selfzb->checked())
    cb_selfzbClick();
  else
    cb_selfzb->set_checked(true);
  return true;
}

void zone_custom_editor::b_selfzb_deleteClick() {
  const int selected = lb_selfzb->currentRow();
  if (selected < 0) {
    dialogs_.message("请先在自定义指标列表框中选择一项要删除的条件");
    return;
  }
  // List rows count from 0 and nodes from 1, so row 2 removes node 3. The whole view is then
  // rebuilt from the table.
  list().remove(selected + 1);
  show_lines();
}

void zone_custom_editor::b_selfzb_modifyClick() {
  const int selected = lb_selfzb->currentRow();
  if (selected < 0 || selected >= table_.count) {
    dialogs_.message("请先在自定义指标列表框中选择一项要修改的条件");
    return;
  }
  const int i = selected + 1;
  // A node read from a condition file was never checked.
  if (!formula_usable(table_.node(i).formula)) return;
  t_s_dm& ds = ctx_.draw_store;
  const cursor_guard page_place(ds);  // as in b_selfzb_qzClick
  if (ds.count() > 0) ds.last();
  zone_pick_request z;
  z.r.dialog = slot_dialog_kind::plus;
  z.r.low = 0;
  z.r.high = 1000;
  z.r.current = 0;
  z.r.list_index = -1;
  // The dialog opens with the node's present values, copied so that a cancel leaves the node
  // untouched.
  z.preset_values.assign(table_.node_values(i).begin(), table_.node_values(i).end());
  shell_.analysed_indicator_code.clear();
  shell_.analysed_formula = table_.node(i).formula;
  close_analysis();
  if (!pick_values) return;
  const auto chosen = pick_values(z);
  if (!chosen) return;
  // A local list is used, so modifying an entry does not disturb the values picked for the next
  // one to be added.
  tseqlist values;
  std::vector<int> sorted = *chosen;
  std::sort(sorted.begin(), sorted.end());
  for (int v : sorted)
    if (v >= 0 && v <= 1000) values.add(v);
  const bool tolerant = dialogs_.ask_yes_no("是否容错？如果容错，请选yes;如果不容错，请选no", "提示");
  list().modify(i, values, tolerant);
  // Only this row's text changes, so the selection stays and the same entry can be modified again.
  lb_selfzb->item(selected)->setText(QString::fromStdString(table_.node(i).line));
}

}  // namespace tesmira
