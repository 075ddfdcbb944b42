/*
 * Edits the conditions on the one special number, runs the blue filter and keeps its result list.
 * The constructor lays out a row of controls for each slot; user changes go straight into
 * model_.blue, and sync_row and show_model carry the model back into the controls, with syncing_
 * raised so that this is not taken for user input. Results live in zones_.special_results, and
 * show_results rebuilds lb_bluefilter from them in the same order, which deleting by row number
 * depends on. After a reset or a loaded file the model changes first and show_model follows.
 */
#include "conditions/qt/lhgl_tab.h"

#include <algorithm>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "combine/blue_filter.h"
#include "combine/condition_file.h"
#include "combine/filter_run.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/shell_state.h"
#include "platform/conversion.h"
#include "platform/qt/guarded.h"

namespace tesmira {


namespace {

// Design data for one row of the condition grid. Entry 0 of blue_rows is a blank so that a slot
// number indexes the table directly. mean_label and edit_prefix are null below slot 9 and may be
// read for the mean rows alone, since adding a null prefix to a string is undefined.
struct blue_row_design {
  const char* stem;
  const char* caption;
  const char* items[2];  // slots 1 .. 3
  const char* mean_label;
  const char* edit_prefix;  // "e_" or "me_" of the mean bounds
};

// By slot 1 .. 13 of *.lzh.
const blue_row_design blue_rows[blue_condition_count + 1] = {
    {},
    {"bluejo", "奇偶", {"奇数", "偶数"}, nullptr, nullptr},
    {"bluezh", "质数合数", {"质数", "合数"}, nullptr, nullptr},
    {"bluedxq", "大小区", {"小数区", "大数区"}, nullptr, nullptr},
    {"bluec3ys", "除三余数", {}, nullptr, nullptr},
    {"bluec4ys", "除四余数", {}, nullptr, nullptr},
    {"bluec5ys", "除五余数", {}, nullptr, nullptr},
    {"bluezf", "绝对振幅", {}, nullptr, nullptr},
    {"blueyl", "遗漏值", {}, nullptr, nullptr},
    {"bluetwojz", "二期均值", {}, "<=二期均值<=", "e_"},
    {"bluethreejz", "三期均值", {}, "<=三期均值<=", "e_"},
    {"bluefourjz", "四期均值", {}, "<=四期均值<=", "e_"},
    {"bluefivejz", "五期均值", {}, "<=五期均值<=", "me_"},
    {"bluetenjz", "十期均值", {}, "<=十期均值<=", "me_"},
};

}  // namespace

// Widgets are created first and filled from the model at the very end. The object names set
// through named are built from the slot's stem, so slot 1 gives cb_bluejo, cb_bluejorc and
// combo_bluejo.
lhgl_tab::lhgl_tab(app_context& ctx, shell_state& shell, condition_model& model, special_zone_state& zones,
                   dialogs& d, QWidget* parent)
    : special_zone_tab(ctx, shell, model, zones, d, parent) {
  setObjectName("lhgl_tab");
  pc_lhgl = named(new QTabWidget(this), "pc_lhgl");
  ts_lhgl_cgtj = named(new QWidget, "ts_lhgl_cgtj");
  pc_lhgl->addTab(ts_lhgl_cgtj, "常规条件");

  auto* group = named(new QGroupBox(ts_lhgl_cgtj), "GroupBox3");
  auto* g = new QGridLayout(group);
  // The slot number decides the kind of row: 1 to 3 get a two-way combo, 4 to 8 a read-only text
  // with a picker button, and the rest a pair of mean bounds. Pointers a row does not use stay
  // null, and sync_row tells the kinds apart by that. Slot s sits in grid row s - 1.
  for (int slot = 1; slot <= blue_condition_count; ++slot) {
    const blue_row_design& design = blue_rows[slot];
    const std::string stem = design.stem;
    row& r = rows[static_cast<std::size_t>(slot)];
    r.cb = named(new check_box(QString::fromUtf8(design.caption), group), "cb_" + stem);
    r.rc = named(new check_box("容错", group), "cb_" + stem + "rc");
    g->addWidget(r.cb, slot - 1, 0);
    if (slot <= 3) {
      r.combo = named(new combo_box(group, false), "combo_" + stem);
      for (const char* item : design.items) r.combo->add_item_u8(item);
      r.combo->set_item_index(0);
      g->addWidget(r.combo, slot - 1, 1, 1, 3);
      // Assigned after the items and the starting index are in place, so building the row cannot
      // overwrite the index held in the model.
      r.combo->on_change = [this, slot] {
        model_.blue.combo_index[static_cast<std::size_t>(slot)] = rows[static_cast<std::size_t>(slot)].combo->item_index();
      };
    } else if (slot <= 8) {
      r.e = named(new edit(group), "e_" + stem);
      // Read-only because the values come from the picker; typed text would have no way into the
      // model's list.
      r.e->setReadOnly(true);
      r.b = named(new button("...", group), "b_" + stem);
      r.b->setFixedWidth(32);
      g->addWidget(r.e, slot - 1, 1, 1, 3);
      g->addWidget(r.b, slot - 1, 4);
      r.b->on_click = [this, slot] { pick(slot); };
    } else {
      r.from = named(new edit(group), design.edit_prefix + stem + "from");
      r.to = named(new edit(group), design.edit_prefix + stem + "to");
      g->addWidget(r.from, slot - 1, 1);
      g->addWidget(new QLabel(QString::fromUtf8(design.mean_label), group), slot - 1, 2);
      g->addWidget(r.to, slot - 1, 3);
      const std::size_t i = static_cast<std::size_t>(slot);
      // The bound is stored as the raw text and is not parsed here, so a half-typed number causes
      // no error while the user is editing. The syncing_ test keeps sync_row from writing the
      // model's text back into the model.
      r.from->on_change = [this, i] {
        if (!syncing_) model_.blue.mean_from[i] = rows[i].from->text_u8();
      };
      r.to->on_change = [this, i] {
        if (!syncing_) model_.blue.mean_to[i] = rows[i].to->text_u8();
      };
    }
    g->addWidget(r.rc, slot - 1, 5);
    r.cb->on_click = [this, slot] { condition_click(slot); };
    // Tolerance is a plain flag and goes straight into the model, unlike the row's main box, which
    // passes through condition_click because the enabled state of the other controls depends on
    // it.
    r.rc->on_click = [this, slot] {
      if (!syncing_)
        model_.blue.conditions[static_cast<std::size_t>(slot)].tolerance = rows[static_cast<std::size_t>(slot)].rc->checked();
    };
  }
  const zone_tab_parts::rcnum_row rcnum =
      zone_tab_parts::add_rcnum_row(g, blue_condition_count, group, "cb_bluercnum", "combo_bluercnum");
  cb_bluercnum = rcnum.cb;
  combo_bluercnum_from = rcnum.from;
  combo_bluercnum_to = rcnum.to;
  combo_bluercnum_from->set_text_u8("0");
  combo_bluercnum_to->set_text_u8("3");
  cb_bluercnum->on_click = [this] { cb_bluercnumClick(); };
  combo_bluercnum_from->on_change = [this] { model_.blue.rcnum_from = combo_bluercnum_from->text_u8(); };
  combo_bluercnum_to->on_change = [this] { model_.blue.rcnum_to = combo_bluercnum_to->text_u8(); };
  // Editable combos report typed text through their line edit as well.
  for (combo_box* c : {combo_bluercnum_from, combo_bluercnum_to})
    connect(c, &QComboBox::editTextChanged, this, [this] {
      model_.blue.rcnum_from = combo_bluercnum_from->text_u8();
      model_.blue.rcnum_to = combo_bluercnum_to->text_u8();
    });

  auto* cg = new QVBoxLayout(ts_lhgl_cgtj);
  cg->addWidget(group);
  cg->addStretch();

  ts_lhgl_selfzb = named(new QWidget, "ts_lhgl_selfzb");
  pc_lhgl->addTab(ts_lhgl_selfzb, "自定义指标");
  custom = new zone_custom_editor(ctx_, shell_, d, "lhgl", model_.blue.custom_on, model_.blue.blue_custom_indicators,
                                  zones_.blue_custom_pick_list, ts_lhgl_selfzb);
  (new QVBoxLayout(ts_lhgl_selfzb))->addWidget(custom);

  // The result side.
  lb_bluefilter = named(new QListWidget(this), "lb_bluefilter");
  // Without this policy the list would not emit customContextMenuRequested, and the connection
  // further down would not open the menu.
  lb_bluefilter->setContextMenuPolicy(Qt::CustomContextMenu);
  pm_lhgl_result = named(new QMenu(this), "pm_lhgl_result");
  using item = zone_tab_parts::menu_item<lhgl_tab>;
  zone_tab_parts::add_menu_items(pm_lhgl_result, this, dialogs_,
                                 {item{"n_lhgl_1", "加到预测区", &lhgl_tab::n_lhgl_1Click},
                                  item{"n_lhgl_2", "清除预测区", &lhgl_tab::n_lhgl_2Click}});
  // For a scrolling view the signal's point is in viewport coordinates, hence the mapping through
  // viewport() and not through the list itself.
  connect(lb_bluefilter, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pm_lhgl_result->popup(lb_bluefilter->viewport()->mapToGlobal(p)); });
  l_lhgl_tzresult = named(new QLabel("投注结果：", this), "l_lhgl_tzresult");
  b_bluefilter = named(new button("开始过滤 ", this), "b_bluefilter");
  b_lhgl_reset = named(new button("重置", this), "b_lhgl_reset");
  // Stays empty until page_shown fills it, because the range of numbers is that of the current
  // kind.
  cb_spec_add = named(new combo_box(this), "cb_spec_add");
  b_spec_add = named(new button("添加", this), "b_spec_add");
  b_spec_delete = named(new button("删除", this), "b_spec_delete");
  b_lhgl_savecond = named(new button("保存条件", this), "b_lhgl_savecond");
  b_lhgl_loadcond = named(new button("载入条件", this), "b_lhgl_loadcond");
  b_bluefilter->on_click = [this] { b_bluefilterClick(); };
  b_lhgl_reset->on_click = [this] { b_lhgl_resetClick(); };
  b_spec_add->on_click = [this] { b_spec_addClick(); };
  b_spec_delete->on_click = [this] { b_spec_deleteClick(); };
  b_lhgl_savecond->on_click = [this] { b_lhgl_savecondClick(); };
  b_lhgl_loadcond->on_click = [this] { b_lhgl_loadcondClick(); };

