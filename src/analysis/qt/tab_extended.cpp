// 扩展系列一 and 扩展系列二: the option buttons and parameter boxes that make
// a c_ key, the chart pair of that key (series and amplitude) and its hand-over
// to 指标剖析 and to the combination page.

#include <memory>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "analysis/extended_series.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/series_chart.h"
#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/catalogue.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

// Builds two pages that turn option controls into an indicator key and chart the series of that
// key. The controls are the only state of a key: handlers merely ask the view to redraw, and the
// view's scene_for reads the controls anew, makes the key and passes it to key_scene. The same key
// goes to the page's analyse_indicator and add_custom_indicator callbacks. Refilling the lists is
// kept silent, so the drawing is left to the tab's show. The second page has its option row
// disabled and draws on its first show only, until the history changes.
QLabel* add_label(QWidget* parent, QHBoxLayout* row, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  row->addWidget(l);
  return l;
}

combo_box* add_box(QWidget* parent, QHBoxLayout* row, const char* name, int width_chars = 4) {
  auto* c = new combo_box(parent, true);
  c->setObjectName(name);
  c->setMinimumContentsLength(width_chars);
  row->addWidget(c);
  return c;
}

// The order of the two items matters: the second page passes the item index to its key builder, 0
// for the count style and 1 for the sum style, while the first page passes the text.
combo_box* add_style_box(QWidget* parent, QHBoxLayout* row, const char* name) {
  combo_box* c = add_box(parent, row, name, 8);
  c->add_item_u8(std::string(count_style_text));
  c->add_item_u8(std::string(sum_style_text));
  c->set_item_index(0);
  return c;
}

radio_button* add_option(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption) {
  auto* r = new radio_button(QString::fromUtf8(caption), parent);
  r->setObjectName(name);
  row->addWidget(r);
  return r;
}

button* add_push(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption) {
  auto* b = new button(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  row->addWidget(b);
  return b;
}

// Replaces the items and puts the text back to the given default, so whatever the user had typed
// is lost. The blocker holds the box's signals until the return; without it the clearing, the
// insertion and the new text could each start a redraw through on_change.
void refill(combo_box* c, const std::vector<std::string>& items, const char* text) {
  const QSignalBlocker quiet(c);
  c->clear();
  // One insertion of the whole list: item by item, a thousand items cost
  // the page's every show tens of milliseconds.
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& i : items) list.append(QString::fromStdString(i));
  c->addItems(list);
  // Must come last: clearing empties the text, and Qt makes the first item current when items
  // enter an empty box.
  c->set_text_u8(text);
}

// The chart pair of one key; a key the page refuses draws empty charts
// titled with the reason, so that typing a parameter never opens a box.
chart_scene key_scene(app_context& ctx, const std::string& key, const std::string& fault, chart_view::size image,
                      std::int32_t shown) {
  // Returns before the shared indicator_info is touched, so that record still describes the last
  // key that was accepted.
  if (!fault.empty()) return series_chart_scene(series_cycle_of_values(ctx, {}, 0), shown, fault, "", image.width, image.height);
  const series_cycle c = series_cycle_of_key(ctx, key);
  // The context may carry no such record. Where it does, it is given the amplitude's name and a
  // range from 0 to the largest value of this cycle, so it changes with each accepted key that is
  // drawn.
  if (ctx.indicator_info) {
    ctx.indicator_info->name = key + "振幅";
    ctx.indicator_info->lowest = 0;
    ctx.indicator_info->highest = c.largest;
  }
  return series_chart_scene(c, shown, key, key + "振幅", image.width, image.height);
}

// Plain pointers to widgets that their Qt parents own. The struct itself is shared by the handlers
// that capture it, which keeps it alive after build_extend1 has returned; build_extend1 must set
// every pointer before key(), fault() or refill_lists() runs.
struct extend1_controls {
  radio_button *rb_c_fq, *rb_c_ys, *rb_c_cz, *rb_c_hz, *rb_c_xw_cz, *rb_c_xw_hz, *rb_c_ylz, *rb_c_same, *rb_c_lwr,
      *rb_c_gqch;
  combo_box *cb_c_fq_style, *cb_c_fq_1, *cb_c_fq_2;
  combo_box *cb_c_ys_style, *cb_c_ys_1, *cb_c_ys_2;
  combo_box *cb_c_cz, *cb_c_hz, *cb_c_xw_cz, *cb_c_xw_hz;
  combo_box *cb_c_ylz_3, *cb_c_ylz_1, *cb_c_ylz_2;
  combo_box *cb_c_same_1, *cb_c_same_2;
  combo_box *cb_c_lwr_1, *cb_c_lwr_2, *cb_c_lwr_3;
  combo_box *cb_c_gqch_3, *cb_c_gqch_1, *cb_c_gqch_2;
  chart_view* view;

