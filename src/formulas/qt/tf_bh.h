#pragma once
// The data transform window f_bh 数据变换: the draws as a grid with a column
// per number, relabelled by the transform chosen, a pick row 选号区 and the
// forecast row made from it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QMenu>
#include <QRect>

#include "formulas/transform.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

struct app_context;

class Tf_bh : public form {
  Q_OBJECT
 public:
  Tf_bh(app_context& ctx, dialogs& d);

  // Where the window shows: the screen place and client size of ts_fxd.
  std::function<QRect()> modal_area;
  // After a transform was applied: the main window's caption and 数据更新.
  std::function<void(int mode)> on_transform_changed;

  std::array<bool, 50> pick_flags{};  // labels 1 .. 49

  combo_box* cb_bhstyle;
  combo_box* cb_fq;
  radio_button* rb_show_zh;
  radio_button* rb_show_zhspec;
  check_box* cb_yshm;
  button* b_cancel;
  string_grid* sg_bhdb;
  QMenu* pm2;
  QAction *n_clearxh, *n_xhtoyc, *n_clearyc;

  void FormShow();
  void cb_bhstyleChange();
  void build_grid();
  void sg_bhdbMouseDown(mouse_button b, int x, int y);
  void n_clearxhClick();
  void n_xhtoycClick();
  void n_clearycClick();

 private:
  void draw_cell(int col, int row, const tesmira::rect& cell, canvas& cv);
  std::vector<std::int32_t> picked() const;

  app_context& ctx_;
  std::vector<transform_grid_row> rows_;
};

}  // namespace tesmira
