// 田野走势图: the chart and group-count choices, 修改田野图 and the scene of its
// chart on the view. The groups are those of the file of the chosen K, read
// (and created when missing) whenever K is chosen or the tab is shown.

#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "indicators/field_chart.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_tyzsd_modify.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

constexpr const char* chart_items[field_chart_count] = {"田野走势图一", "田野走势图二", "田野走势图三", "田野走势图四",
                                                        "田野走势图五", "田野走势图六", "田野走势图七", "田野走势图八",
                                                        "田野走势图九", "田野走势图十"};

struct field_tab {
  field_chart_groups groups{};
  std::int32_t groups_of = 0;  // the K the groups were read for; 0 before the first read
  combo_box* cb_mlsjtyzsd;
  combo_box* cb_tyd_zhs;
  std::unique_ptr<Tf_tyzsd_modify> own_dialog;  // when the window was given none
};

}  // namespace

void build_field_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_mlsjtyzsd];
  chart_view* view = w.views[tab_mlsjtyzsd];
  app_context& ctx = w.context();
  auto t = std::make_shared<field_tab>();

  auto* row = new QHBoxLayout;
  t->cb_mlsjtyzsd = new combo_box(sheet, false);
  t->cb_mlsjtyzsd->setObjectName("cb_mlsjtyzsd");
  for (const char* item : chart_items) t->cb_mlsjtyzsd->add_item_u8(item);
  t->cb_mlsjtyzsd->set_item_index(0);
  row->addWidget(t->cb_mlsjtyzsd);
  row->addWidget(view->add_shown_choice("cb_sysjtyzsdqs", sheet));
  auto* label = new QLabel(QString::fromUtf8("总行数："), sheet);
  label->setObjectName("Label37");
  row->addWidget(label);
  t->cb_tyd_zhs = new combo_box(sheet, false);
  t->cb_tyd_zhs->setObjectName("cb_tyd_zhs");
  for (int k = 2; k <= field_group_max; ++k) t->cb_tyd_zhs->add_item_u8(std::to_string(k));
  t->cb_tyd_zhs->set_text_u8("4");
  row->addWidget(t->cb_tyd_zhs);
  auto* b_tyd_modify = new button(QString::fromUtf8("修改田野图"), sheet);
  b_tyd_modify->setObjectName("b_tyd_modify");
  row->addWidget(b_tyd_modify);
  row->addStretch(1);
  sheet->layout()->addItem(row);

  field_tab* p = t.get();
  auto group_count = [p] { return field_group_count(to_int(p->cb_tyd_zhs->text_u8(), "总行数")); };
  // Read before anything is shown or written (修改田野图 reads it again
  // first): a file that cannot be read stops with its error and is never
  // written over.
  auto load = [&ctx, p, group_count] {
    const std::int32_t k = group_count();
    p->groups = load_field_groups(ctx.app_dir, k);
    p->groups_of = k;
  };
  auto cb_tyd_zhsChange = [load, view] {
    load();
    view->redraw();
  };
  p->cb_tyd_zhs->on_change = cb_tyd_zhsChange;
  p->cb_mlsjtyzsd->on_change = [view] { view->redraw(); };

  b_tyd_modify->on_click = [&w, &ctx, p, load, view] {
    load();
    const std::int32_t k = p->groups_of;
    auto& chart = p->groups[static_cast<std::size_t>(std::clamp(p->cb_mlsjtyzsd->item_index(), 0, field_chart_count - 1))];
    Tf_tyzsd_modify* dialog = w.f_tyzsd_modify;
    if (!dialog) {
      if (!p->own_dialog) p->own_dialog = std::make_unique<Tf_tyzsd_modify>(w.get_dialogs());
      dialog = p->own_dialog.get();
    }
    const auto edited = dialog->edit_lines(chart);
    if (!edited) return;
    chart = *edited;
    save_field_groups(ctx.app_dir, k, p->groups);
    view->redraw();
  };

  view->scene_for = [&ctx, t](chart_view::size image, std::int32_t shown) {
    field_chart_options o;
    o.groups = t->groups_of > 0 ? t->groups_of : 4;
    o.chart = t->cb_mlsjtyzsd->item_index();
    o.shown = shown;
    return field_chart_at_cursor(ctx, t->groups, o, image.width, image.height);
  };
  w.tab_show[tab_mlsjtyzsd] = [load, view] {
    load();
    view->show_chart();
  };
  w.tab_scroll[tab_mlsjtyzsd] = [view](int step) { view->step(step); };
}

}  // namespace tesmira