  extend1_option checked() const {
    // The order the key is looked for in.
    const std::pair<radio_button*, extend1_option> order[] = {
        {rb_c_lwr, extend1_option::lwr}, {rb_c_same, extend1_option::same},   {rb_c_ylz, extend1_option::ylz},
        {rb_c_gqch, extend1_option::gqch}, {rb_c_fq, extend1_option::fq},     {rb_c_ys, extend1_option::ys},
        {rb_c_cz, extend1_option::cz},   {rb_c_hz, extend1_option::hz},       {rb_c_xw_cz, extend1_option::xw_cz},
        {rb_c_xw_hz, extend1_option::xw_hz}};
    // The first checked button in the list above decides; a button further down is not looked at.
    for (const auto& [r, o] : order)
      if (r->checked()) return o;
    return extend1_option::none;
  }
  // Takes the text of every box, whichever option is checked, and parses nothing; checked() tells
  // the key builder which of them count. A new box has to be added here as well, or its text never
  // reaches the key.
  extend1_texts texts() const {
    extend1_texts t;
    t.lwr_1 = cb_c_lwr_1->text_u8();
    t.lwr_2 = cb_c_lwr_2->text_u8();
    t.lwr_3 = cb_c_lwr_3->text_u8();
    t.same_1 = cb_c_same_1->text_u8();
    t.same_2 = cb_c_same_2->text_u8();
    // The box numbered 3 holds the style here and for gqch, with 1 and 2 as the bounds. For lwr,
    // box 3 is an ordinary third parameter.
    t.ylz_style = cb_c_ylz_3->text_u8();
    t.ylz_1 = cb_c_ylz_1->text_u8();
    t.ylz_2 = cb_c_ylz_2->text_u8();
    t.gqch_style = cb_c_gqch_3->text_u8();
    t.gqch_1 = cb_c_gqch_1->text_u8();
    t.gqch_2 = cb_c_gqch_2->text_u8();
    t.fq_style = cb_c_fq_style->text_u8();
    t.fq_1 = cb_c_fq_1->text_u8();
    t.fq_2 = cb_c_fq_2->text_u8();
    t.ys_style = cb_c_ys_style->text_u8();
    t.ys_1 = cb_c_ys_1->text_u8();
    t.ys_2 = cb_c_ys_2->text_u8();
    t.cz = cb_c_cz->text_u8();
    t.hz = cb_c_hz->text_u8();
    t.xw_cz = cb_c_xw_cz->text_u8();
    t.xw_hz = cb_c_xw_hz->text_u8();
    return t;
  }
  // Works from the controls as they stand at the call, as fault() does. Callers take both in one
  // go, so that the verdict belongs to the same texts as the key.
  std::string key() const { return build_extend1_key(checked(), texts()); }
  std::string fault() const { return extend1_key_fault(checked(), texts()); }

  // What every show of the page sets (the style boxes and the option keep theirs).
  void refill_lists() const {
    // Made once and used for many boxes, since each refill only reads its list.
    const std::vector<std::string> hundred = number_items(0, 100), thousand = number_items(0, 1000);
    refill(cb_c_lwr_1, hundred, "30");
    refill(cb_c_lwr_2, hundred, "0");
    refill(cb_c_lwr_3, hundred, "2");
    refill(cb_c_ylz_1, hundred, "1");
    refill(cb_c_ylz_2, hundred, "1");
    refill(cb_c_cz, hundred, "2");
    refill(cb_c_hz, hundred, "34");
    refill(cb_c_xw_cz, hundred, "2");
    refill(cb_c_xw_hz, hundred, "34");
    // Only the zone counts the kinds' zone tables hold, and no divisor 0.
    refill(cb_c_fq_1, zone_count_items(), "4");
    // Zones are counted from 1, so 0 is not offered; with the 4 above, the defaults stand for the
    // first of four zones.
    refill(cb_c_fq_2, number_items(1, 100), "1");
    refill(cb_c_ys_1, divisor_items(), "6");
    // 0 is a valid remainder, unlike a divisor of 0; with the 6 above, the defaults stand for
    // numbers that 6 divides evenly.
    refill(cb_c_ys_2, hundred, "0");
    refill(cb_c_same_1, thousand, "10");
    refill(cb_c_same_2, thousand, "2");
    refill(cb_c_gqch_1, thousand, "1");
    refill(cb_c_gqch_2, thousand, "1");
  }
};

