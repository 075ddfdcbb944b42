// The list tabs of the condition panel (自定义指标, 自设条件, 尾数设置): the
// handlers that open Tf_selfcond, Tf_wsset and the value dialog, and the
// operations through which other pages hand such conditions to the page.
// Every edit is an operation of the condition model; the lists then show the
// model's lines.

#include <algorithm>

#include "conditions/list_conditions.h"
#include "conditions/number_entry.h"
#include "conditions/qt/condition_panel.h"
#include "conditions/qt/tf_selfcond.h"
#include "conditions/qt/tf_wsset.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"

namespace tesmira {

namespace {

constexpr const char* no_row_to_modify = "请先在中间的列表框中选择一项要修改的数据";

// Walks the range and not the input, so the result is ascending, holds no value twice and drops
// what lies outside low..high. With values {5, 2, 5, 12} and the range 0..10 it adds 2, then 5.
tseqlist list_of(const std::vector<int>& values, int low, int high) {
  tseqlist out;
  for (int v = low; v <= high; ++v)
    if (std::find(values.begin(), values.end(), v) != values.end()) out.add(v);
  return out;
}

// Only the first count bytes of the array are in use. A count larger than N is cut by the second
// loop bound, and bytes above highest are left out: count 3 with {4, 30, 9} and highest 10 gives
// {4, 9}.
template <std::size_t N>
std::vector<int> members_of(const std::array<std::uint8_t, N>& bytes, int count, int highest) {
  std::vector<int> out;
  for (int k = 0; k < count && k < static_cast<int>(N); ++k)
    if (bytes[static_cast<std::size_t>(k)] <= highest) out.push_back(bytes[static_cast<std::size_t>(k)]);
  return out;
}

// The callers pass the zero-based row remembered from before the lines were shown again. A row
// that is no longer in the box leaves the selection alone.
void select_row(QListWidget* box, int row) {
  if (row >= 0 && row < box->count()) box->setCurrentRow(row);
}

// Brings an entry back into its dialog for 修改: its members, its counts and
// its 容错 flag.
template <class Entry, std::size_t N>
void bring_back(group_condition_dialog& g, const Entry& entry, const std::array<std::uint8_t, N>& members,
                int highest) {
  g.set_checked_members(members_of(members, entry.count, highest));
  g.set_counts(entry.counts);
  g.tolerance->set_checked(entry.tolerance == 1);
}

}  // namespace

// A refusal is shown to the user only when the verdict carries a text; with an empty one the
// result is false and no message appears.
bool condition_panel::custom_formula_usable(const std::string& formula) {
  const formula_verdict v = check_custom_formula(ctx_, formula);
  if (!v.ok && !v.message.empty()) dialogs_.message(v.message);
  return v.ok;
}

// Turns the zero-based row into the one-based entry number of the tables, with 0 for nothing to
// modify. With count 3, row 2 gives 3 and row 3 gives 0 without a message; only a missing
// selection is told to the user.
int condition_panel::entry_to_modify(QListWidget* box, int count) {
  const int selected = box->currentRow();
  if (selected < 0) {
    dialogs_.message(no_row_to_modify);
    return 0;
  }
  return selected < count ? selected + 1 : 0;
}

bool condition_panel::run_dialog(form& f) { return show_dialog(f) == modal_result::ok; }

// Calling set_checked on a box that is already checked changes nothing, so in that case the
// handler is called directly. An unchecked box is only ticked here.
void condition_panel::tick_switch(check_box* box, void (condition_panel::*handler)()) {
  if (box->checked()) {
    (this->*handler)();
  } else {
    box->set_checked(true);
  }
}

// --- 自定义指标 ------------------------------------------------------------------

void condition_panel::b_selfzb_modifyClick() {
  const int selected = lb_selfzb->currentRow();
  if (selected < 0) {
    dialogs_.message("请先在自定义指标列表框中选择一项要修改的条件");
    return;
  }
  const int i = selected + 1;
  custom_condition_list list = model_.red_custom();
  // The row comes from the widget and the node from the model, so the number is checked against
  // the list before node(i) is read.
  if (i > list.count()) return;
  const std::string formula = list.node(i).formula;
  // A node read from a condition file was never checked.
  if (!custom_formula_usable(formula)) return;
  t_s_dm& ds = ctx_.draw_store;
  const cursor_guard page_place(ds);  // as in classic_pick
  // The guard is made before this move, while the cursor still stands at the page's own place. An
  // empty store has no last draw to go to.
  if (ds.count() > 0) ds.last();
  value_pick_request r;
  r.dialog = slot_dialog_kind::plus;
  r.low = 0;
  r.high = 1000;
  r.current = 0;
  // The node's own list pre-checks its values.
  r.list_index = custom_value_list_base + i;
  r.model = &model_;
  shell_.analysed_indicator_code.clear();
  shell_.analysed_formula = formula;
  close_analysis();
  const auto chosen = pick(r);
  // Cancelling ends here, before list.modify, so the node keeps its values and its tolerance flag.
  if (!chosen) return;
  const tseqlist values = list_of(*chosen, r.low, r.high);
  const bool tolerant = dialogs_.ask_yes_no("是否容错？如果容错，请选yes;如果不容错，请选no", "确认");
  list.modify(i, values, tolerant);
  show_custom_lines();
  select_row(lb_selfzb, selected);
}

// Turns the switch on in the same two ways as tick_switch, puts the formula into the entry field
// and brings the right tab to the front. Nothing is added to the list yet.
void condition_panel::edit_custom_indicator(const std::string& formula) {
  if (cb_selfzb->checked())
    cb_selfzbClick();
  else
    cb_selfzb->set_checked(true);
  e_selfzb->set_text_u8(formula);
  // The page is found by looking for the one that contains lb_selfzb, so the order of the tabs may
  // change without touching this loop.
  for (int i = 0; i < pc_cond->count(); ++i)
    if (pc_cond->widget(i)->isAncestorOf(lb_selfzb)) pc_cond->setCurrentIndex(i);
}

// Returns false with the list unchanged when it is full or the formula is refused. After a
// successful add the entry fields are emptied and the switch is ticked; addforselfzb relies on the
// result before it reads the new node.
bool condition_panel::append_custom_indicator(const std::string& formula, bool tolerance, const tseqlist& values) {
  custom_condition_list list = model_.red_custom();
  if (list.full()) {
    dialogs_.message(custom_table_full_message());
    return false;
  }
  if (!custom_formula_usable(formula)) return false;
  list.add(formula, tolerance, values);
  show_custom_lines();
  e_selfzb->set_text_u8(std::string());
  e_selfzbqz->set_text_u8(std::string());
  cb_selfzbrc->set_checked(false);
  tick_switch(cb_selfzb, &condition_panel::cb_selfzbClick);
  return true;
}

void condition_panel::addforselfzb(const std::string& formula, std::int32_t low, std::int32_t high) {
  const std::string f = trim_blanks(formula);
  if (f.empty()) return;
  // append_custom_indicator makes the same two checks again. They are made here first so that
  // nobody picks values for a condition that cannot be added.
  if (model_.red_custom().full()) {
    dialogs_.message(custom_table_full_message());
    return;
  }
  if (!custom_formula_usable(f)) return;
  const cursor_guard page_place(ctx_.draw_store);  // as in classic_pick
  value_pick_request r;
  r.dialog = slot_dialog_kind::plus;
  r.low = low;
  r.high = high;
  r.current = formula_value_at_last_draw(ctx_, f);
  // There is no node yet whose values could be pre-checked, so no list is named;
  // b_selfzb_modifyClick passes custom_value_list_base + i instead.
  r.list_index = -1;
  r.model = &model_;
  shell_.analysed_indicator_code.clear();
  shell_.analysed_formula = f;
  close_analysis();
  const auto chosen = pick(r);
  if (!chosen) return;
  pending_custom_values_ = list_of(*chosen, low, high);
  const bool tolerant = dialogs_.ask_yes_no("是否进行容错?", "容错选择");
  if (!append_custom_indicator(f, tolerant, pending_custom_values_)) return;
  // The count after the add serves as the one-based number of the new node, which holds as long as
  // add appends at the end.
  const int i = model_.red_custom().count();
  dialogs_.message("过滤条件设置结果是：" + model_.red_custom().node(i).line + "。现已成功导出到超强组号的自定义指标条件中");
}

// --- 自设条件 ------------------------------------------------------------------

void condition_panel::prepare_selfcond() {
  f_selfcond->refresh_kind();
  for (QWidget* w : std::initializer_list<QWidget*>{f_selfcond->label_choosegs, f_selfcond->e_choosegs,
                                                    f_selfcond->b_choosegs})
    w->setVisible(true);
  f_selfcond->counts_required = true;
  close_analysis();
  f_selfcond->b_reset->run_click();
}

// True means the dialog was closed with ok, and the callers then read the members, counts and flag
// from f_selfcond. A missing dialog, a full table or a cancel gives false, with the table
// untouched.
bool condition_panel::new_self_condition_chosen() {
  if (!f_selfcond) return false;
  if (model_.main.self_conditions.full()) {
    dialogs_.message(self_table_full_message());
    return false;
  }
  prepare_selfcond();
  return run_dialog(*f_selfcond);
}

void condition_panel::b_addanyzhClick() {
  if (!new_self_condition_chosen()) return;
  // The result of add needs no test, because the full table was already refused before the dialog
  // opened. The switch cb_selfcond stays as it is, unlike in append_self_condition.
  model_.main.self_conditions.add(f_selfcond->checked_members(), f_selfcond->count_list,
                                  f_selfcond->cb_selfcondrc->checked());
  show_self_lines();
}

void condition_panel::b_selfcond_modifyClick() {
  self_condition_table& t = model_.main.self_conditions;
  const int e = entry_to_modify(lb_selfcond, t.count);
  if (!f_selfcond || e == 0) return;
  prepare_selfcond();
  // main_max of the current kind is the upper limit, so stored numbers above it are not checked in
  // the dialog.
  bring_back(*f_selfcond, t.entry(e), t.entry(e).numbers, ctx_.kind.main_max);
  if (!run_dialog(*f_selfcond)) return;
  t.modify(e, f_selfcond->checked_members(), f_selfcond->count_list, f_selfcond->cb_selfcondrc->checked());
  show_self_lines();
  select_row(lb_selfcond, e - 1);
}

bool condition_panel::append_self_condition(const std::vector<int>& numbers, const tseqlist& counts,
                                            bool tolerance) {
  // The table itself refuses the entry when it is full, so there is no separate test before the
  // add.
  if (!model_.main.self_conditions.add(numbers, counts, tolerance)) {
    dialogs_.message(self_table_full_message());
    return false;
  }
  show_self_lines();
  tick_switch(cb_selfcond, &condition_panel::cb_selfcondClick);
  return true;
}

void condition_panel::addforselfcond() {
  if (!new_self_condition_chosen()) return;
  if (!append_self_condition(f_selfcond->checked_members(), f_selfcond->count_list,
                             f_selfcond->cb_selfcondrc->checked()))
    return;
  const self_condition_table& t = model_.main.self_conditions;
  dialogs_.message("过滤条件设置结果是：" + t.entry(t.count).line + "。现已成功导出到超强组号的自设条件中");
}

// --- 尾数设置 ------------------------------------------------------------------

void condition_panel::b_wsset_addClick() {
  if (!f_wsset) return;
  if (model_.main.tail_conditions.full()) {
    dialogs_.message(tail_table_full_message());
    return;
  }
  close_analysis();
  f_wsset->b_reset->run_click();
  if (!run_dialog(*f_wsset)) return;
  model_.main.tail_conditions.add(f_wsset->checked_members(), f_wsset->count_list,
                                  f_wsset->cb_selfcond_ws_rc->checked(), f_wsset->cb_onlyone->checked());
  show_tail_lines();
}

void condition_panel::b_wsset_modifyClick() {
  tail_condition_table& t = model_.main.tail_conditions;
  const int e = entry_to_modify(lb_wsset, t.count);
  if (!f_wsset || e == 0) return;
  close_analysis();
  f_wsset->b_reset->run_click();
  // Tail digits end at 9, so a stored byte above that is left out. As with the self conditions,
  // the reset comes first and the entry's data after it.
  bring_back(*f_wsset, t.entry(e), t.entry(e).digits, 9);
  // bring_back handles only members, counts and tolerance; the once flag exists for tails alone
  // and is restored here.
  f_wsset->cb_onlyone->set_checked(t.entry(e).once == 1);
  if (!run_dialog(*f_wsset)) return;
  t.modify(e, f_wsset->checked_members(), f_wsset->count_list, f_wsset->cb_selfcond_ws_rc->checked(),
           f_wsset->cb_onlyone->checked());
  show_tail_lines();
  select_row(lb_wsset, e - 1);
}

// Counterpart of append_self_condition with the additional once flag: false means the table
// refused the entry, true that it is shown and its switch is on.
bool condition_panel::append_tail_condition(const std::vector<int>& digits, const tseqlist& counts,
                                            bool tolerance, bool once) {
  if (!model_.main.tail_conditions.add(digits, counts, tolerance, once)) {
    dialogs_.message(tail_table_full_message());
    return false;
  }
  show_tail_lines();
  tick_switch(cb_wsset, &condition_panel::cb_wssetClick);
  return true;
}

}  // namespace tesmira
