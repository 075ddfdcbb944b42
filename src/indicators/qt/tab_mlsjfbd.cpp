// 数据分布图: the range edits, the style and the draws shown, and the scene of
// its chart on the view; the order is rebuilt only by 更新 and the style.

#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "indicators/distribution_chart.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

// Keeps one order for the distribution chart, made from a minimum, a maximum and the chosen style,
// and draws it on the view. The edits are read only in take_range, which runs for 更新, for a change
// of style and for each show of the tab. The scene works from the stored order, so scrolling does
// not pick up text still being typed. All callbacks share one distribution_tab.
constexpr const char* style_items[15] = {"图一", "图二", "图三", "图四", "图五", "图六", "图七", "图八",
                                         "图九", "图十", "图十一", "图十二", "图十三", "图十四", "图十五"};

struct distribution_tab {
  // Uses the same 0 and 35 the edits start with, so a scene asked for before the first take_range
  // already has an order.
  distribution_order order = build_distribution_order(0, 35, 3);
  edit* e_fbd_min;
  edit* e_fbd_max;
  combo_box* cb_fbd_style;
};

}  // namespace

void build_distribution_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_mlsjfbd];
  chart_view* view = w.views[tab_mlsjfbd];
  app_context& ctx = w.context();
  auto t = std::make_shared<distribution_tab>();

  auto* row = new QHBoxLayout;
  row->addWidget(view->add_shown_choice("cb_sysjfbdqs", sheet));
  auto range_edit = [sheet, row](const char* label_name, const char* caption, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(caption), sheet);
    l->setObjectName(label_name);
    row->addWidget(l);
    auto* e = new edit(sheet);
    e->setObjectName(name);
    e->setMaximumWidth(60);
    e->set_text_u8(text);
    row->addWidget(e);
    return e;
  };
  t->e_fbd_min = range_edit("Label32", "最小值：", "e_fbd_min", "0");
  t->e_fbd_max = range_edit("Label29", "最大值：", "e_fbd_max", "35");
  auto* b_fbd_gx = new button(QString::fromUtf8("更新"), sheet);
  b_fbd_gx->setObjectName("b_fbd_gx");
  row->addWidget(b_fbd_gx);
  t->cb_fbd_style = new combo_box(sheet, false);
  t->cb_fbd_style->setObjectName("cb_fbd_style");
  for (const char* item : style_items) t->cb_fbd_style->add_item_u8(item);
  // Selects 图二, index 1. The change handler is attached further down, so this first choice does
  // not run take_range.
  t->cb_fbd_style->set_item_index(1);
  row->addWidget(t->cb_fbd_style);
  row->addStretch(1);
  sheet->layout()->addItem(row);

  // The callbacks below hold this plain pointer, while scene_for holds the owning copy. Replacing
  // scene_for would free the state they still use.
  distribution_tab* p = t.get();
  // 更新: a range the axis cannot hold is refused and the edits go back to
  // 0..35; the chart keeps the order last accepted. Either way it is drawn.
  auto take_range = [&w, p] {
    // Both texts are converted before anything is changed, so a conversion that throws leaves the
    // order and the edits as they were.
    const std::int32_t min = to_int(p->e_fbd_min->text_u8(), "最小值");
    const std::int32_t max = to_int(p->e_fbd_max->text_u8(), "最大值");
    const distribution_range_check c = check_distribution_range(min, max);
    if (c == distribution_range_check::fits) {
      p->order = build_distribution_order(min, max, distribution_step(p->cb_fbd_style->item_index()));
    } else {
      // After a refusal edits and chart can differ: with 5..20 accepted before, the edits show 0
      // and 35 while the chart stays at 5..20. The next take_range then builds 0..35.
      w.get_dialogs().message(distribution_range_message(c));
      p->e_fbd_max->set_text_u8("35");
      p->e_fbd_min->set_text_u8("0");
    }
  };
  auto update = [take_range, view] {
    take_range();
    view->redraw();
  };
  b_fbd_gx->on_click = update;
  p->cb_fbd_style->on_change = update;

  view->scene_for = [&ctx, t](chart_view::size image, std::int32_t shown) {
    distribution_chart_options o;
    o.shown = shown;
    return distribution_chart_at_cursor(ctx, t->order, o, image.width, image.height);
  };
  // The range is taken first, so the chart shown already uses the texts now in the edits.
  w.tab_show[tab_mlsjfbd] = [take_range, view] {
    take_range();
    view->show_chart();
  };
  w.tab_scroll[tab_mlsjfbd] = [view](int step) { view->step(step); };
}

}  // namespace tesmira
