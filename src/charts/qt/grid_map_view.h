#pragma once
// A number map on a page: the trend grid and its controller drawn on an
// image, with the draws' bar at the image's right and the pixel bar under
// it. The page says how the grid is filled and what a press opens; the view
// sizes the picture to the image, paints the grid, keeps the bars in step,
// turns presses into picks and highlights, and redraws when the image is
// resized while its tab is in front. It lives on its sheet, so Qt frees it
// with the page.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QObject>

#include "charts/map_controller.h"
#include "charts/qt/map_bars.h"
#include "charts/trend_grid.h"
#include "platform/qt/controls.h"
#include "platform/qt/image_control.h"

class QWidget;

namespace tesmira {

class grid_map_view : public QObject {
  Q_OBJECT
 public:
  // Adds the image i_<name> and the bars sb_<name>_v and sb_<name>_h to the
  // sheet's layout; the view itself is named object_name.
  grid_map_view(QWidget* sheet, const char* object_name, const std::string& name, std::int32_t columns,
                std::int32_t rows, const ball_pictures* pictures, map_click_rules rules = {});

  // Fills the grid for a picture of width × height whose canvas is cv
  // (default font set); returns why the map does not fit, or nothing.
  std::function<std::string(canvas& cv, std::int32_t width, std::int32_t height)> fill;
  // Whether a resize redraws: the map's tab is the one in front.
  std::function<bool()> in_front;
  // After a press was handled (and the map redrawn when it changed), at
  // image position (x, y).
  std::function<void(mouse_button b, int x, int y, const map_controller::click_result& r)> on_press;

  // The picture for the image's present size: filled, painted, the bars set
  // from the controller. Empty, or why the map does not fit.
  std::string paint();
  // What a bar move, a resize in front and a press that changed the map run.
  virtual void redraw() { paint(); }
  // One draw later (+1) or earlier (−1) through the draws' bar.
  bool step(int direction) { return bars->step(direction); }
  // A fresh map: the last page, nothing highlighted, no offset, no picks.
  void reset();
  void focus_pixel_bar();
  void press(mouse_button b, int x, int y);

  t_s_grid grid;
  map_controller map;
  image_control* image = nullptr;
  scroll_bar* sb_v = nullptr;
  scroll_bar* sb_h = nullptr;
  std::optional<map_bars> bars;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
};

}  // namespace tesmira