  auto* side = new QVBoxLayout;
  side->addWidget(l_lhgl_tzresult);
  side->addWidget(lb_bluefilter, 1);
  auto* add_row = new QHBoxLayout;
  add_row->addWidget(cb_spec_add);
  add_row->addWidget(b_spec_add);
  add_row->addWidget(b_spec_delete);
  side->addLayout(add_row);
  for (button* b : {b_bluefilter, b_lhgl_reset, b_lhgl_savecond, b_lhgl_loadcond}) side->addWidget(b);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(pc_lhgl, 3);
  layout->addLayout(side, 1);
  // Has to come last: it touches the row controls, the band controls and the custom editor, all of
  // which must exist by then.
  show_model();
}

// Shows one slot of the model in its controls. The row's own box stays usable, and the others
// follow c.enabled, so a switched-off condition still shows its values but cannot be edited.
void lhgl_tab::sync_row(int slot) {
  const std::size_t i = static_cast<std::size_t>(slot);
  row& r = rows[i];
  const condition_switch& c = model_.blue.conditions[i];
  syncing_ = true;
  r.cb->set_checked(c.enabled);
  r.rc->set_checked(c.tolerance);
  r.rc->setEnabled(c.enabled);
  if (r.combo) {
    r.combo->setEnabled(c.enabled);
    // The combo has two items, so an index outside 0 and 1 is pulled to the nearer one: -1 shows
    // the first item and 5 the second.
    r.combo->set_item_index(std::clamp(model_.blue.combo_index[i], 0, 1));
  }
  // The constructor makes r.b and r.e together, so testing one covers both. blue_values must
  // return a list for these slots, because its result is dereferenced without a test.
  if (r.b) {
    r.b->setEnabled(c.enabled);
    r.e->set_text_u8(values_text(*model_.blue_values(slot)));
  }
  if (r.from) {
    r.from->setEnabled(c.enabled);
    r.to->setEnabled(c.enabled);
    r.from->set_text_u8(model_.blue.mean_from[i]);
    r.to->set_text_u8(model_.blue.mean_to[i]);
  }
  syncing_ = false;
}

