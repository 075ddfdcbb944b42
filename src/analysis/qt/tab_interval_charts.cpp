// 红号余数图, 间隔分析 and 离中量: each its option controls and one scene function
// on its chart view; the view draws from the cursor, scrolls and drops the
// crosshair.

#include <initializer_list>
#include <utility>
#include <vector>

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
  // The tab number indexes the page's sheet list, and the sheet must already carry its layout,
  // since the option row and the view are both added to it.
  QWidget* sheet = w.sheets[static_cast<std::size_t>(tab)];
  row = new QHBoxLayout;
  sheet->layout()->addItem(row);
  auto* view = new chart_view(w.context().draw_store, sheet, image, scroll);
  sheet->layout()->addWidget(view);
  // The cast is unchecked, so the sheet's layout has to be a QVBoxLayout. Stretch 1 against the
  // row's 0 gives the view the spare height.
  static_cast<QVBoxLayout*>(sheet->layout())->setStretchFactor(view, 1);
  return view;
}

// Exclusive choices on the row, the first one checked; each click redraws
// the view. The chart reads the one checked by its index.
struct choices {
  // The sheet owns the buttons; these pointers only refer to them. A copy of the struct captured
  // in a scene function therefore still reads the live state.
  std::vector<radio_button*> buttons;
  // Counts in the order the buttons were added, from 0. With no button checked, or none at all,
  // the answer is 0.
  int checked() const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->isChecked()) return static_cast<int>(i);
    return 0;
  }
};
choices add_choices(QWidget* sheet, QHBoxLayout* row, chart_view* view,
                    std::initializer_list<std::pair<const char*, const char*>> items) {
  choices c;
  auto* group = new QButtonGroup(sheet);
  for (const auto& [name, caption] : items) {
    radio_button* r = add_radio(sheet, row, group, name, caption);
    r->on_click = [view] { view->redraw(); };
    c.buttons.push_back(r);
  }
  // The list of items must not be empty: front() on an empty vector is undefined.
  c.buttons.front()->setChecked(true);
  return c;
}

void build_remainder_tab(Tf_fxd& w) {
  QHBoxLayout* row = nullptr;
  chart_view* view = add_view(w, fxd_ysd, "i_ysd", "sb_ysd_h", row);
  QWidget* sheet = w.sheets[fxd_ysd];
  const choices divisor =
      add_choices(sheet, row, view, {{"rb_three", "除三余数"}, {"rb_four", "除四余数"}, {"rb_five", "除五余数"}});
  row->addSpacing(20);
  row->addWidget(view->add_shown_choice("cb_ysdqs", sheet));
  row->addStretch(1);
  app_context& ctx = w.context();
  // The scene function outlives this builder, so it takes the choices by copy and refers to the
  // context, which belongs to the page.
  view->scene_for = [&ctx, divisor](chart_view::size image, std::int32_t shown) {
    // The divisor follows from the button order: 除三余数 is index 0 and gives 3, 除五余数 is index 2 and
    // gives 3 + 2 = 5. Reordering the buttons would change the arithmetic.
    return number_remainder_at_cursor(ctx, 3 + divisor.checked(), shown, image.width, image.height);
  };
  w.tab_show[fxd_ysd] = [view] { view->show_chart(); };
}

void build_interval_tab(Tf_fxd& w) {
  QHBoxLayout* row = nullptr;
  chart_view* view = add_view(w, fxd_jgd, "i_jgd", "sb_jgd_h", row);
  QWidget* sheet = w.sheets[fxd_jgd];
  row->addWidget(view->add_shown_choice("cb_jgfxqs", sheet));
  row->addSpacing(20);
  const choices marks = add_choices(sheet, row, view, {{"rb_hmjgd", "间距标识"}, {"rb_zhflag", "主号标识"}});
  row->addSpacing(20);
  combo_box* style = add_combo(sheet, row, "cb_jjfx_showstyle", 8);
  for (const std::string& s : interval_styles()) style->add_item_u8(s);
  style->set_item_index(0);
  row->addStretch(1);
  // Hooked up after the list is filled and its first item set, so the set-up cannot ask for a
  // redraw before scene_for exists.
  style->on_change = [view] { view->redraw(); };
  app_context& ctx = w.context();
  view->scene_for = [&ctx, marks, style](chart_view::size image, std::int32_t shown) {
    interval_options o;
    // Index 1 is 主号标识; with 间距标识, index 0, number_marks is false.
    o.number_marks = marks.checked() == 1;
    // The pair is worked out from the item's text, not its index, so the texts of
    // interval_styles() must stay readable by interval_pair().
    o.pair = interval_pair(style->text_u8());
    return interval_chart_at_cursor(ctx, o, shown, image.width, image.height);
  };
  w.tab_show[fxd_jgd] = [view] { view->show_chart(); };
}

void build_dispersion_tab(Tf_fxd& w) {
  QHBoxLayout* row = nullptr;
  chart_view* view = add_view(w, fxd_average, "i_average", "sb_average_h", row);
  QWidget* sheet = w.sheets[fxd_average];
  const choices measure =
      add_choices(sheet, row, view, {{"rb_average", "平均量"}, {"rb_bzc", "标准差"}, {"rb_lsxs", "离散系数"}});
  row->addSpacing(20);
  row->addWidget(view->add_shown_choice("cb_averageqs", sheet));
  row->addStretch(1);
  app_context& ctx = w.context();
  view->scene_for = [&ctx, measure](chart_view::size image, std::int32_t shown) {
    // Same order as the three buttons above: 标准差 is index 1 and picks deviation. A new button
    // needs its entry here, or the index runs past the array.
    constexpr dispersion_mode modes[] = {dispersion_mode::mean, dispersion_mode::deviation, dispersion_mode::variation};
    return dispersion_chart_at_cursor(ctx, modes[measure.checked()], shown, image.width, image.height);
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