// The key of a hand-over, or empty after the message of a refused one.
std::string key_to_hand_over(Tf_fxd& w, const std::string& key, const std::string& fault) {
  // The message box belongs to the hand-over buttons alone. While charting, the same fault text
  // becomes the chart's title instead. Callers take the empty result as the sign to stop.
  if (!fault.empty()) {
    w.get_dialogs().message(fault);
    return {};
  }
  return key;
}

// Lays out the options in four rows with the chart under them, then connects the handlers. The
// sheet must already exist and have a vertical box layout, because the stretch factor is set
// through a cast to that type.
void build_extend1(Tf_fxd& w) {
  QWidget* sheet = w.sheets[fxd_extend];
  app_context& ctx = w.context();
  auto c = std::make_shared<extend1_controls>();

  auto* options = new QGroupBox(sheet);
  auto* grid = new QVBoxLayout(options);
  // Adds an empty row to the group and returns it; the blocks below each fill one.
  auto row = [&] {
    auto* r = new QHBoxLayout;
    grid->addLayout(r);
    return r;
  };
  {
    QHBoxLayout* r = row();
    c->rb_c_fq = add_option(options, r, "rb_c_fq", "分区相关：");
    c->cb_c_fq_style = add_style_box(options, r, "cb_c_fq_style");
    add_label(options, r, "分区数");
    c->cb_c_fq_1 = add_box(options, r, "cb_c_fq_1");
    add_label(options, r, "第");
    c->cb_c_fq_2 = add_box(options, r, "cb_c_fq_2");
    add_label(options, r, "分区");
    r->addSpacing(20);
    c->rb_c_ys = add_option(options, r, "rb_c_ys", "余数相关：");
    c->cb_c_ys_style = add_style_box(options, r, "cb_c_ys_style");
    add_label(options, r, "除");
    c->cb_c_ys_1 = add_box(options, r, "cb_c_ys_1");
    add_label(options, r, "余");
    c->cb_c_ys_2 = add_box(options, r, "cb_c_ys_2");
    r->addStretch(1);
  }
  {
    QHBoxLayout* r = row();
    c->rb_c_cz = add_option(options, r, "rb_c_cz", "差值相关：");
    c->cb_c_cz = add_box(options, r, "cb_c_cz");
    c->rb_c_hz = add_option(options, r, "rb_c_hz", "和值相关：");
    c->cb_c_hz = add_box(options, r, "cb_c_hz");
    c->rb_c_xw_cz = add_option(options, r, "rb_c_xw_cz", "与上期差值相关：");
    c->cb_c_xw_cz = add_box(options, r, "cb_c_xw_cz");
    c->rb_c_xw_hz = add_option(options, r, "rb_c_xw_hz", "与上期和值相关：");
    c->cb_c_xw_hz = add_box(options, r, "cb_c_xw_hz");
    r->addStretch(1);
  }
  {
    QHBoxLayout* r = row();
    c->rb_c_ylz = add_option(options, r, "rb_c_ylz", "遗漏值相关：");
    // The style box comes first on screen although its name ends in 3; boxes 1 and 2 follow as the
    // lower and upper bound around the label.
    c->cb_c_ylz_3 = add_style_box(options, r, "cb_c_ylz_3");
    c->cb_c_ylz_1 = add_box(options, r, "cb_c_ylz_1");
    add_label(options, r, "<=遗漏值<=");
    c->cb_c_ylz_2 = add_box(options, r, "cb_c_ylz_2");
    r->addSpacing(20);
    c->rb_c_same = add_option(options, r, "rb_c_same", "类似性相关：");
    add_label(options, r, "期数");
    c->cb_c_same_1 = add_box(options, r, "cb_c_same_1");
    add_label(options, r, "相同个数");
    c->cb_c_same_2 = add_box(options, r, "cb_c_same_2");
    r->addStretch(1);
  }
  {
    QHBoxLayout* r = row();
    c->rb_c_lwr = add_option(options, r, "rb_c_lwr", "次数相关：");
    add_label(options, r, "期数");
    c->cb_c_lwr_1 = add_box(options, r, "cb_c_lwr_1");
    add_label(options, r, "下限次数");
    c->cb_c_lwr_2 = add_box(options, r, "cb_c_lwr_2");
    add_label(options, r, "上限次数");
    c->cb_c_lwr_3 = add_box(options, r, "cb_c_lwr_3");
    r->addSpacing(20);
    c->rb_c_gqch = add_option(options, r, "rb_c_gqch", "隔期出号相关：");
    c->cb_c_gqch_3 = add_style_box(options, r, "cb_c_gqch_3");
    c->cb_c_gqch_1 = add_box(options, r, "cb_c_gqch_1");
    add_label(options, r, "<=所隔期数<=");
    c->cb_c_gqch_2 = add_box(options, r, "cb_c_gqch_2");
    r->addStretch(1);
  }
  sheet->layout()->addWidget(options);

  // The three options whose keys have no meaning stay disabled, with their boxes.
  for (QWidget* off : std::initializer_list<QWidget*>{c->rb_c_same, c->cb_c_same_1, c->cb_c_same_2, c->rb_c_lwr,
                                                      c->cb_c_lwr_1, c->cb_c_lwr_2, c->cb_c_lwr_3, c->rb_c_gqch,
                                                      c->cb_c_gqch_3, c->cb_c_gqch_1, c->cb_c_gqch_2})
    off->setEnabled(false);

  // Created ahead of the bar because the bar takes its shown choice from the view, yet added to
  // the sheet after it, which puts the chart below.
  c->view = new chart_view(ctx.draw_store, sheet, "i_extend", "sb_extend_h");
  auto* bar = new QHBoxLayout;
  bar->addWidget(c->view->add_shown_choice("cb_extend_qs", sheet));
  button* zbpx = add_push(sheet, bar, "b_extend_zbpx", "指标剖析");
  button* tofilter = add_push(sheet, bar, "b_extend_tofilter", "转至过滤设置");
  bar->addStretch(1);
  // The sheet hands out its layout as a plain QLayout, which has addItem but no addLayout.
  sheet->layout()->addItem(bar);
  sheet->layout()->addWidget(c->view);
  static_cast<QVBoxLayout*>(sheet->layout())->setStretchFactor(c->view, 1);

  // One option is checked from the start, so checked() has an answer for the first chart.
  c->rb_c_fq->setChecked(true);
  // The lists are filled by the refill the page runs right after the build.

  chart_view* view = c->view;
  // Needs no arguments: the redraw comes back through scene_for, which finds the new state in the
  // controls.
  const auto draw = [view] { view->redraw(); };
  for (radio_button* r : {c->rb_c_fq, c->rb_c_ys, c->rb_c_cz, c->rb_c_hz, c->rb_c_xw_cz, c->rb_c_xw_hz, c->rb_c_ylz,
                          c->rb_c_same, c->rb_c_lwr, c->rb_c_gqch})
    r->on_click = draw;
  for (combo_box* b : {c->cb_c_fq_style, c->cb_c_fq_1, c->cb_c_fq_2, c->cb_c_ys_style, c->cb_c_ys_1, c->cb_c_ys_2,
                       c->cb_c_cz, c->cb_c_hz, c->cb_c_xw_cz, c->cb_c_xw_hz, c->cb_c_ylz_3, c->cb_c_ylz_1,
                       c->cb_c_ylz_2, c->cb_c_same_1, c->cb_c_same_2, c->cb_c_lwr_1, c->cb_c_lwr_2, c->cb_c_lwr_3,
                       c->cb_c_gqch_3, c->cb_c_gqch_1, c->cb_c_gqch_2})
    b->on_change = draw;

  // Runs at each drawing. Holding c by value keeps the struct alive as long as the view keeps this
  // handler.
  view->scene_for = [&ctx, c](chart_view::size image, std::int32_t shown) {
    return key_scene(ctx, c->key(), c->fault(), image, shown);
  };
  // The key serves both as the indicator and as its displayed name. The callback may be unset, and
  // then the button does nothing beyond reporting a faulty key.
  zbpx->on_click = [&w, c] {
    const std::string key = key_to_hand_over(w, c->key(), c->fault());
    if (!key.empty() && w.analyse_indicator) w.analyse_indicator(key, key);
  };
  tofilter->on_click = [&w, c] {
    const std::string key = key_to_hand_over(w, c->key(), c->fault());
    if (!key.empty() && w.add_custom_indicator) w.add_custom_indicator(key, 0, 999);
  };
  // Puts the parameters back to their defaults each time the page is shown. The refill draws
  // nothing itself; the chart comes from the tab_show handler below.
  w.page_shown[fxd_extend] = [c] { c->refill_lists(); };
  w.tab_show[fxd_extend] = [view] { view->show_chart(); };
}