void lhgl_tab::show_model() {
  for (int slot = 1; slot <= blue_condition_count; ++slot) sync_row(slot);
  // sync_row lowers syncing_ when it returns and the flag does not nest, so it is raised afresh
  // here instead of once around the whole method.
  syncing_ = true;
  cb_bluercnum->set_checked(model_.blue.rcnum_limit);
  syncing_ = false;
  combo_bluercnum_from->setEnabled(model_.blue.rcnum_limit);
  combo_bluercnum_to->setEnabled(model_.blue.rcnum_limit);
  combo_bluercnum_from->set_text_u8(model_.blue.rcnum_from);
  combo_bluercnum_to->set_text_u8(model_.blue.rcnum_to);
  custom->show_model();
}

// Handles a click on a row's main box. The model is switched first, and sync_row then shows the
// outcome, including which controls are enabled.
void lhgl_tab::condition_click(int slot) {
  if (syncing_) return;
  const std::size_t i = static_cast<std::size_t>(slot);
  model_.set_blue_condition(slot, rows[i].cb->checked(), ctx_.kind.special_max);
  // Done after set_blue_condition so that the item visible in the combo is the one the model ends
  // up with.
  if (slot <= 3 && rows[i].cb->checked()) model_.blue.combo_index[i] = rows[i].combo->item_index();
  sync_row(slot);
}

