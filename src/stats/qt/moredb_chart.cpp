#include "stats/qt/moredb_chart.h"

#include <algorithm>

#include <QEvent>
#include <QLayout>
#include <QMenu>
#include <QPoint>
#include <QVBoxLayout>

#include "core/app_context.h"
#include "platform/qt/guarded.h"
#include "stats/qt/tf_moredb.h"

namespace tesmira {

moredb_chart::moredb_chart(Tf_moredb& w, int tab, const char* object_name, const std::string& name)
    : QObject(w.sheets[static_cast<std::size_t>(tab)]),
      grid(moredb_grid_columns, moredb_grid_rows, &w.context().ball_pics),
      w_(w),
      tab_(tab) {
  setObjectName(object_name);
  QWidget* sheet = w.sheets[static_cast<std::size_t>(tab)];
  auto q = [&](const std::string& s) { return QString::fromStdString(s); };

  auto* top = new QHBoxLayout;
  image = new image_control(sheet);
  image->setObjectName(q("i_" + name));
  image->set_auto_grow(false);
  image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  top->addWidget(image, 1);
  sb_v = new scroll_bar(Qt::Vertical, sheet);
  sb_v->setObjectName(q("sb_" + name + "_v"));
  top->addWidget(sb_v);
  sheet->layout()->addItem(top);
  sb_h = new scroll_bar(Qt::Horizontal, sheet);
  sb_h->setObjectName(q("sb_" + name + "_h"));
  sheet->layout()->addWidget(sb_h);

  box = new QGroupBox(sheet);
  box->setObjectName(q("gb_" + name));
  options = new QHBoxLayout(box);
  auto* centred = new QHBoxLayout;
  centred->addStretch(1);
  centred->addWidget(box);
  centred->addStretch(1);
  sheet->layout()->addItem(centred);

  bars.emplace(map, *sb_v, *sb_h, [this] { paint_chart(); });
  image->installEventFilter(this);
  image->on_mouse_down = [this](mouse_button b, int x, int y) { mouse_down(b, x, y); };

  w.tab_wheel[static_cast<std::size_t>(tab)] = [this](int direction) { bars->step(direction); };
  w.tab_clear_picks[static_cast<std::size_t>(tab)] = [this] { clear_picks(); };
  // Picks and a scroll position made on another history mean nothing on
  // this one: the chart starts afresh on its last page.
  w.tab_history_changed[static_cast<std::size_t>(tab)] = [this] {
    grid.reset();
    map.reset();
  };
}

bool moredb_chart::paint_chart() {
  const int width = std::max(image->width(), 40);
  const int height = std::max(image->height(), 80);
  if (image->bitmap_width() != width || image->bitmap_height() != height) image->set_bitmap_size(width, height);
  image->clear_white();
  canvas& cv = image->get_canvas();
  cv.set_font_name(default_font_name);
  cv.set_font_size(t_s_font{}.size);
  chart_request r;
  r.image_width = width;
  r.image_height = height;
  r.draw_column_width = cv.text_width(extend_draw_width_text);
  refused = fill ? fill(r) : std::string();
  grid.paint(cv);
  map_take_widths(map, grid, width);
  bars->sync();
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
  grid.reset();
  map.reset();
  draw();
}

void moredb_chart::mouse_down(mouse_button b, int x, int y) {
  const grid_hit hit = grid.hit_test({x, y});
  const map_controller::click_result r = map.click(map_button_of(b), hit.column, hit.row);
  if (r.redraw) paint_chart();
  // The menu belongs to the image: a right press anywhere on it opens it.
  if (b == mouse_button::right) w_.pm_zsd->popup(image->mapToGlobal(QPoint(x + 5, y)));
}

void moredb_chart::clear_picks() {
  // Whatever the scroll position, also when the pick row is off screen.
  map.clear_picks();
  paint_chart();
}

bool moredb_chart::eventFilter(QObject* o, QEvent* e) {
  // A chart drawn for another size would leave rows out or reach beyond the image.
  if (o == image && e->type() == QEvent::Resize && image->isVisible() && w_.active_tab() == tab_)
    run_guarded(image, [this] { paint_chart(); });
  return false;
}

}  // namespace tesmira
