#pragma once
// 红号分布图 of the comprehensive page: the map's grid and controller, its
// image and scroll bars, the grading choice, the two views and the cold/hot
// thresholds. It lives on its sheet (object name "fbd_map"), so Qt frees it
// with the page; the page's hooks hold it by pointer and are gone before the
// sheet is.

#include <memory>
#include <optional>

#include <QGroupBox>
#include <QObject>

#include "charts/map_controller.h"
#include "charts/qt/map_bars.h"
#include "core/trend_grid.h"
#include "platform/qt/controls.h"
#include "platform/qt/image_control.h"

namespace tesmira {

class Tf_fxd;
class Tf_coldhotset;
struct app_context;

class fbd_map : public QObject {
  Q_OBJECT
 public:
  fbd_map(Tf_fxd& w, QWidget* sheet);
  ~fbd_map() override;

  // Fills the grid for the image's present size and paints it (关联分布 or
  // 冷温热分布, with the grading chosen), then sets the bars.
  void draw_distribution_map();
  void ts_fbdShow();
  void i_fbdMouseDown(mouse_button b, int x, int y);
  void b_fbd_lwrClick();

  t_s_grid grid;
  map_controller map;

  image_control* i_fbd = nullptr;
  scroll_bar* sb_fbd_v = nullptr;
  scroll_bar* sb_fbd_h = nullptr;
  QGroupBox* gb_fbd = nullptr;
  combo_box* cb_fbd = nullptr;
  button* b_fbd_refresh = nullptr;
  radio_button* rb_fbd_gl = nullptr;
  radio_button* rb_fbd_lwr = nullptr;
  button* b_fbd_lwr = nullptr;
  std::optional<map_bars> bars;

  // The threshold dialog 红号冷热设置 opens (made on first use).
  Tf_coldhotset& coldhot_dialog();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Tf_fxd& w_;
  app_context& ctx_;
  std::unique_ptr<Tf_coldhotset> coldhot_dialog_;
};

}  // namespace tesmira