void lhgl_tab::cb_bluercnumClick() {
  rcnum_click(model_.blue.rcnum_limit, cb_bluercnum, combo_bluercnum_from, combo_bluercnum_to);
}

// Lets the user pick the values of slots 4 to 8. It fills a request with the dialog kind, the
// range and, for slots 7 and 8, the current value, and leaves in shell_ the formula that the
// analysis window works on. A slot without a value list is ignored.
void lhgl_tab::pick(int slot) {
  tseqlist* list = model_.blue_values(slot);
  if (!list) return;
  zone_pick_request z;
  z.r.model = &model_;
  z.r.list_index = 41 + slot;  // value_lists 45 .. 49
  shell_.analysed_indicator_code.clear();
  t_s_dm& ds = ctx_.draw_store;
  const int smax = ctx_.kind.special_max;
  int high = 0;
  // The remainder rows derive both range and divisor from the slot. Slot 4 offers 0 to 2 with the
  // formula f_num1%3, and slot 6 offers 0 to 4 with f_num1%5.
  if (slot <= 6) {
    z.r.dialog = slot_dialog_kind::range;
    z.r.low = 0;
    z.r.high = high = slot - 2;
    shell_.analysed_formula = "f_num1%" + std::to_string(slot - 1);
  } else {
    // The current value is measured on the last draw; the cursor comes back to its issue.
    const bool had = ds.count() > 0 && ds.recno() >= 1;
    // The issue in field 0 serves as the bookmark, since moving to the last draw loses the cursor.
    // It is read just when the store has a current record.
    const std::int32_t issue = had ? ds.field(0) : 0;
    // With an empty draw store the dialog starts from a current value of 0.
    int v = 0;
    if (ds.count() > 0) {
      ds.last();
      v = slot == 7 ? gs_amplitude(ctx_, "f_num1") : gs_omission(ctx_, "f_num1");
    }
    // ctx_.draw_store is shared with the rest of the program, so the cursor must go back to its
    // issue before the dialog opens.
    if (had) ds.locate_issue(issue);
    z.r.current = v;
    z.r.low = 0;
    if (slot == 7) {
      z.r.dialog = slot_dialog_kind::range_cond;
      z.r.high = high = smax;
      shell_.analysed_formula = "getzf(f_num1)";
    } else {
      z.r.dialog = slot_dialog_kind::plus;
      z.r.high = high = 150;
      shell_.analysed_formula = "getylz(f_num1)";
    }
  }
  close_analysis();
  pick_into(z, *list, 0, high, rows[static_cast<std::size_t>(slot)].e);
}

// Resets the conditions and leaves the result list alone; b_lhgl_resetClick builds on it and
// empties the results as well.
void lhgl_tab::reset_blue_conditions() {
  model_.reset_blue_conditions();
  show_model();
}