void build_extend2(Tf_fxd& w) {
  QWidget* sheet = w.sheets[fxd_extend2];
  app_context& ctx = w.context();

  auto* row = new QHBoxLayout;
  radio_button* rb = add_option(sheet, row, "rb_c_twyc", "同位遗传相关：");
  rb->setChecked(true);
  add_label(sheet, row, "类型");
  combo_box* type = add_box(sheet, row, "cb_c_twyc_1", 10);
  // The position in this list is what the key builder receives, so the items must keep the order
  // it expects.
  for (const std::string& t : extend2_type_items()) type->add_item_u8(t);
  type->set_item_index(0);
  add_label(sheet, row, "所隔期数");
  combo_box* gap = add_box(sheet, row, "cb_c_twyc_2");
  combo_box* style = add_style_box(sheet, row, "cb_c_twyc_3");
  auto* view = new chart_view(ctx.draw_store, sheet, "i_extend2", "sb_extend2_h");
  row->addWidget(view->add_shown_choice("cb_extend2_qs", sheet));
  button* zbpx = add_push(sheet, row, "b_extend2_zbpx", "指标剖析");
  button* tofilter = add_push(sheet, row, "b_extend2_tofilter", "转至过滤设置");
  row->addStretch(1);
  sheet->layout()->addItem(row);
  sheet->layout()->addWidget(view);
  static_cast<QVBoxLayout*>(sheet->layout())->setStretchFactor(view, 1);
  refill(gap, number_items(0, 1000), "0");

  // The whole option row stays disabled: the key has no meaning yet, and only
  // the scroll bar draws its (unresolved) series.
  for (QWidget* off :
       std::initializer_list<QWidget*>{rb, type, gap, style, view->shown_choice(), zbpx, tofilter})
    off->setEnabled(false);

  // Holds copies of the widget pointers, so the handlers below can each keep their own copy of it.
  // The style index goes first, then the type index: with the starting values the call is
  // build_extend2_key(0, 0, "0"). Without the option checked the key is empty.
  const auto key = [rb, type, gap, style] {
    return rb->checked() ? build_extend2_key(style->item_index(), type->item_index(), gap->text_u8()) : std::string();
  };
  // Passes no fault text, so key_scene always evaluates the key here and never takes its branch
  // for refused keys.
  view->scene_for = [&ctx, key](chart_view::size image, std::int32_t shown) {
    return key_scene(ctx, key(), {}, image, shown);
  };
  const auto draw = [view] { view->redraw(); };
  rb->on_click = draw;
  for (combo_box* b : {type, gap, style}) b->on_change = draw;
  zbpx->on_click = [&w, key] {
    if (w.analyse_indicator) w.analyse_indicator(key(), key());
  };
  tofilter->on_click = [&w, key] {
    if (w.add_custom_indicator) w.add_custom_indicator(key(), 0, 999);
  };
  w.page_shown[fxd_extend2] = [gap] { refill(gap, number_items(0, 1000), "0"); };
  // Its show draws nothing; the scroll bar takes its range the first time
  // the tab is shown, so that it can reach the draws at all.
  const auto ranged = std::make_shared<bool>(false);
  // The flag is shared with the history handler below. It starts false, so the first show draws
  // and sets it; a second show returns at once; after a change of history it is false again and
  // the next show draws.
  w.tab_show[fxd_extend2] = [view, ranged] {
    if (*ranged) return;
    *ranged = true;
    view->show_chart();
  };
  // The bar's range and the picture are the old draws': the next show takes
  // both afresh.
  w.tab_history_changed[fxd_extend2] = [ranged] { *ranged = false; };
}

}  // namespace

// Each page keeps its own controls and handlers, so neither build depends on the other; both need
// their sheets in w beforehand.
void build_extended_tabs(Tf_fxd& w) {
  build_extend1(w);
  build_extend2(w);
}

}  // namespace tesmira
