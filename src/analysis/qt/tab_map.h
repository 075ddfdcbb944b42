#pragma once
// 红号分布图 of the comprehensive page: the number map (image i_fbd with its
// bars sb_fbd_v and sb_fbd_h), the grading choice, the two views and the
// cold/hot thresholds. It lives on its sheet (object name "fbd_map"), so Qt
// frees it with the page; the page's hooks hold it by pointer and are gone
// before the sheet is.

#include <memory>

#include <QGroupBox>

#include "charts/qt/grid_map_view.h"
#include "platform/qt/controls.h"

namespace tesmira {

class Tf_fxd;
class Tf_coldhotset;
struct app_context;

class fbd_map : public grid_map_view {
  Q_OBJECT
 public:
  fbd_map(Tf_fxd& w, QWidget* sheet);
  ~fbd_map() override;

  // Fills the grid for the image's present size and paints it (关联分布 or
  // 冷温热分布, with the grading chosen), then sets the bars.
  void draw_distribution_map();
  void ts_fbdShow();
  void b_fbd_lwrClick();

  QGroupBox* gb_fbd = nullptr;
  combo_box* cb_fbd = nullptr;
  button* b_fbd_refresh = nullptr;
  radio_button* rb_fbd_gl = nullptr;
  radio_button* rb_fbd_lwr = nullptr;
  button* b_fbd_lwr = nullptr;

  // The threshold dialog 红号冷热设置 opens (made on first use).
  Tf_coldhotset& coldhot_dialog();

 private:
  void opened_menu(mouse_button b, int x, int y, const map_controller::click_result& r);

  Tf_fxd& w_;
  app_context& ctx_;
  std::unique_ptr<Tf_coldhotset> coldhot_dialog_;
};

}  // namespace tesmira
