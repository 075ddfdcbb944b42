// 信号图: the controls of the tab, the scene of its chart on the shared view,
// the signal grid and the export to the combination page.

#include "indicators/qt/tab_ftc.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/formula.h"
#include "core/series.h"
#include "core/shell_state.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_filter_zbpxz.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/conversion.h"
#include "platform/grid_cell_text.h"
#include "platform/qt/named.h"
#include "platform/qt/number_items.h"

namespace tesmira {

namespace {

constexpr color signal_green = rgb(148, 226, 197);
constexpr const char* y_max_items[] = {"10",  "20",  "30",  "40",  "50",  "60",  "70",  "80",
                                       "90",  "100", "120", "150", "200", "250", "300", "350",
                                       "400", "500", "600", "700", "800", "900", "1000"};

}  // namespace

signal_tab::signal_tab(Tf_zbpxz& w) : QObject(w.sheets[tab_ftc]), w_(w), view_(w.views[tab_ftc]) {
  setObjectName("signal_tab");
  QWidget* sheet = w.sheets[tab_ftc];

  auto* kline = named(new QGroupBox(QString::fromUtf8("K线图类型"), sheet), "GroupBox_kline");
  auto* kline_group = new QButtonGroup(kline);
  auto* kg = new QGridLayout(kline);
  auto radio = [](QWidget* parent, QButtonGroup* group, const char* name, const char* caption) {
    auto* r = named(new radio_button(QString::fromUtf8(caption), parent), name);
    group->addButton(r);
    return r;
  };
  rb_ftc_cgd = radio(kline, kline_group, "rb_ftc_cgd", "常规图");
  rb_ftc_zfd = radio(kline, kline_group, "rb_ftc_zfd", "振幅图");
  rb_ftc_yld = radio(kline, kline_group, "rb_ftc_yld", "遗漏图");
  rb_ftc_ylzfd = radio(kline, kline_group, "rb_ftc_ylzfd", "遗漏振幅图");
  rb_ftc_wsd = radio(kline, kline_group, "rb_ftc_wsd", "尾数图");
  rb_ftc_ysd = radio(kline, kline_group, "rb_ftc_ysd", "除");
  cb_ftc_ysd = named(new combo_box(kline, false), "cb_ftc_ysd");
  for (int k = 2; k <= 20; ++k) cb_ftc_ysd->add_item_u8(std::to_string(k));
  cb_ftc_ysd->set_item_index(0);
  cb_ftc_ysd->setEnabled(false);
  kg->addWidget(rb_ftc_cgd, 0, 0);
  kg->addWidget(rb_ftc_zfd, 0, 1);
  kg->addWidget(rb_ftc_yld, 0, 2);
  kg->addWidget(rb_ftc_ylzfd, 1, 0);
  kg->addWidget(rb_ftc_wsd, 1, 1);
  auto* ys = new QHBoxLayout;
  ys->addWidget(rb_ftc_ysd);
  ys->addWidget(cb_ftc_ysd);
  ys->addWidget(named(new QLabel(QString::fromUtf8("余数"), kline), "Label33"));
  kg->addLayout(ys, 1, 2);
  rb_ftc_cgd->setChecked(true);

  auto* sig = named(new QGroupBox(QString::fromUtf8("信号图类型"), sheet), "GroupBox_signal");
  auto* sig_group = new QButtonGroup(sig);
  auto* sg = new QGridLayout(sig);
  rb_ftc_sjd = radio(sig, sig_group, "rb_ftc_sjd", "升降图");
  rb_ftc_jod = radio(sig, sig_group, "rb_ftc_jod", "奇偶图");
  rb_ftc_zhd = radio(sig, sig_group, "rb_ftc_zhd", "质合图");
  rb_ftc_dxd = radio(sig, sig_group, "rb_ftc_dxd", "大小图");
  cb_ftc_dxd = named(new combo_box(sig, true), "cb_ftc_dxd");
  cb_ftc_dxd->addItems(number_items(1, 1000));
  cb_ftc_dxd->set_text_u8("1");
  cb_ftc_dxd->setEnabled(false);
  cb_ftc_dxd->setMinimumContentsLength(4);
  sg->addWidget(rb_ftc_sjd, 0, 0);
  sg->addWidget(rb_ftc_jod, 0, 1);
  sg->addWidget(rb_ftc_zhd, 0, 2);
  auto* dx = new QHBoxLayout;
  dx->addWidget(rb_ftc_dxd);
  dx->addWidget(named(new QLabel(QString::fromUtf8("（大数>＝"), sig), "Label35"));
  dx->addWidget(cb_ftc_dxd);
  dx->addWidget(named(new QLabel(QString::fromUtf8("）"), sig), "Label38"));
  dx->addStretch(1);
  sg->addLayout(dx, 1, 0, 1, 3);
  rb_ftc_sjd->setChecked(true);

  auto* memo2 = named(new memo(sheet), "Memo2");
  memo2->setReadOnly(true);
  memo2->setStyleSheet("QPlainTextEdit { background: rgb(166, 202, 240); }");
  memo2->set_text_u8(
      "升降图：如果本期数据的值小于或等于上期数据的值则标示为Ｏ，代表降，否则为Ｘ，代表升。\n"
      "奇偶图：奇数为Ｏ，偶数为Ｘ。\n"
      "质合图：质数为Ｏ，合数为Ｘ（1算作质数）。\n"
      "大小图：大数为Ｏ，小数为Ｘ。");
  memo2->setMaximumHeight(90);

  auto* style = named(new QGroupBox(QString::fromUtf8("表示方法"), sheet), "GroupBox_style");
  auto* st = new QGridLayout(style);
  cb_ftc_showstyle = named(new combo_box(style, false), "cb_ftc_showstyle");
  cb_ftc_showstyle->add_item_u8("符号表示");
  cb_ftc_showstyle->add_item_u8("文字表示");
  cb_ftc_showstyle->set_item_index(0);
  b_ftc_filter = named(new button(QString::fromUtf8("过滤设置"), style), "b_ftc_filter");
  cb_ftc_limit_y = named(new check_box(QString::fromUtf8("限制y轴最大值"), style), "cb_ftc_limit_y");
  cb_ftc_y_max = named(new combo_box(style, false), "cb_ftc_y_max");
  for (const char* t : y_max_items) cb_ftc_y_max->add_item_u8(t);
  cb_ftc_y_max->set_text_u8("100");
  cb_ftc_y_max->setEnabled(false);
  st->addWidget(cb_ftc_showstyle, 0, 0);
  st->addWidget(b_ftc_filter, 0, 1);
  st->addWidget(cb_ftc_limit_y, 1, 0);
  st->addWidget(cb_ftc_y_max, 1, 1);

  auto* row = new QHBoxLayout;
  row->addWidget(kline);
  row->addWidget(sig);
  row->addWidget(memo2, 1);
  row->addWidget(style);
  sheet->layout()->addItem(row);

  sg_ftc_signal = named(new string_grid(sheet), "sg_ftc_signal");
  sg_ftc_signal->set_default_row_height(24);
  sg_ftc_signal->set_row_count(6);
  sg_ftc_signal->set_col_count(2);
  sg_ftc_signal->set_fixed_rows(1);
  sg_ftc_signal->set_fixed_cols(1);
  sg_ftc_signal->default_drawing = false;
  sg_ftc_signal->setMinimumHeight(6 * 25 + 22);
  sg_ftc_signal->setMaximumHeight(6 * 25 + 22);
  sg_ftc_signal->text_source = [this](int c, int r) -> std::string {
    if (c < 1 || static_cast<std::size_t>(c) >= grid_.columns.size()) return {};
    const signal_column& col = grid_.columns[static_cast<std::size_t>(c)];
    if (r == 0) return col.has_issue ? std::to_string(col.issue) : std::string();
    return r >= 1 && r <= 5 ? col.rows[r - 1] : std::string();
  };
  sg_ftc_signal->on_draw_cell = [this](int c, int r, const tesmira::rect& cell, const grid_draw_state&, canvas& cv) {
    draw_signal_cell(c, r, cell, cv);
  };
  sheet->layout()->addWidget(sg_ftc_signal);

  // --- handlers --------------------------------------------------------------------
  rb_ftc_cgd->on_click = [this] {
    kline_choice(false, default_big_threshold(kline_kind::regular, w_.range_low, w_.range_high, 2));
  };
  rb_ftc_zfd->on_click = [this] {
    kline_choice(false, default_big_threshold(kline_kind::amplitude, w_.range_low, w_.range_high, 2));
  };
  rb_ftc_yld->on_click = [this] { kline_choice(false, 20); };
  rb_ftc_ylzfd->on_click = [this] { kline_choice(false, 20); };
  rb_ftc_wsd->on_click = [this] { kline_choice(false, 5); };
  rb_ftc_ysd->on_click = [this] {
    kline_choice(true, default_big_threshold(kline_kind::remainder, 0, 0, divisor()));
  };
  cb_ftc_ysd->on_change = [this] {
    if (syncing_) return;
    kline_choice(cb_ftc_ysd->isEnabled(), default_big_threshold(kline_kind::remainder, 0, 0, divisor()));
  };
  rb_ftc_sjd->on_click = [this] { signal_choice(false); };
  rb_ftc_jod->on_click = [this] { signal_choice(false); };
  rb_ftc_zhd->on_click = [this] { signal_choice(false); };
  rb_ftc_dxd->on_click = [this] { signal_choice(true); };
  cb_ftc_dxd->on_change = [this] {
    if (!syncing_ && active()) build_signal_grid();
  };
  cb_ftc_showstyle->on_change = [this] {
    if (active()) build_signal_grid();
  };
  cb_ftc_limit_y->on_click = [this] { cb_ftc_limit_yClick(); };
  cb_ftc_y_max->on_change = [this] {
    if (syncing_) return;
    apply_y_limit(true);
    if (active()) refresh_signal_tab();
  };
  b_ftc_filter->on_click = [this] { b_ftc_filterClick(); };

  app_context& ctx = w.context();
  view_->scene_for = [this, &ctx](chart_view::size image, std::int32_t) {
    signal_chart_options o;
    o.kind = kind();
    o.divisor = divisor();
    o.range_low = w_.range_low;
    o.range_high = w_.range_high;
    o.caption = w_.caption();
    signal_chart c = signal_chart_at_cursor(ctx, o, image.width, image.height);
    signal_y_min = c.frame.y_min;
    signal_y_max = c.frame.y_max;
    return std::move(c.scene);
  };
  w.tab_show[tab_ftc] = [this] { ts_ftcShow(); };
  w.tab_scroll[tab_ftc] = [this](int step) { scroll_step(step); };
  w.tab_window_shown[tab_ftc] = [this] {
    // Every show starts on 常规图 and 升降图.
    rb_ftc_cgd->setChecked(true);
    cb_ftc_ysd->setEnabled(false);
    rb_ftc_sjd->setChecked(true);
    cb_ftc_dxd->setEnabled(false);
  };
}

kline_kind signal_tab::kind() const {
  if (rb_ftc_zfd->checked()) return kline_kind::amplitude;
  if (rb_ftc_yld->checked()) return kline_kind::omission;
  if (rb_ftc_ylzfd->checked()) return kline_kind::omission_change;
  if (rb_ftc_wsd->checked()) return kline_kind::tail;
  if (rb_ftc_ysd->checked()) return kline_kind::remainder;
  return kline_kind::regular;
}

signal_kind signal_tab::signal() const {
  if (rb_ftc_jod->checked()) return signal_kind::odd_even;
  if (rb_ftc_zhd->checked()) return signal_kind::prime;
  if (rb_ftc_dxd->checked()) return signal_kind::big_small;
  return signal_kind::rise_fall;
}

std::int32_t signal_tab::divisor() const {
  const auto k = try_to_int(cb_ftc_ysd->text_u8());
  return k && *k >= 1 ? *k : 2;
}

bool signal_tab::active() const { return w_.active_tab() == tab_ftc; }

void signal_tab::set_threshold(std::int32_t t) {
  syncing_ = true;
  cb_ftc_dxd->set_text_u8(std::to_string(t));
  syncing_ = false;
}

void signal_tab::kline_choice(bool divisor_enabled, std::int32_t threshold) {
  cb_ftc_ysd->setEnabled(divisor_enabled);
  set_threshold(threshold);
  if (active()) refresh_signal_tab();
}

void signal_tab::signal_choice(bool threshold_enabled) {
  cb_ftc_dxd->setEnabled(threshold_enabled);
  if (active()) build_signal_grid();
}

void signal_tab::ts_ftcShow() {
  set_threshold(default_big_threshold(kline_kind::regular, w_.range_low, w_.range_high, 2));
  refresh_signal_tab();
}

void signal_tab::refresh_signal_tab() {
  build_kline_chart();
  build_signal_grid();
}

void signal_tab::apply_y_limit(bool say) {
  if (!cb_ftc_limit_y->checked()) return;
  const auto limit = try_to_int(cb_ftc_y_max->text_u8());
  if (!limit) return;
  // A high bound below the low one would leave every tab an empty range.
  if (*limit < w_.range_low) {
    if (say)
      w_.get_dialogs().message("y轴最大值" + std::to_string(*limit) + "小于取值范围的最小值" +
                               std::to_string(w_.range_low) + "，不能限制。");
    return;
  }
  w_.range_high = *limit;
}

void signal_tab::build_kline_chart() {
  apply_y_limit(false);
  view_->show_chart();
}

void signal_tab::cb_ftc_limit_yClick() {
  if (cb_ftc_limit_y->checked()) {
    cb_ftc_y_max->setEnabled(true);
    apply_y_limit(true);
  } else {
    cb_ftc_y_max->setEnabled(false);
    app_context& ctx = w_.context();
    t_s_dm& ds = ctx.draw_store;
    const value_range r = series_range(
        ds.count() > 0 ? series_of(ctx, "test", 1, ds.count()) : std::vector<std::int32_t>{}, ctx.kind.main_count);
    w_.range_low = r.low;
    w_.range_high = r.high;
  }
  if (active()) refresh_signal_tab();
}

void signal_tab::build_signal_grid() {
  const auto threshold = try_to_int(cb_ftc_dxd->text_u8());
  // A threshold being typed that is no number yet keeps the grid as it is.
  if (!threshold && signal() == signal_kind::big_small) return;
  app_context& ctx = w_.context();
  grid_ = tesmira::build_signal_grid(chart_column_values(ctx), store_issue_list(ctx), signal(), threshold.value_or(1),
                                     cb_ftc_showstyle->item_index() == 1);
  string_grid* g = sg_ftc_signal;
  g->set_col_count(static_cast<int>(std::max<std::size_t>(grid_.columns.size(), 2)));
  g->set_default_col_width(QFontMetrics(g->font()).horizontalAdvance(QStringLiteral(" 2008001 ")) + 4);
  g->select_cell(g->col_count() - 1, 1);
  g->viewport()->update();
  if (g->isVisible()) g->setFocus();
}

void signal_tab::draw_signal_cell(int c, int r, const tesmira::rect& cell, canvas& cv) {
  const std::string text = sg_ftc_signal->text(c, r);
  cv.set_brush_style(brush_style::solid);
  cv.set_brush_color(r == 0 || c == 0 ? signal_green : colors::white);
  cv.fill_rect(cell);
  cv.set_font_bold(true);
  cv.set_font_color(r == 0 ? colors::black : signal_o_side(text) ? colors::red : colors::blue);
  if (!text.empty()) draw_cell_text(cv, cell, text);
}

void signal_tab::scroll_step(int step) {
  if (view_->step(step)) build_signal_grid();
}

void signal_tab::b_ftc_filterClick() {
  app_context& ctx = w_.context();
  shell_state& shell = w_.shell();
  dialogs& boxes = w_.get_dialogs();
  t_s_dm& ds = ctx.draw_store;
  const std::string base = !shell.analysed_indicator_code.empty() ? shell.analysed_indicator_code
                                                                 : shell.analysed_formula;
  if (base.empty() || ds.count() == 0) {
    boxes.message(signal_not_exportable);
    return;
  }
  const std::string formula = signal_filter_formula(base, kind(), cb_ftc_ysd->text_u8());
  {
    // Failure is what the evaluator says, not what text it left.
    bool ok = false;
    const cursor_guard keep(ds);
    ctx.formula_evaluator->evaluate(formula, ok);
    if (!ok) {
      boxes.message(signal_not_exportable);
      return;
    }
  }
  if (!f_filter_zbpxz || !append_custom) return;
  f_filter_zbpxz->me_qzfwfrom->set_text_u8(std::to_string(signal_y_min));
  f_filter_zbpxz->me_qzfwto->set_text_u8(std::to_string(signal_y_max));
  if (f_filter_zbpxz->show_modal() != modal_result::ok) return;
  const filter_range_check range =
      check_filter_range(f_filter_zbpxz->me_qzfwfrom->text_u8(), f_filter_zbpxz->me_qzfwto->text_u8());
  if (!range.message.empty()) {
    boxes.message(range.message);
    return;
  }
  const int target = f_filter_zbpxz->export_target;
  if (target > 2) {
    boxes.message("副号多于两个的彩种没有副号自定义指标，未导出。");
    return;
  }
  const std::int32_t e = ds.work_at(ds.count(), chart_column);
  const std::vector<std::int32_t> kept = signal_filter_values(*range.low, *range.high, e, f_filter_zbpxz->rules());
  // An empty list accepts nothing: the filter would refuse every ticket.
  if (kept.empty()) {
    boxes.message(signal_no_values);
    return;
  }
  if (kept.size() > static_cast<std::size_t>(tseqlist::capacity)) {
    boxes.message(signal_too_many_values(kept.size()));
    return;
  }
  tseqlist values;
  for (std::int32_t v : kept) values.add(v);
  const cursor_guard keep(ds);
  if (!append_custom(target, formula, f_filter_zbpxz->cb_rc->checked(), values)) return;
  boxes.message(signal_export_success(target, ctx.kind_table[ctx.kind.index].main_group_name));
}

void build_signal_tab(Tf_zbpxz& w) { new signal_tab(w); }

}  // namespace tesmira
