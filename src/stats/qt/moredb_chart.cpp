#include "stats/qt/moredb_chart.h"

#include <algorithm>

#include <QLayout>
#include <QMenu>
#include <QPoint>

#include "core/app_context.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

moredb_chart::moredb_chart(Tf_moredb& w, int tab, const char* object_name, const std::string& name)
    : grid_map_view(w.sheets[static_cast<std::size_t>(tab)], object_name, name, moredb_grid_columns, moredb_grid_rows,
                    &w.context().ball_pics),
      w_(w),
      tab_(tab) {
  QWidget* sheet = w.sheets[static_cast<std::size_t>(tab)];
  box = new QGroupBox(sheet);
  box->setObjectName(QString::fromStdString("gb_" + name));
  options = new QHBoxLayout(box);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addWidget(box);
  centred->addStretch(1);
  sheet->layout()->addItem(centred);

  fill = [this](canvas& cv, std::int32_t width, std::int32_t height) {
    chart_request r;
    r.image_width = width;
    r.image_height = height;
    r.draw_column_width = cv.text_width(extend_draw_width_text);
    return fill_chart ? fill_chart(r) : std::string();
  };
  in_front = [this] { return w_.active_tab() == tab_; };
  // The menu belongs to the image: a right press anywhere on it opens it.
  on_press = [this](mouse_button b, int x, int y, const map_controller::click_result&) {
    if (b == mouse_button::right) w_.pm_zsd->popup(image->mapToGlobal(QPoint(x + 5, y)));
  };

  w.tab_wheel[static_cast<std::size_t>(tab)] = [this](int direction) { step(direction); };
  w.tab_clear_picks[static_cast<std::size_t>(tab)] = [this] { clear_picks(); };
  // Picks and a scroll position made on another history mean nothing on
  // this one: the chart starts afresh on its last page.
  w.tab_history_changed[static_cast<std::size_t>(tab)] = [this] { reset(); };
}

bool moredb_chart::paint_chart() {
  refused = paint();
  return refused.empty();
}

void moredb_chart::draw() {
  if (!paint_chart()) w_.get_dialogs().message(refused);
}

void moredb_chart::lay_out() {
  // The sheet may only now be laid out for the page's size.
  if (QLayout* l = w_.sheets[static_cast<std::size_t>(tab_)]->layout()) l->activate();
}

void moredb_chart::show() {
  lay_out();
  draw();
}

void moredb_chart::reset_and_draw() {
  reset();
  draw();
}

void moredb_chart::clear_picks() {
  // Whatever the scroll position, also when the pick row is off screen.
  map.clear_picks();
  paint_chart();
}

}  // namespace tesmira
