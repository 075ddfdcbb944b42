/*
 * Builds the tab on which pairs of secondary numbers are filtered, and handles its conditions and
 * its result list. The conditions live in model_.secondary and the pairs in
 * zones_.special_results; the widgets are refilled from them by show_model and
 * show_secondary_results. A user's change goes into the model, while syncing_ keeps the refilling
 * of widgets from being taken for such a change. Starting the filter runs the model's conditions
 * and, on completion, replaces the pairs, which the context menu can then save, load, add to,
 * delete from or modify. After a change to the pairs the grid must be shown again, because its row
 * numbers are used as positions in the list.
 */
#include "conditions/qt/fqgl_tab.h"

#include <algorithm>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "combine/condition_file.h"
#include "combine/filter_run.h"
#include "combine/result_list.h"
#include "combine/secondary_filter.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/indicator_keys.h"
#include "core/indicators.h"
#include "core/kinds.h"
#include "core/shell_state.h"
#include "platform/conversion.h"
#include "platform/qt/guarded.h"
#include "platform/text_file.h"

namespace tesmira {


namespace {

// The slot is the index into both rows and model_.secondary.conditions. Slots 0 and 4 have no line
// here, so their widgets are never created. The stem builds the object names: f_hz gives cb_f_hz,
// e_f_hz, b_f_hz and cb_f_hzrc.
struct secondary_row_design {
  int slot;
  const char* stem;
  const char* caption;
};
const secondary_row_design secondary_rows[] = {
    {1, "f_num1", "副号一"}, {2, "f_num2", "副号二"},       {3, "f_aver", "副区平均值"},    {5, "f_hz", "副区和值"},
    {6, "f_cz", "副区差值"}, {7, "f_num1yl", "副号一遗漏"}, {8, "f_num2yl", "副号二遗漏"},
};

// The flags are indexed by the number itself, so the range is cut to 1..number_capacity before the
// array is read. Any nonzero flag counts as set, which includes the -1 written by the click
// handlers. Each number is followed by two blanks, the last one too.
std::string two_digit_numbers_text(int low, int high, const std::array<std::int32_t, number_capacity + 1>& flags) {
  std::string t;
  for (int n = std::max(low, 1); n <= std::min(high, number_capacity); ++n)
    if (flags[static_cast<std::size_t>(n)] != 0) t += num_two_digits(n) + "  ";
  return t;
}

}  // namespace

fqgl_tab::fqgl_tab(app_context& ctx, shell_state& shell, condition_model& model, special_zone_state& zones,
                   dialogs& d, QWidget* parent)
    : special_zone_tab(ctx, shell, model, zones, d, parent) {
  setObjectName("fqgl_tab");
  pc_fqgl = named(new QTabWidget(this), "pc_fqgl");
  ts_fqgl_cg = named(new QWidget, "ts_fqgl_cg");
  pc_fqgl->addTab(ts_fqgl_cg, "常规条件");

  auto* group = new QGroupBox(ts_fqgl_cg);
  auto* g = new QGridLayout(group);
  int line = 0;
  for (const secondary_row_design& design : secondary_rows) {
    const std::string stem = design.stem;
    const int slot = design.slot;
    row& r = rows[static_cast<std::size_t>(slot)];
    r.cb = named(new check_box(QString::fromUtf8(design.caption), group), "cb_" + stem);
    r.e = named(new edit(group), "e_" + stem);
    r.e->setReadOnly(true);
    r.b = named(new button("...", group), "b_" + stem);
    r.b->setFixedWidth(32);
    r.rc = named(new check_box("容错", group), "cb_" + stem + "rc");
    g->addWidget(r.cb, line, 0);
    g->addWidget(r.e, line, 1, 1, 3);
    g->addWidget(r.b, line, 4);
    g->addWidget(r.rc, line, 5);
    ++line;
    // The handlers capture the slot by value and look the row up when clicked, since the loop's
    // own variables are gone by then.
    r.cb->on_click = [this, slot] { condition_click(slot); };
    r.b->on_click = [this, slot] { pick(slot); };
    // Tolerance is stored directly, as no other widget of the row depends on it. The test of
    // syncing_ keeps sync_row from writing back what it has just read.
    r.rc->on_click = [this, slot] {
      if (!syncing_)
        model_.secondary.conditions[static_cast<std::size_t>(slot)].tolerance =
            rows[static_cast<std::size_t>(slot)].rc->checked();
    };
  }
  // After the seven rows line is 7, so this limit takes the next free grid row.
  const zone_tab_parts::rcnum_row rcnum = zone_tab_parts::add_rcnum_row(g, line, group, "cb_fqgl_rcnum", "combo_fqgl_rcnum");
  cb_fqgl_rcnum = rcnum.cb;
  combo_fqgl_rcnum_from = rcnum.from;
  combo_fqgl_rcnum_to = rcnum.to;
  cb_fqgl_rcnum->on_click = [this] { cb_fqgl_rcnumClick(); };
  // Either box stores both texts, just as typed and without a check, so the model always holds the
  // pair as the two boxes show it.
  for (combo_box* c : {combo_fqgl_rcnum_from, combo_fqgl_rcnum_to})
    connect(c, &QComboBox::editTextChanged, this, [this] {
      if (syncing_) return;
      model_.secondary.rcnum_from = combo_fqgl_rcnum_from->text_u8();
      model_.secondary.rcnum_to = combo_fqgl_rcnum_to->text_u8();
    });

  b_fqkxhm = named(new button("副区可选号码  ", ts_fqgl_cg), "b_fqkxhm");
  b_fqdm = named(new button("副区胆码", ts_fqgl_cg), "b_fqdm");
  m_fqkxhm = named(new memo(ts_fqgl_cg), "m_fqkxhm");
  m_fqdm = named(new memo(ts_fqgl_cg), "m_fqdm");
  for (memo* m : {m_fqkxhm, m_fqdm}) {
    m->setReadOnly(true);
    m->setMaximumHeight(48);
  }
  // Qt delivers mouse events of a scrolling text area to its viewport, so a filter on the memo
  // itself would not see the clicks.
  m_fqkxhm->viewport()->installEventFilter(this);
  m_fqdm->viewport()->installEventFilter(this);
  b_fqkxhm->on_click = [this] { b_fqkxhmClick(); };
  b_fqdm->on_click = [this] { b_fqdmClick(); };
  auto* numbers = new QGridLayout;
  numbers->addWidget(b_fqkxhm, 0, 0);
  numbers->addWidget(m_fqkxhm, 0, 1);
  numbers->addWidget(b_fqdm, 1, 0);
  numbers->addWidget(m_fqdm, 1, 1);
  auto* cg = new QVBoxLayout(ts_fqgl_cg);
  cg->addLayout(numbers);
  cg->addWidget(group);
  cg->addStretch();

  ts_fqgl_selfzb = named(new QWidget, "ts_fqgl_selfzb");
  pc_fqgl->addTab(ts_fqgl_selfzb, "自定义指标");
  custom = new zone_custom_editor(ctx_, shell_, d, "fqgl", model_.secondary.custom_on,
                                  model_.secondary.secondary_custom_indicators, zones_.secondary_custom_pick_list,
                                  ts_fqgl_selfzb);
  (new QVBoxLayout(ts_fqgl_selfzb))->addWidget(custom);

  sg_fqresult = named(new string_grid(this), "sg_fqresult");
  pm_fqgl_result = named(new QMenu(this), "pm_fqgl_result");
  zone_tab_parts::set_up_result_grid(sg_fqresult, pm_fqgl_result);
  using item = zone_tab_parts::menu_item<fqgl_tab>;
  zone_tab_parts::add_menu_items(pm_fqgl_result, this, dialogs_,
                                 {item{"n_fqgl_addycq", "加到预测区", &fqgl_tab::n_fqgl_addycqClick},
                                  item{"n_fqgl_clearycq", "清除预测区", &fqgl_tab::n_lhgl_2Click},
                                  item{"n_fqgl_savezh", "保存组号", &fqgl_tab::n_fqgl_savezhClick},
                                  item{"n_fqgl_loadzh", "载入组号", &fqgl_tab::n_fqgl_loadzhClick},
                                  item{"n_fqgl_addzh", "添加组号", &fqgl_tab::n_fqgl_addzhClick},
                                  item{"n_fqgl_deletzh", "删除组号", &fqgl_tab::n_fqgl_deletzhClick},
                                  item{"n_fqgl_modifyzh", "修改组号", &fqgl_tab::n_fqgl_modifyzhClick}});
  l_fqgl_tzresult = named(new QLabel("投注结果：", this), "l_fqgl_tzresult");
  b_fqgl_reset = named(new button("重置", this), "b_fqgl_reset");
  b_fqgl_start = named(new button("开始过滤 ", this), "b_fqgl_start");
  b_savefq = named(new button("保存条件  ", this), "b_savefq");
  Button4 = named(new button("  载入条件  ", this), "Button4");
  b_fqgl_reset->on_click = [this] { b_fqgl_resetClick(); };
  b_fqgl_start->on_click = [this] { b_fqgl_startClick(); };
  b_savefq->on_click = [this] { b_savefqClick(); };
  Button4->on_click = [this] { b_loadfqClick(); };

  auto* side = new QVBoxLayout;
  side->addWidget(sg_fqresult, 1);
  side->addWidget(l_fqgl_tzresult);
  auto* buttons = new QHBoxLayout;
  for (button* b : {b_fqgl_start, b_fqgl_reset, b_savefq, Button4}) buttons->addWidget(b);
  side->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(pc_fqgl, 3);
  layout->addLayout(side, 2);
  // These two calls must stay at the end: they fill the rows, the memos, the custom editor and the
  // result grid, all of which have to exist first.
  show_model();
  show_secondary_results();
}

// Makes the two read-only memos work like the buttons beside them. The handlers go through
// run_guarded because Qt does not support exceptions leaving an event handler. Returning true
// keeps the release from the memo; other events take the normal way.
bool fqgl_tab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == m_fqkxhm->viewport()) {
      run_guarded(dialogs_, [this] { b_fqkxhmClick(); });
      return true;
    }
    if (watched == m_fqdm->viewport()) {
      run_guarded(dialogs_, [this] { b_fqdmClick(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void fqgl_tab::sync_row(int slot) {
  row& r = rows[static_cast<std::size_t>(slot)];
  // A slot without a line in secondary_rows has null widgets and is skipped.
  if (!r.cb) return;
  const condition_switch& c = model_.secondary.conditions[static_cast<std::size_t>(slot)];
  // Without the flag, setting the boxes could run their click handlers, and condition_click would
  // call this method again.
  syncing_ = true;
  r.cb->set_checked(c.enabled);
  r.rc->set_checked(c.tolerance);
  r.rc->setEnabled(c.enabled);
  r.b->setEnabled(c.enabled);
  // The list pointer is used without a test, so each slot in secondary_rows must have a value list
  // in the model.
  r.e->set_text_u8(values_text(*model_.secondary_values(slot)));
  syncing_ = false;
}

void fqgl_tab::show_model() {
  for (const secondary_row_design& d : secondary_rows) sync_row(d.slot);
  // sync_row lowers the flag at its end, so it has to be raised again here before the limit's
  // widgets are filled.
  syncing_ = true;
  cb_fqgl_rcnum->set_checked(model_.secondary.rcnum_limit);
  combo_fqgl_rcnum_from->set_text_u8(model_.secondary.rcnum_from);
  combo_fqgl_rcnum_to->set_text_u8(model_.secondary.rcnum_to);
  syncing_ = false;
  combo_fqgl_rcnum_from->setEnabled(model_.secondary.rcnum_limit);
  combo_fqgl_rcnum_to->setEnabled(model_.secondary.rcnum_limit);
  const int lo = ctx_.kind.special_min, hi = ctx_.kind.special_max;
  m_fqkxhm->set_text_u8(two_digit_numbers_text(lo, hi, model_.secondary.selectable));
  m_fqdm->set_text_u8(two_digit_numbers_text(lo, hi, model_.secondary.banker));
  custom->show_model();
}

// The switch goes through the model's own method, and the row is then read back, so that the
// widgets show the state the model ended with and the picker button and tolerance box follow it.
void fqgl_tab::condition_click(int slot) {
  if (syncing_) return;
  model_.set_secondary_condition(slot, rows[static_cast<std::size_t>(slot)].cb->checked());
  sync_row(slot);
}

void fqgl_tab::cb_fqgl_rcnumClick() {
  rcnum_click(model_.secondary.rcnum_limit, cb_fqgl_rcnum, combo_fqgl_rcnum_from, combo_fqgl_rcnum_to);
}

// Lets the user choose the values of one condition. The slot decides the range and how the value
// at the last draw is found; pick_into then receives the model's list and the row's edit field.
void fqgl_tab::pick(int slot) {
  tseqlist* list = model_.secondary_values(slot);
  if (!list) return;
  const int lo = ctx_.kind.special_min, hi = ctx_.kind.special_max;
  struct picker_design {
    const char* key;
    indicator_fn current;
    int low, high;
  };
  picker_design p{};
  switch (slot) {
    case 1: p = {"f_num1", &zb_special1, lo, hi - 1}; break;
    // The ranges fit an ascending pair of different numbers. For a zone 1..12 the first runs
    // 1..11, the second 2..12, the sum 3..23 (1 + 2 up to 11 + 12) and the difference 1..11.
    case 2: p = {"f_num2", &zb_special2, lo + 1, hi}; break;
    case 3: p = {"f_aver", &zb_special_average, lo, hi}; break;
    case 5: p = {"f_hz", &zb_special_sum, 3, 2 * hi - 1}; break;
    case 6: p = {"f_cz", &zb_special_diff, 1, hi - 1}; break;
    case 7: p = {"f_num1yl", nullptr, 0, 145}; break;
    default: p = {"f_num2yl", nullptr, 0, 145}; break;
  }
  if (slot == 1) {
    shell_.analysed_indicator_code = p.key;
  } else {
    shell_.analysed_indicator_code.clear();
    shell_.analysed_formula = p.key;
  }
  close_analysis();
  t_s_dm& ds = ctx_.draw_store;
  // The indicators are evaluated at the cursor, so it is moved to the last draw and put back
  // before the dialog opens. With no draws the current value stays 0.
  const int saved = ds.recno();
  int v = 0;
  if (ds.count() > 0) {
    ds.last();
    // The two omission slots have no indicator function; their value is asked for by the key of
    // the number they follow, f_num1 for slot 7 and f_num2 for slot 8.
    if (p.current)
      v = p.current(ctx_);
    else
      v = gs_omission(ctx_, slot == 7 ? "f_num1" : "f_num2");
  }
  ds.go_to(saved);
  zone_pick_request z;
  z.r.dialog = slot_dialog_kind::range_cond;
  z.r.low = p.low;
  z.r.high = p.high;
  z.r.current = v;
  z.r.list_index = zone_list_index;
  z.r.model = &model_;
  z.zone_item = secondary_list_of_slot(slot) + 1;
  pick_into(z, *list, p.low, p.high, rows[static_cast<std::size_t>(slot)].e);
}

// Shared by the selectable and the banker numbers; the flag selects the list index and the marks
// that are preset. Unlike in pick, the cursor stays on the last draw while the dialog is open. An
// empty result means cancelled or no picker set, and both callers then change nothing.
std::optional<std::vector<int>> fqgl_tab::pick_numbers(bool bankers) {
  t_s_dm& ds = ctx_.draw_store;
  const int saved = ds.recno();
  if (ds.count() > 0) ds.last();
  zone_pick_request z;
  z.r.dialog = slot_dialog_kind::range_cond;
  z.r.low = ctx_.kind.special_min;
  z.r.high = ctx_.kind.special_max;
  z.r.current = 0;
  z.r.number_picker = true;
  z.r.list_index = bankers ? banker_list_index : selectable_list_index;
  z.r.preset_flags = preset_flags_of(bankers ? model_.secondary.banker : model_.secondary.selectable,
                                     ctx_.kind.special_max);
  z.r.model = &model_;
  close_analysis();
  std::optional<std::vector<int>> chosen;
  if (pick_values) chosen = pick_values(z);
  ds.go_to(saved);
  return chosen;
}

void fqgl_tab::b_fqkxhmClick() {
  const auto chosen = pick_numbers(false);
  if (!chosen) return;
  std::vector<int> marked;
  // Each number of the zone is written again, so earlier marks that were not chosen this time
  // disappear. With a zone 1..12 and {2, 9} chosen, entries 2 and 9 become -1 and the other ten 0.
  // The bounds 1 and number_capacity keep the index inside the array.
  for (int n = ctx_.kind.special_min; n <= ctx_.kind.special_max && n <= number_capacity; ++n) {
    if (n < 1) continue;
    const bool on = std::find(chosen->begin(), chosen->end(), n) != chosen->end();
    model_.secondary.selectable[static_cast<std::size_t>(n)] = on ? -1 : 0;
    if (on) marked.push_back(n);
  }
  m_fqkxhm->set_text_u8(values_text(marked));
}

void fqgl_tab::b_fqdmClick() {
  const auto chosen = pick_numbers(true);
  if (!chosen) return;
  std::vector<int> marked;
  for (int n = ctx_.kind.special_min; n <= ctx_.kind.special_max && n <= number_capacity; ++n) {
    if (n < 1) continue;
    const bool on = std::find(chosen->begin(), chosen->end(), n) != chosen->end();
    model_.secondary.banker[static_cast<std::size_t>(n)] = on ? -1 : 0;
    if (on) marked.push_back(n);
  }
  m_fqdm->set_text_u8(values_text(marked));
  // Too many bankers clear every mark, not just the surplus ones. The earlier choice cannot come
  // back, as the loop above has already overwritten it. With special_count 2, three chosen numbers
  // leave none.
  if (static_cast<int>(marked.size()) > ctx_.kind.special_count) {
    dialogs_.message("选择副区胆码不能大于2个");
    for (auto& f : model_.secondary.banker) f = 0;
    m_fqdm->set_text_u8({});
  }
}

// The widgets are refilled from the reset model. The pairs in zones_.special_results are not
// touched here, so the result grid stays.
void fqgl_tab::reset_secondary_conditions() {
  model_.reset_secondary_conditions(ctx_.kind.special_max);
  show_model();
}

void fqgl_tab::b_fqgl_resetClick() { reset_secondary_conditions(); }

void fqgl_tab::b_fqgl_startClick() {
  const secondary_filter_outcome o = run_secondary_filter(ctx_, model_);
  // A run that did not complete leaves the former pairs and the caption in place. Only a refused
  // forecast also closes the analysis, after its message.
  if (o.outcome != secondary_filter_outcome::result::completed) {
    dialogs_.message(o.message);
    if (o.outcome == secondary_filter_outcome::result::forecast_refused) close_analysis();
    return;
  }
  zones_.special_results = o.pairs;
  // The caption hook is optional; the results are stored and shown without it as well.
  if (set_caption) set_caption(secondary_caption_text(o.pairs.size()));
  show_secondary_results();
}

// Row 0 holds the headings, so the pair at index k stands in row k + 1, and three pairs need four
// rows. The menu handlers count on this when they use row - 1 as an index. The cells are cleared
// first so that nothing of a longer former list remains.
void fqgl_tab::show_secondary_results() {
  const auto& results = zones_.special_results;
  sg_fqresult->clear_cells();
  sg_fqresult->set_col_count(3);
  sg_fqresult->set_row_count(static_cast<int>(results.size()) + 1);
  sg_fqresult->set_cell(0, 0, "序号");
  sg_fqresult->set_cell(1, 0, "副号一");
  sg_fqresult->set_cell(2, 0, "副号二");
  int r = 0;
  for (const special_pair& p : results) {
    ++r;
    sg_fqresult->set_cell(0, r, result_number_text(r));
    sg_fqresult->set_cell(1, r, num_two_digits(p.first));
    sg_fqresult->set_cell(2, r, num_two_digits(p.second));
  }
  l_fqgl_tzresult->setText(QString::fromStdString(zone_total_text(results.size())));
  sg_fqresult->viewport()->update();
}

void fqgl_tab::b_savefqClick() {
  const auto path = zone_tab_parts::ask_condition_file(dialogs_, ctx_, "fzh", true);
  if (!path) return;
  save_secondary_conditions(model_, ctx_.kind.special_min, ctx_.kind.special_max, *path);
}

void fqgl_tab::b_loadfqClick() {
  const auto path = zone_tab_parts::ask_condition_file(dialogs_, ctx_, "fzh", false);
  if (!path) return;
  // load_or_tell gives false when the file could not be loaded, and the widgets are then not
  // refilled.
  if (!zone_tab_parts::load_or_tell<condition_file_error>(dialogs_, [&] {
        load_secondary_conditions(model_, ctx_.kind.special_min, ctx_.kind.special_max, *path);
      }))
    return;
  show_model();
}

void fqgl_tab::n_fqgl_addycqClick() {
  const auto& results = zones_.special_results;
  if (results.empty()) return;
  int r = sg_fqresult->row();
  // With the heading or no valid row selected, the first pair is taken, so no selection is needed.
  // Of five pairs, row 0 gives index 0 and row 3 gives index 2. Deleting and modifying insist on a
  // selected row instead.
  if (r < 1 || r > static_cast<int>(results.size())) r = 1;
  put_pair_forecast_row(ctx_, results[static_cast<std::size_t>(r - 1)]);
}

void fqgl_tab::n_fqgl_savezhClick() {
  const auto path = dialogs_.save_file({zone_tab_parts::result_filter, "保存副区组号结果", {}, ".txt"});
  if (!path) return;
  write_gbk_lines(*path, special_result_lines(zones_.special_results, 2));
}

void fqgl_tab::n_fqgl_loadzhClick() {
  const auto path = dialogs_.open_file({zone_tab_parts::result_filter, " 打开副区组号结果存储文件", {}});
  if (!path) return;
  result_load_report report;
  // The list is assigned only after the loader has returned, so if it throws, the former pairs
  // stay.
  if (!zone_tab_parts::load_or_tell<result_file_error>(dialogs_, [&] {
        zones_.special_results =
            load_special_result_file(*path, ctx_.kind.special_min, ctx_.kind.special_max, &report);
      }))
    return;
  show_secondary_results();
  // Refused lines do not stop the load: the accepted pairs are shown first, then the message tells
  // of the rest.
  if (report.refused > 0)
    dialogs_.message(result_load_message(report, ticket_rule(2, ctx_.kind.special_min, ctx_.kind.special_max)));
}

// Without a ticket editor, or when it is cancelled, nothing happens. The typed text is parsed and
// checked before the pair is appended at the end of the list.
void fqgl_tab::n_fqgl_addzhClick() {
  if (!edit_ticket) return;
  const auto answer = edit_ticket({std::string(), false, std::string(), std::string()});
  if (!answer) return;
  const std::string& group = zone_tab_parts::current_kind(ctx_).special_group_name;
  const std::vector<std::int32_t> n = parse_dashed_numbers(answer->special_text, 2, false, group);
  // The same check as a line of a loaded list: two numbers of the zone, not one twice.
  if (const std::string m = ticket_message(n, ctx_.kind.special_min, ctx_.kind.special_max, group); !m.empty()) {
    dialogs_.message(m);
    return;
  }
  // Reading n[0] and n[1] relies on the check above having refused anything but two numbers. The
  // clamp keeps the narrowing to a byte within 0..255.
  zones_.special_results.push_back(
      {static_cast<std::uint8_t>(std::clamp(n[0], 0, 255)), static_cast<std::uint8_t>(std::clamp(n[1], 0, 255))});
  show_secondary_results();
}

void fqgl_tab::n_fqgl_deletzhClick() {
  const int r = sg_fqresult->row();
  auto& results = zones_.special_results;
  // Row 0 is the heading and cannot be deleted. The upper bound guards the erase, which takes
  // index row - 1: row 3 removes the third pair, and those below move up by one.
  if (r <= 0 || r > static_cast<int>(results.size())) {
    dialogs_.message("请先在上边的列表中选择一组需要删除的号码");
    return;
  }
  results.erase(results.begin() + (r - 1));
  show_secondary_results();
}

void fqgl_tab::n_fqgl_modifyzhClick() {
  const int r = sg_fqresult->row();
  auto& results = zones_.special_results;
  // The same row check as for deleting, made before the editor opens, since the pair is read to
  // prefill its text.
  if (r <= 0 || r > static_cast<int>(results.size())) {
    dialogs_.message("请先在上边的列表中选择一组需要修改的号码");
    return;
  }
  if (!edit_ticket) return;
  const special_pair& p = results[static_cast<std::size_t>(r - 1)];
  const auto answer = edit_ticket(
      {"修改副区组号", false, std::string(), num_two_digits(p.first) + "-" + num_two_digits(p.second)});
  if (!answer) return;
  const std::string& group = zone_tab_parts::current_kind(ctx_).special_group_name;
  const std::vector<std::int32_t> n = parse_dashed_numbers(answer->special_text, 2, false, group);
  if (const std::string m = ticket_message(n, ctx_.kind.special_min, ctx_.kind.special_max, group); !m.empty()) {
    dialogs_.message(m);
    return;
  }
  // The pair is replaced at its own index, so the order of the list and the numbering in the grid
  // stay the same. A cancelled or refused entry has returned before this point.
  results[static_cast<std::size_t>(r - 1)] = {static_cast<std::uint8_t>(std::clamp(n[0], 0, 255)),
                                              static_cast<std::uint8_t>(std::clamp(n[1], 0, 255))};
  show_secondary_results();
}

}  // namespace tesmira
