// 遗漏值走势 and 单个取值遗漏走势: the controls of the two tabs and the scenes of
// their charts; the views draw, scroll and reset the crosshair.

#include <memory>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include "core/app_context.h"
#include "indicators/analysis_frame.h"
#include "indicators/omission_trend.h"
#include "indicators/qt/analysis_tabs.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/conversion.h"
#include "platform/qt/controls.h"

namespace tesmira {

namespace {

// Suggestions only: the combo is editable, and whatever text it holds is converted when a scene is
// made.
constexpr const char* y_max_items[] = {"10",  "20",  "30",  "40",  "50",  "60",  "70",  "80",
                                       "90",  "100", "120", "150", "200", "250", "300", "350",
                                       "400", "500", "600", "700", "800", "900", "1000"};

// The chart keeps no settings of its own. scene_for reads the radio buttons and the limit at each
// drawing, so the handlers only have to ask for a redraw.
void build_omission_value_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_ylzzs];
  chart_view* view = w.views[tab_ylzzs];
  app_context& ctx = w.context();

  auto* row = new QHBoxLayout;
  row->addWidget(view->add_shown_choice("cb_ylzzs", sheet));
  // The group makes the two scale choices exclude each other apart from any other radio button on
  // the sheet.
  auto* scale = new QButtonGroup(sheet);
  auto* rb_dt = new radio_button(QString::fromUtf8("动态坐标"), sheet);
  rb_dt->setObjectName("rb_ylzzs_dt");
  auto* rb_max = new radio_button(QString::fromUtf8("限制y轴最大值"), sheet);
  rb_max->setObjectName("rb_ylzzs_y_max");
  scale->addButton(rb_dt);
  scale->addButton(rb_max);
  auto* cb_max = new combo_box(sheet, true);
  cb_max->setObjectName("cb_ylzzs_y_max");
  for (const char* item : y_max_items) cb_max->add_item_u8(item);
  // Start values are set before the handlers are attached further down, so none of them can ask
  // for a redraw while scene_for is still being set up.
  cb_max->set_text_u8("100");
  cb_max->setEnabled(false);
  rb_dt->setChecked(true);
  row->addWidget(rb_dt);
  row->addWidget(rb_max);
  row->addWidget(cb_max);
  row->addStretch(1);
  sheet->layout()->addItem(row);

  view->scene_for = [&ctx, rb_max, cb_max](chart_view::size image, std::int32_t shown) {
    omission_trend_options o;
    o.shown = shown;
    o.limited = rb_max->checked();
    // The limit is converted only while it applies, so text left in the disabled box cannot
    // disturb the dynamic scale. Otherwise y_max keeps the default of the options.
    if (o.limited) o.y_max = to_int(cb_max->text_u8());
    return omission_trend_scene(compute_omission_columns(ctx, shown), o, image.width, image.height);
  };
  rb_dt->on_click = [view, cb_max] {
    cb_max->setEnabled(false);
    view->redraw();
  };
  rb_max->on_click = [view, cb_max] {
    cb_max->setEnabled(true);
    view->redraw();
  };
  cb_max->on_change = [view] { view->redraw(); };
  w.tab_show[tab_ylzzs] = [view] { view->show_chart(); };
  w.tab_scroll[tab_ylzzs] = [view](int step) { view->step(step); };
}

// Result of the last listing, kept between drawings. The scene_for closure owns it through the
// shared pointer, while the other handlers use a raw pointer; replacing scene_for would free it
// under them.
struct single_value_tab {
  value_occurrence_list list;
  std::string caption;
  combo_box* cb_dgqzylzs;
};

void build_single_value_tab(Tf_zbpxz& w) {
  QWidget* sheet = w.sheets[tab_dgqzylzs];
  chart_view* view = w.views[tab_dgqzylzs];
  app_context& ctx = w.context();
  auto t = std::make_shared<single_value_tab>();
  single_value_tab* p = t.get();

  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8("取值选择"), sheet);
  label->setObjectName("l_dgqzylzs");
  row->addWidget(label);
  p->cb_dgqzylzs = new combo_box(sheet, true);
  p->cb_dgqzylzs->setObjectName("cb_dgqzylzs");
  p->cb_dgqzylzs->setMinimumContentsLength(6);
  row->addWidget(p->cb_dgqzylzs);
  row->addStretch(1);
  sheet->layout()->addItem(row);

  // Draws the stored list and ignores the number of shown draws, so a repaint or a scroll does not
  // search the store again.
  view->scene_for = [t](chart_view::size image, std::int32_t) {
    return single_value_trend_scene(t->list, t->caption, image.width, image.height);
  };
  auto list_and_draw = [&w, &ctx, p, view] {
    const std::string text = p->cb_dgqzylzs->text_u8();
    // Converted before anything is stored: if the conversion throws, the old list and its caption
    // stay together and still match.
    const std::int32_t v = to_int(text);
    p->list = list_value_occurrences_of_store(ctx, v);
    p->caption = text;
    view->redraw();
    // Tells the view how many entries there are and which comes first. The way back is on_entry,
    // which writes the new position into list.first.
    view->set_entries(static_cast<std::int32_t>(p->list.entries.size()), p->list.first);
    // An empty note leaves the status text as it stands; otherwise the note follows the usual
    // status of the tab after four spaces.
    if (const std::string note = value_choice_note(w.range_low, w.range_high); !note.empty())
      w.set_status_text(analysis_tab_status(w.caption(), tab_dgqzylzs) + "    " + note);
  };
  // Every show of the window offers the handed-over range anew.
  w.tab_window_shown[tab_dgqzylzs] = [&w, p] {
    // Without clearing, each show would append the new range to the old one. A range that yields
    // no items leaves the combo without a selection.
    p->cb_dgqzylzs->clear();
    for (const std::string& item : value_choice_items(w.range_low, w.range_high)) p->cb_dgqzylzs->add_item_u8(item);
    if (p->cb_dgqzylzs->count() > 0) p->cb_dgqzylzs->set_item_index(0);
  };
  w.tab_show[tab_dgqzylzs] = list_and_draw;
  p->cb_dgqzylzs->on_change = list_and_draw;
  // Stores the position only; the next scene picks it up from the list, and no redraw is asked for
  // here.
  view->on_entry = [p](std::int32_t position) { p->list.first = position; };
}

}  // namespace

void build_omission_trend_tabs(Tf_zbpxz& w) {
  build_omission_value_tab(w);
  build_single_value_tab(w);
}

}  // namespace tesmira