void lhgl_tab::b_lhgl_resetClick() {
  reset_blue_conditions();
  zones_.special_results.clear();
  lb_bluefilter->clear();
  // The count of the emptied list would stay under it.
  l_lhgl_tzresult->setText("投注结果：");
}

// Rebuilds the choices from the current kind at each showing. Clearing first prevents repeated
// entries, and index 0 selects number 1.
void lhgl_tab::page_shown() {
  cb_spec_add->clear();
  for (int n = 1; n <= ctx_.kind.special_max; ++n) cb_spec_add->add_item_u8(std::to_string(n));
  cb_spec_add->set_item_index(0);
}

// Clearing the list drops its selection too, so after an edit the user has to select a row again.
// Row i shows special_results[i], and just the first number of the pair is printed.
void lhgl_tab::show_results(bool two_digits) {
  lb_bluefilter->clear();
  for (const special_pair& p : zones_.special_results)
    lb_bluefilter->addItem(QString::fromStdString(two_digits ? blue_result_line(p.first) : std::to_string(p.first)));
}

// Runs the filter on the conditions in the model. A refusal returns before anything is cleared, so
// the earlier results and their count stay on show.
void lhgl_tab::b_bluefilterClick() {
  const blue_filter_outcome o = run_blue_filter(ctx_, model_);
  if (o.refused) {
    dialogs_.message(std::string(blue_forecast_refusal_message));
    return;
  }
  zones_.special_results.clear();
  // The second number of the pair is 0 because this zone draws a single special number.
  for (std::uint8_t s : o.kept) zones_.special_results.push_back({s, 0});
  show_results(true);
  l_lhgl_tzresult->setText(QString::fromStdString(blue_result_label(o.kept.size())));
}

void lhgl_tab::b_spec_addClick() {
  // The number is read before the list grows, so a bad text leaves nothing behind.
  const std::int32_t n = to_int(trimmed_view(cb_spec_add->text_u8()), zone_tab_parts::current_kind(ctx_).special_group_name);
  // The clamp comes before the narrowing to eight bits: 300 becomes 255, where a bare cast would
  // wrap it to 44. The entry goes to the end of the list, and a number already present is added
  // again.
  zones_.special_results.push_back({static_cast<std::uint8_t>(std::clamp(n, 0, 255)), 0});
  show_results(false);
}

void lhgl_tab::b_spec_deleteClick() {
  const int selected = lb_bluefilter->currentRow();
  // currentRow is -1 when nothing is selected. The upper test keeps the erase below inside the
  // vector.
  if (selected < 0 || selected >= static_cast<int>(zones_.special_results.size())) {
    dialogs_.message("请先在上边的列表中选择一组需要删除的号码");
    return;
  }
  zones_.special_results.erase(zones_.special_results.begin() + selected);
  show_results(false);
}

// Reads the number back from the text of the list row, so it works for both forms, "03" after a
// run and "3" after an edit. Any text show_results puts in the list must therefore stay readable
// as a number.
void lhgl_tab::n_lhgl_1Click() {
  close_analysis();
  QListWidgetItem* item = lb_bluefilter->currentItem();
  if (!item || lb_bluefilter->currentRow() < 0) {
    dialogs_.message("请先在上边的列表中选择一组号码");
    return;
  }
  put_blue_forecast_row(ctx_, to_int(item->text().toStdString()));
}

// Saves the conditions from the model and not from the controls, which is enough because the
// controls write their changes there as they happen. Cancelling the file dialog writes nothing.
void lhgl_tab::b_lhgl_savecondClick() {
  const auto path = zone_tab_parts::ask_condition_file(dialogs_, ctx_, "lzh", true);
  if (!path) return;
  save_blue_conditions(model_, *path);
}

void lhgl_tab::b_lhgl_loadcondClick() {
  const auto path = zone_tab_parts::ask_condition_file(dialogs_, ctx_, "lzh", false);
  if (!path) return;
  // special_max goes along so that the file is read against the current kind. When loading fails,
  // show_model is skipped and the controls are not refreshed.
  if (!zone_tab_parts::load_or_tell<condition_file_error>(
          dialogs_, [&] { load_blue_conditions(model_, ctx_.kind.special_max, *path); }))
    return;
  show_model();
}

}  // namespace tesmira
