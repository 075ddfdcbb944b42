/*
 * Counts the numbers of a chosen window of draws and shows them as a bar chart, cold and hot texts
 * and item figures. Changes of the window meet in b_kstjClick: chosen_window reads the controls,
 * the results go to stats_ and items_, and the displays are refreshed from there. The chart's own
 * choices and a return to its tab only redraw from stats_, once stats_ready_ says that a count has
 * run. window_ keeps the last window that was not refused, so new cold and hot thresholds can be
 * applied without counting again.
 */
#include "stats/qt/tf_tjq.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/zones.h"
#include "platform/conversion.h"
#include "platform/qt/guarded.h"
#include "platform/qt/named.h"
#include "shell/qt/tf_coldhotset.h"

namespace tesmira {

// The order matters: build_window_bar appends to the layout and build_chart_tab and
// build_item_tabs add pages to PageControl2, so both must exist by then. The chart tab is selected
// before the signal is connected, so no drawing starts here.
Tf_tjq::Tf_tjq(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings)
    : form(d, nullptr, Qt::Window), ctx_(ctx), shell_(shell), settings_(settings) {
  setObjectName("f_tjq");
  setWindowTitle(QString::fromUtf8("统计区"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  build_window_bar();
  PageControl2 = new QTabWidget(this);
  PageControl2->setObjectName("PageControl2");
  layout->addWidget(PageControl2, 1);
  build_chart_tab();
  build_item_tabs();
  PageControl2->setCurrentWidget(ts_jzd);
  connect(PageControl2, &QTabWidget::currentChanged, this, guard([this](int) {
            // b_kstjClick draws the chart only while its tab is in front; a count made on another
            // tab reaches the chart through this redraw.
            if (PageControl2->currentWidget() == ts_jzd && stats_ready_) draw_number_chart();
          }));
  on_show = [this] { FormShow(); };
}

// Defined in this file because destroying the dialog that coldhot_dialog_ owns needs the complete
// Tf_coldhotset, which the include above supplies.
Tf_tjq::~Tf_tjq() = default;

// The named members are copies of the pointers in stretch_, so both reach the same widgets. The
// handlers are attached last; apart from the button, each of them ends in a count that shows no
// message box.
void Tf_tjq::build_window_bar() {
  auto* row = new QHBoxLayout;
  stretch_ = add_stretch_row(this, row,
                             {"rb_fxtj_nearqs", "combo_fxtj_nearqs", "sb_fxtj", "rb_fxtj_self", "cb_fxtj_from",
                              "cb_fxtj_to", "l_tjq"});
  rb_fxtj_nearqs = stretch_.near;
  combo_fxtj_nearqs = stretch_.near_count;
  sb_fxtj = stretch_.bar;
  rb_fxtj_self = stretch_.custom;
  cb_fxtj_from = stretch_.from;
  cb_fxtj_to = stretch_.to;
  l_tjq = stretch_.note;
  // Room for the longest note it shows, so that 开始统计 does not move as
  // the bounds change.
  stats_window reversed;
  reversed.fault = window_fault::reversed;
  const QString longest = QString::fromStdString(window_fault_text(reversed));
  l_tjq->setMinimumWidth(std::max(80, l_tjq->fontMetrics().horizontalAdvance(longest) + 6));
  b_kstj = add_button(this, row, "b_kstj", "开始统计");
  row->addStretch(1);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);

  b_kstj->on_click = [this] { b_kstjClick(true); };
  sb_fxtj->on_move = [this](std::int32_t) { sb_fxtjChange(); };
  combo_fxtj_nearqs->on_change = [this] { combo_fxtj_nearqsChange(); };
  rb_fxtj_nearqs->on_click = [this] { rb_fxtj_nearqsClick(); };
  rb_fxtj_self->on_click = [this] { rb_fxtj_selfClick(); };
  for (combo_box* c : {cb_fxtj_from, cb_fxtj_to}) c->on_change = [this, c] { cb_fxtj_boundChange(c); };
}

void Tf_tjq::build_chart_tab() {
  ts_jzd = new QWidget;
  ts_jzd->setObjectName("ts_jzd");
  PageControl2->addTab(ts_jzd, QString::fromUtf8("号码统计柱状图"));
  auto* v = new QVBoxLayout(ts_jzd);
  v->setContentsMargins(2, 2, 2, 2);
  chart = new chart_view(ctx_.draw_store, ts_jzd, "i_hmtjjzd");
  chart->track_crosshair(false);
  v->addWidget(chart, 1);
  // The choices are read from the buttons each time a scene is wanted, so a redraw is enough after
  // a click and no copy of the choices can go stale. The buttons are created further down, so the
  // chart must not ask for a scene before build_chart_tab has finished.
  chart->scene_for = [this](chart_view::size image, std::int32_t) {
    number_chart_choice c;
    c.special = rb_lhtj->checked();
    // Count is tested before omission, and number order is what remains when neither is checked.
    c.order = rb_aappcs->checked() ? stats_order::count : rb_aconccs->checked() ? stats_order::omission
                                                                              : stats_order::number;
    c.counts = cb_appcs->checked();
    c.omissions = cb_conccs->checked();
    return number_chart_scene(stats_, c, image.width, image.height);
  };

  auto* row = new QHBoxLayout;
  v->addLayout(row);
  cb_appcs = new check_box(QString::fromUtf8("出现次数"), ts_jzd);
  cb_appcs->setObjectName("cb_appcs");
  cb_conccs = new check_box(QString::fromUtf8("遗漏次数"), ts_jzd);
  cb_conccs->setObjectName("cb_conccs");
  cb_appcs->setChecked(true);
  cb_conccs->setChecked(true);
  row->addWidget(cb_appcs);
  row->addWidget(cb_conccs);
  row->addSpacing(20);
  // Radio buttons with one parent exclude each other in Qt. The separate groups split them, so
  // choosing an order does not uncheck 红码统计 or 蓝码统计.
  auto* group_kind = new QButtonGroup(ts_jzd);
  rb_hhtj = add_radio(ts_jzd, row, group_kind, "rb_hhtj", "红码统计");
  rb_lhtj = add_radio(ts_jzd, row, group_kind, "rb_lhtj", "蓝码统计");
  rb_hhtj->setChecked(true);
  row->addSpacing(20);
  auto* group_order = new QButtonGroup(ts_jzd);
  rb_ahm = add_radio(ts_jzd, row, group_order, "rb_ahm", "按号码显示");
  rb_aappcs = add_radio(ts_jzd, row, group_order, "rb_aappcs", "按出现次数顺序");
  rb_aconccs = add_radio(ts_jzd, row, group_order, "rb_aconccs", "按遗漏次数顺序");
  rb_ahm->setChecked(true);
  row->addSpacing(20);
  b_coldhotset = add_button(ts_jzd, row, "b_coldhotset", "红号冷热号设置 ");
  b_f_coldhotset = add_button(ts_jzd, row, "b_f_coldhotset", "蓝号冷热设置 ");
  row->addStretch(1);
  l_coldhot = named(new QLabel(ts_jzd), "l_coldhot");
  l_f_coldhot = named(new QLabel(ts_jzd), "l_f_coldhot");
  v->addWidget(l_coldhot);
  v->addWidget(l_f_coldhot);

  // Before the first count stats_ holds nothing to draw, so a click then only changes the button's
  // state.
  auto redraw = [this] {
    if (stats_ready_) draw_number_chart();
  };
  for (radio_button* r : {rb_hhtj, rb_lhtj, rb_ahm, rb_aappcs, rb_aconccs}) r->on_click = redraw;
  for (check_box* c : {cb_appcs, cb_conccs}) c->on_click = redraw;
  b_coldhotset->on_click = [this] { b_coldhotsetClick(coldhot_zone::main); };
  b_f_coldhotset->on_click = [this] { b_coldhotsetClick(coldhot_zone::special); };
}

// Registers the widgets it creates for results in item_widgets_ under their object names.
// show_item_statistics later finds them by the names that item_labels returns, so a name changed
// here alone leaves its widget without a value.
void Tf_tjq::build_item_tabs() {
  ts_fxtj1 = new QWidget;
  ts_fxtj1->setObjectName("ts_fxtj1");
  ts_fxtj2 = new QWidget;
  ts_fxtj2->setObjectName("ts_fxtj2");
  PageControl2->addTab(ts_fxtj1, QString::fromUtf8("分项统计一"));
  PageControl2->addTab(ts_fxtj2, QString::fromUtf8("分项统计二"));

  // The object name is the key, so it must be set before the widget is passed in. The widget is
  // returned so that the call can sit inside addWidget.
  auto keep = [this](QWidget* w) {
    item_widgets_[w->objectName().toStdString()] = w;
    return w;
  };
  // A share row: its count label, its red bar and its percentage.
  auto share_row = [this, keep](QGroupBox* box, QGridLayout* grid, int r, const std::string& stem, int width = 95) {
    auto* count = named(new QLabel(box), stem);
    count->setFixedWidth(width);
    auto* bar = named(new QLabel(box), stem + "pic");
    // The bar starts with no width and is stretched by show_item_statistics to at most 70 pixels,
    // which fits the fixed 72 of its cell; the column therefore keeps its width whatever the
    // share.
    bar->setFixedSize(0, 13);
    bar->setStyleSheet("background-color: rgb(255, 0, 0);");
    auto* bar_cell = new QWidget(box);
    bar_cell->setFixedWidth(72);
    auto* bar_layout = new QHBoxLayout(bar_cell);
    bar_layout->setContentsMargins(0, 0, 0, 0);
    bar->setParent(bar_cell);
    bar_layout->addWidget(bar);
    bar_layout->addStretch(1);
    auto* per = named(new QLabel(box), stem + "per");
    per->setMinimumWidth(45);
    grid->addWidget(keep(count), r, 0);
    grid->addWidget(bar_cell, r, 1);
    keep(bar);
    grid->addWidget(keep(per), r, 2);
  };
  auto text_row = [keep](QGroupBox* box, QGridLayout* grid, int r, const std::string& name, int width = 0) {
    auto* l = named(new QLabel(box), name);
    if (width > 0) l->setMinimumWidth(width);
    grid->addWidget(keep(l), r, 0, 1, 3);
  };
  // Hands back two things: the box as the result and its new grid through the reference, so the
  // variable g always belongs to the group made last.
  auto group = [](QWidget* parent, const char* title, QGridLayout*& grid) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    return box;
  };

  // 分项统计一: the red items in two columns of groups.
  {
    auto* h = new QHBoxLayout(ts_fxtj1);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    h->addLayout(left);
    h->addLayout(middle);
    h->addLayout(right);
    h->addStretch(1);
    QGridLayout* g = nullptr;
    QGroupBox* b = group(ts_fxtj1, "奇偶", g);
    share_row(b, g, 0, "l_jsgs");
    share_row(b, g, 1, "l_osgs");
    text_row(b, g, 2, "l_jogsc");
    left->addWidget(b);
    b = group(ts_fxtj1, "大小", g);
    share_row(b, g, 0, "l_dsgs");
    share_row(b, g, 1, "l_xsgs");
    text_row(b, g, 2, "l_dxgsc");
    left->addWidget(b);
    b = group(ts_fxtj1, "三区", g);
    share_row(b, g, 0, "l_xsqgs");
    share_row(b, g, 1, "l_zsqgs");
    share_row(b, g, 2, "l_dsqgs");
    left->addWidget(b);
    b = group(ts_fxtj1, "偏度", g);
    // rowCount() of an empty QGridLayout is already 1, so the three texts land in rows 1, 2 and 3,
    // each call seeing the row added before it.
    for (const char* n : {"l_pdaver", "l_maxpd", "l_minpd"}) text_row(b, g, g->rowCount(), n);
    left->addWidget(b);
    b = group(ts_fxtj1, "散度", g);
    for (const char* n : {"l_sdaver", "l_maxsd", "l_minsd"}) text_row(b, g, g->rowCount(), n);
    left->addWidget(b);
    left->addStretch(1);
    struct histogram_design {
      const char* title;
      const char* average;
      const char* stem;
      int low, high;
      QVBoxLayout* column;
    };
    // Each entry makes an average line and one share row for each k from low to high. 尾数 with 2 to
    // 6 gives five rows, l_2wsqs to l_6wsqs; the bounds must agree with the names item_labels
    // uses.
    const histogram_design histograms[] = {{"尾数", "l_averwsgs", "wsqs", 2, 6, middle},
                                           {"质数", "l_averzsgs", "zsqs", 0, 6, middle},
                                           {"重号", "l_averchgs", "chqs", 0, 6, right},
                                           {"连号", "l_averlhgs", "lhqs", 0, 5, right}};
    for (const histogram_design& d : histograms) {
      b = group(ts_fxtj1, d.title, g);
      text_row(b, g, 0, d.average, 145);
      for (int k = d.low; k <= d.high; ++k) share_row(b, g, g->rowCount(), "l_" + std::to_string(k) + d.stem);
      d.column->addWidget(b);
    }
    middle->addStretch(1);
    right->addStretch(1);
  }

  // 分项统计二: remainders, gaps, sums, seven zones and the blue items.
  {
    auto* h = new QHBoxLayout(ts_fxtj2);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    h->addLayout(left);
    h->addLayout(right);
    h->addStretch(1);
    QGridLayout* g = nullptr;
    // Sets the member combo through the reference and makes five rows, stem0 to stem4, below it,
    // whatever the choice; the visible flag from item_labels decides which of them show. The first
    // item is selected before on_change is attached, so building starts no count.
    auto remainder_group = [&](QWidget* parent, combo_box*& combo, const char* combo_name, const std::string& stem) {
      QGroupBox* b = group(parent, "余数", g);
      combo = new combo_box(b, false);
      combo->setObjectName(combo_name);
      for (const char* item : remainder_items) combo->add_item_u8(item);
      combo->set_item_index(0);
      g->addWidget(combo, 0, 0, 1, 3);
      for (int k = 0; k < 5; ++k) share_row(b, g, k + 1, stem + std::to_string(k), 105);
      // A new choice goes through the full count, which reads the window controls again as well.
      combo->on_change = [this] { b_kstjClick(); };
      return b;
    };
    left->addWidget(remainder_group(ts_fxtj2, cb_ys, "cb_ys", "l_y"));
    QGroupBox* b = group(ts_fxtj2, "间距", g);
    text_row(b, g, 0, "l_jjaver", 110);
    text_row(b, g, 1, "l_maxjj", 105);
    text_row(b, g, 2, "l_minjj", 105);
    left->addWidget(b);
    b = group(ts_fxtj2, "和值", g);
    text_row(b, g, 0, "l_hzaver", 110);
    text_row(b, g, 1, "l_maxhz", 105);
    text_row(b, g, 2, "l_minhz", 105);
    left->addWidget(b);
    b = group(ts_fxtj2, "七区", g);
    const char* zone_edits[] = {"e_1to5", "e_6to10", "e_11to15", "e_16to20", "e_21to25", "e_26to30", "e_31to35"};
    const char* zone_captions[] = {"按七区分:    一区：", "二区：", "三区：", "四区：", "五区：", "六区：", "七区："};
    for (int k = 0; k < 7; ++k) {
      g->addWidget(new QLabel(QString::fromUtf8(zone_captions[k]), b), k, 0);
      // An edit, unlike the labels around it; show_item_statistics tells the two apart by
      // qobject_cast, and no on_change is set since the field is read-only.
      auto* e = new edit(b);
      e->setObjectName(zone_edits[k]);
      e->setReadOnly(true);
      e->setFixedWidth(60);
      g->addWidget(keep(e), k, 1);
    }
    left->addWidget(b);
    left->addStretch(1);

    auto* blue = new QGroupBox(QString::fromUtf8("蓝号分项统计"), ts_fxtj2);
    blue->setObjectName("gb_blue");
    auto* bv = new QVBoxLayout(blue);
    struct pair_design {
      const char* title;
      const char* a;
      const char* b;
      const char* difference;
    };
    for (const pair_design& d : {pair_design{"奇偶", "l_bluejsgs", "l_blueosgs", "l_bluejogsc"},
                                 pair_design{"大小", "l_bluedsgs", "l_bluexsgs", "l_bluedxc"},
                                 pair_design{"质合", "l_bluezsgs", "l_bluehsgs", "l_bluezhc"}}) {
      QGroupBox* pb = group(blue, d.title, g);
      share_row(pb, g, 0, d.a);
      share_row(pb, g, 1, d.b);
      text_row(pb, g, 2, d.difference);
      bv->addWidget(pb);
    }
    // The stem l_bluey keeps these rows apart from the red ones: l_bluey0 against l_y0, both in
    // the same map.
    bv->addWidget(remainder_group(blue, cb_blueys, "cb_blueys", "l_bluey"));
    bv->addStretch(1);
    right->addWidget(blue);
    right->addStretch(1);
  }
}

// False means that a bound is not yet a whole number, and w is then left as it was. True does not
// mean that the window can be counted: resolve_stats_window may have refused it, and the caller
// has to look at w for that.
bool Tf_tjq::chosen_window(stats_window& w) {
  stats_window_choice c;
  c.custom = rb_fxtj_self->checked();
  if (c.custom) {
    const std::string from = cb_fxtj_from->text_u8(), to = cb_fxtj_to->text_u8();
    if (incomplete_integer(from) || incomplete_integer(to)) return false;
    c.from_issue = to_int(from);
    c.to_issue = to_int(to);
  } else {
    const std::string n = combo_fxtj_nearqs->text_u8();
    // The word for all draws is replaced by the present count, so the choice grows with the
    // history.
    c.near = n == all_draws ? ctx_.draw_store.count() : to_int(n);
  }
  w = resolve_stats_window(ctx_.draw_store, c);
  return true;
}

// Runs the whole chain from controls to display; tell adds a message box for a refused window.
// Everything below the first return works on the local w, and window_ takes it over only when it
// was not refused.
void Tf_tjq::b_kstjClick(bool tell) {
  stats_window w;
  // A bound still being typed leaves what is shown.
  if (!chosen_window(w)) return;
  // The size names the stretch this run counts, also after a show refilled
  // the bounds for another history; a refused window says why instead.
  const std::string fault = window_fault_text(w);
  if (rb_fxtj_self->checked() || !fault.empty())
    l_tjq->setText(QString::fromStdString(fault.empty() ? window_size_text(w) : fault));
  else
    l_tjq->clear();
  // A refused window counts nothing, and so the chart and the item tabs show
  // nothing counted: the figures of the window before would stand under
  // bounds they were never counted for.
  // The cold/warm/hot lists stay those taken at the end of the window last
  // counted, and the threshold dialogs reclassify there.
  if (!w.refused()) window_ = w;
  stats_ = count_numbers(ctx_, w);
  items_ = count_items(ctx_, w);
  refill_coldhot(w);
  // Set before the drawing below and never cleared here: from now on clicks on the chart's options
  // and changes of tab may redraw.
  stats_ready_ = true;
  if (PageControl2->currentWidget() == ts_jzd) draw_number_chart();
  show_item_statistics();
  // Only a press of 开始统计 gets the box: the bounds are chosen one at a
  // time, and the first of two may well leave them reversed for a moment.
  if (!fault.empty() && tell) get_dialogs().message(fault);
}

// Refills the lists as of the draw at w.end and then shows them. An end outside 1 .. count, such
// as 0 or 501 with 500 draws, names no record; the fill is skipped and the texts repeat what the
// context already holds.
void Tf_tjq::refill_coldhot(const stats_window& w) {
  const t_s_dm& ds = ctx_.draw_store;
  if (w.end >= 1 && w.end <= ds.count()) {
    cursor_guard keep(ctx_.draw_store);
    // Takes the issue number, field 0 of the record, not the record's position. The result goes
    // into the context, from where show_coldhot_texts reads it.
    zb_fill_coldhot_lists(ctx_, ds.record(w.end)[0]);
  }
  show_coldhot_texts();
}

void Tf_tjq::show_coldhot_texts() {
  l_coldhot->setText(QString::fromStdString(main_coldhot_text(ctx_)));
  l_f_coldhot->setText(QString::fromStdString(special_coldhot_text(ctx_)));
}

// Passes no data: the chart calls scene_for, which takes stats_ and the current buttons.
void Tf_tjq::draw_number_chart() { chart->redraw(); }

// The divisor is the box's index plus 3, so index 1 means 4, and an empty selection counts as
// index 0. Names without a widget are passed over, so item_labels may return more than the tabs
// display.
void Tf_tjq::show_item_statistics() {
  const int red = std::max(cb_ys->item_index(), 0) + 3;
  const int blue = std::max(cb_blueys->item_index(), 0) + 3;
  for (const item_label& l : item_labels(items_, red, blue)) {
    const auto it = item_widgets_.find(l.name);
    if (it == item_widgets_.end()) continue;
    QWidget* w = it->second;
    if (auto* e = qobject_cast<edit*>(w)) {
      e->set_text_u8(l.text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      // A width of 0 or more marks a bar: a value of 95 is cut to 70 and no text is set. A
      // negative width marks a plain text label.
      if (l.width >= 0) label->setFixedWidth(std::clamp(l.width, 0, 70));
      else label->setText(QString::fromStdString(l.text));
    }
    w->setVisible(l.visible);
  }
}

// The position travels through the box's text, because chosen_window reads the box and not the
// bar.
void Tf_tjq::sb_fxtjChange() {
  combo_fxtj_nearqs->set_text_u8(std::to_string(sb_fxtj->position()));
  b_kstjClick();
}

// With the bar at 100, typing 50 moves it, and sb_fxtjChange does the count. Typing 100 moves
// nothing, so the count is started here; without that test one change would count twice or not at
// all.
void Tf_tjq::combo_fxtj_nearqsChange() {
  const std::string n = combo_fxtj_nearqs->text_u8();
  if (incomplete_integer(n)) return;
  // A position that moved has run the statistics through the bar.
  if (!sb_fxtj->move_to(n == all_draws ? sb_fxtj->most() : to_int(n))) b_kstjClick();
}

void Tf_tjq::rb_fxtj_nearqsClick() {
  stretch_.use_near();
  b_kstjClick();
}

void Tf_tjq::rb_fxtj_selfClick() {
  stretch_.use_custom();
  b_kstjClick();
}

// Which bound changed does not matter, as chosen_window reads both.
void Tf_tjq::cb_fxtj_boundChange(combo_box*) { b_kstjClick(); }

// Made at the first use and then kept, so both buttons share one dialog and the reference stays
// valid as long as the page.
Tf_coldhotset& Tf_tjq::coldhot_dialog() {
  if (!coldhot_dialog_) coldhot_dialog_ = std::make_unique<Tf_coldhotset>(ctx_, get_dialogs(), settings_);
  return *coldhot_dialog_;
}

// A false result from the dialog leaves the lists and texts as they are.
void Tf_tjq::b_coldhotsetClick(coldhot_zone zone) {
  if (!coldhot_dialog().edit_settings(zone)) return;
  // Reclassified at the end of the window last counted; the counts and the
  // chart stay.
  refill_coldhot(window_);
}

// Refills the bounds, gives the bar its new range, counts and then brings the chart tab forward.
// The bar must know the number of draws before move_to, since the position is taken within that
// range.
void Tf_tjq::FormShow() {
  t_s_dm& ds = ctx_.draw_store;
  {
    // Filling the lists is no choice of the user's: nothing may run on it.
    const QSignalBlocker from(cb_fxtj_from), to(cb_fxtj_to);
    cb_fxtj_from->clear();
    cb_fxtj_to->clear();
    QStringList issues;
    issues.reserve(ds.count());
    for (int r = 1; r <= ds.count(); ++r) issues.push_back(QString::number(ds.record(r)[0]));
    cb_fxtj_from->addItems(issues);
    cb_fxtj_to->addItems(issues);
    if (ds.count() > 0) {
      // Records count from 1 and list positions from 0. With 500 draws the start is position 400,
      // record 401, and the end is record 500: exactly 100 draws. With 60 draws the start is the
      // first one.
      cb_fxtj_from->set_item_index(ds.count() >= 100 ? ds.count() - 100 : 0);
      cb_fxtj_to->set_item_index(ds.count() - 1);
    }
  }
  sb_fxtj->set_draws(ds.count());
  const std::string n = combo_fxtj_nearqs->text_u8();
  // The draws may have changed since the last show: the statistics are always
  // run once, by the bar when its position moved, else here.
  if (!sb_fxtj->move_to(n == all_draws || incomplete_integer(n) ? ds.count() : to_int(n))) b_kstjClick();
  // Comes after the count, so the currentChanged it raises draws the new figures. If the chart tab
  // was already in front, b_kstjClick has drawn them.
  if (PageControl2->currentWidget() != ts_jzd) PageControl2->setCurrentWidget(ts_jzd);
}

}  // namespace tesmira
