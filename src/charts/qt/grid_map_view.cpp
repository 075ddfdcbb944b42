/*
 * Joins a trend grid, its controller and two scroll bars into one map on a sheet. Bar moves,
 * presses that change the map and resizes in front end in redraw, which by default runs paint.
 * That sizes the bitmap, fills and draws the grid, then sets the bars from the controller.
 */
#include "charts/qt/grid_map_view.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QWidget>

#include "platform/qt/guarded.h"

namespace tesmira {

grid_map_view::grid_map_view(QWidget* sheet, const char* object_name, const std::string& name, std::int32_t columns,
                             std::int32_t rows, const ball_pictures* pictures, map_click_rules rules)
    : QObject(sheet), grid(columns, rows, pictures), map(rules) {
  setObjectName(object_name);
  auto q = [](const std::string& s) { return QString::fromStdString(s); };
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

  bars.emplace(map, *sb_v, *sb_h, [this] { redraw(); });
  image->installEventFilter(this);
  image->on_mouse_down = [this](mouse_button b, int x, int y) { press(b, x, y); };
}

std::string grid_map_view::paint() {
  // An image narrower than 40 or lower than 80 still gets a picture of that least size: 30 × 200
  // is drawn as 40 × 200.
  const int width = std::max(image->width(), 40);
  const int height = std::max(image->height(), 80);
  if (image->bitmap_width() != width || image->bitmap_height() != height) image->set_bitmap_size(width, height);
  image->clear_white();
  canvas& cv = image->get_canvas();
  cv.set_font_name(default_font_name);
  cv.set_font_size(t_s_font{}.size);
  std::string refused = fill ? fill(cv, width, height) : std::string();
  grid.paint(cv);
  // The controller takes the widths before sync, which reads the bars' ranges and positions from
  // it.
  map_take_widths(map, grid, width);
  bars->sync();
  return refused;
}

// Changes the state alone; the picture and the bars follow at the next paint.
void grid_map_view::reset() {
  grid.reset();
  map.reset();
}

void grid_map_view::focus_pixel_bar() { sb_h->setFocus(); }

void grid_map_view::press(mouse_button b, int x, int y) {
  // Looked up before the redraw, while the grid still matches the picture that was pressed.
  const grid_hit hit = grid.hit_test({x, y});
  const map_controller::click_result r = map.click(map_button_of(b), hit.column, hit.row);
  if (r.redraw) redraw();
  if (on_press) on_press(b, x, y, r);
}

bool grid_map_view::eventFilter(QObject* o, QEvent* e) {
  // A map drawn for another size would leave rows out or reach beyond the image.
  if (o == image && e->type() == QEvent::Resize && image->isVisible() && in_front && in_front())
    run_guarded(image, [this] { redraw(); });
  return false;
}

}  // namespace tesmira
