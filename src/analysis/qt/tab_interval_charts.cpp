// 红号余数图, 间隔分析 and 离中量: each its option controls and one scene function
// on its chart view; the view draws from the cursor, scrolls and drops the
// crosshair.

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "analysis/interval_charts.h"
#include "analysis/qt/fxd_tabs.h"
#include "analysis/qt/tf_fxd.h"
#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "indicators/qt/tab_controls.h"

namespace tesmira {

namespace {

// The sheet's option row above its chart view, which fills the rest.
chart_view* add_view(Tf_fxd& w, int tab, const char* image, const char* scroll, QHBoxLayout*& row) {
  QWidget* sheet = w.sheets[static_cast<std::size_t>(tab)];
  row = new QHBoxLayout;
  sheet->layout()->addItem(row);
  auto* view = new chart_view(w.context().draw_store, sheet, image, scroll);
  sheet->layout()->addWidget(view);
  static_cast<QVBoxLayout*>(sheet->layout())->setStretchFactor(view, 1);
  return view;
}

void build_remainder_tab(Tf_fxd& w) {
  QHBoxLayout* row = nullptr;
  chart_view* view = add_view(w, fxd_ysd, "i_ysd", "sb_ysd_h", row);
  QWidget* sheet = w.sheets[fxd_ysd];
  auto* group = new QButtonGroup(sheet);
  radio_button* rb_three = add_radio(sheet, row, group, "rb_three", "除三余数");
  radio_button* rb_four = add_radio(sheet, row, group, "rb_four", "除四余数");
  radio_button* rb_five = add_radio(sheet, row, group, "rb_five", "除五余数");
  rb_three->setChecked(true);
  row->addSpacing(20);
  row->addWidget(view->add_shown_choice("cb_ysdqs", sheet));
  row->addStretch(1);
  for (radio_button* r : {rb_three, rb_four, rb_five}) r->on_click = [view] { view->redraw(); };
  app_context& ctx = w.context();
  view->scene_for = [&ctx, rb_four, rb_five](chart_view::size image, std::int32_t shown) {
    const std::int32_t divisor = rb_five->isChecked() ? 5 : rb_four->isChecked() ? 4 : 3;
    return number_remainder_at_cursor(ctx, divisor, shown, image.width, image.height);
  };
  w.tab_show[fxd_ysd] = [view] { view->show_chart(); };
}

void build_interval_tab(Tf_fxd& w) {
  QHBoxLayout* row = nullptr;
  chart_view* view = add_view(w, fxd_jgd, "i_jgd", "sb_jgd_h", row);
  QWidget* sheet = w.sheets[fxd_jgd];
  row->addWidget(view->add_shown_choice("cb_jgfxqs", sheet));
  row->addSpacing(20);
  auto* group = new QButtonGroup(sheet);
  radio_button* rb_hmjgd = add_radio(sheet, row, group, "rb_hmjgd", "间距标识");
  radio_button* rb_zhflag = add_radio(sheet, row, group, "rb_zhflag", "主号标识");
  rb_hmjgd->setChecked(true);
  row->addSpacing(20);
  combo_box* style = add_combo(sheet, row, "cb_jjfx_showstyle", 8);
  for (const std::string& s : interval_styles()) style->add_item_u8(s);
  style->set_item_index(0);
  row->addStretch(1);
  for (radio_button* r : {rb_hmjgd, rb_zhflag}) r->on_click = [view] { view->redraw(); };
  style->on_change = [view] { view->redraw(); };
  app_context& ctx = w.context();
  view->scene_for = [&ctx, rb_zhflag, style](chart_view::size image, std::int32_t shown) {
    interval_options o;
    o.number_marks = rb_zhflag->isChecked();
    o.pair = interval_pair(style->text_u8());
    return interval_chart_at_cursor(ctx, o, shown, image.width, image.height);
  };
  w.tab_show[fxd_jgd] = [view] { view->show_chart(); };
}

void build_dispersion_tab(Tf_fxd& w) {
  QHBoxLayout* row = nullptr;
  chart_view* view = add_view(w, fxd_average, "i_average", "sb_average_h", row);
  QWidget* sheet = w.sheets[fxd_average];
  auto* group = new QButtonGroup(sheet);
  radio_button* rb_average = add_radio(sheet, row, group, "rb_average", "平均量");
  radio_button* rb_bzc = add_radio(sheet, row, group, "rb_bzc", "标准差");
  radio_button* rb_lsxs = add_radio(sheet, row, group, "rb_lsxs", "离散系数");
  rb_average->setChecked(true);
  row->addSpacing(20);
  row->addWidget(view->add_shown_choice("cb_averageqs", sheet));
  row->addStretch(1);
  for (radio_button* r : {rb_average, rb_bzc, rb_lsxs}) r->on_click = [view] { view->redraw(); };
  app_context& ctx = w.context();
  view->scene_for = [&ctx, rb_bzc, rb_lsxs](chart_view::size image, std::int32_t shown) {
    const dispersion_mode mode = rb_lsxs->isChecked() ? dispersion_mode::variation
                                 : rb_bzc->isChecked() ? dispersion_mode::deviation
                                                       : dispersion_mode::mean;
    return dispersion_chart_at_cursor(ctx, mode, shown, image.width, image.height);
  };
  w.tab_show[fxd_average] = [view] { view->show_chart(); };
}

}  // namespace

void build_interval_charts(Tf_fxd& w) {
  build_remainder_tab(w);
  build_interval_tab(w);
  build_dispersion_tab(w);
}

}  // namespace tesmira
