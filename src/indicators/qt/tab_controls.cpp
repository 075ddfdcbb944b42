#include "indicators/qt/tab_controls.h"

#include <cstdint>

#include "charts/bar_chart.h"
#include "indicators/qt/tf_zbpxz.h"

namespace tesmira {

void stretch_row::use_near() const {
  note->clear();
  from->setEnabled(false);
  to->setEnabled(false);
  near_count->setEnabled(true);
  bar->set_enabled(true);
}

void stretch_row::use_custom() const {
  from->setEnabled(true);
  to->setEnabled(true);
  near_count->setEnabled(false);
  bar->set_enabled(false);
}

stretch_row add_stretch_row(QWidget* parent, QHBoxLayout* row, const stretch_row_names& names) {
  stretch_row s;
  auto* group = new QButtonGroup(parent);
  s.near = add_radio(parent, row, group, names.near, "近");
  s.near_count = add_combo(parent, row, names.near_count, 4);
  for (const char* item : near_items) s.near_count->add_item_u8(item);
  s.near_count->set_text_u8("100");
  row->addWidget(new QLabel(QString::fromUtf8("期统计"), parent));
  s.bar = near_bar::make(parent, names.bar);
  s.bar->widget()->setMinimumWidth(120);
  s.bar->set_draws(1);
  row->addWidget(s.bar->widget());
  s.custom = add_radio(parent, row, group, names.custom, "自定义");
  s.from = add_combo(parent, row, names.from, 8);
  row->addWidget(new QLabel(QString::fromUtf8("<=统计区域<="), parent));
  s.to = add_combo(parent, row, names.to, 8);
  s.note = new QLabel(parent);
  s.note->setObjectName(names.note);
  row->addWidget(s.note);
  s.near->setChecked(true);
  s.from->setEnabled(false);
  s.to->setEnabled(false);
  return s;
}

void wire_bar_buttons(const bar_buttons& b, Tf_zbpxz& w, std::function<bar_chart_model&()> model,
                      std::function<void()> draw) {
  auto order = [&w, model, draw](int way) {
    if (way == 0) model().natural_order(w.range_low, w.range_high);
    else model().sort(w.range_low, w.range_high, way > 0);
    draw();
  };
  b.up->on_click = [order] { order(1); };
  b.down->on_click = [order] { order(-1); };
  b.natural->on_click = [order] { order(0); };
  auto page = [&w, model, draw](bool (bar_chart_model::*move)(std::int32_t), bool towards_low) {
    if ((model().*move)(towards_low ? w.range_low : w.range_high)) draw();
  };
  b.prior_page->on_click = [page] { page(&bar_chart_model::prior_page, true); };
  b.next_page->on_click = [page] { page(&bar_chart_model::next_page, false); };
  b.prior_one->on_click = [page] { page(&bar_chart_model::prior_one, true); };
  b.next_one->on_click = [page] { page(&bar_chart_model::next_one, false); };
}

}  // namespace tesmira
