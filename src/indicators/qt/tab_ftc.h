#pragma once
// 信号图: the controls of the tab, its chart on the view, the signal grid and
// the export 过滤设置. The tab's state lives in this object, a child of its
// sheet, so that the program's wiring can find it and give it the combination
// page and the dialog.

#include <cstdint>
#include <functional>
#include <string>

#include <QGroupBox>
#include <QObject>

#include "core/value_lists.h"
#include "indicators/signal_chart.h"
#include "platform/qt/controls.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

class Tf_zbpxz;
class Tf_filter_zbpxz;
class chart_view;

class signal_tab : public QObject {
  Q_OBJECT
 public:
  explicit signal_tab(Tf_zbpxz& w);

  // --- what the wiring gives ------------------------------------------------------
  Tf_filter_zbpxz* f_filter_zbpxz = nullptr;
  // Appends a custom indicator to the combination page's table of zone
  // `target` (0 main, 1 blue, 2 secondary) with its line, ticks the zone's
  // switch; false when the page refused it (and said why).
  std::function<bool(int target, const std::string& formula, bool tolerance, const tseqlist& values)>
      append_custom;

  // The y range of the chart last drawn.
  std::int32_t signal_y_min = 0;
  std::int32_t signal_y_max = 0;

  radio_button *rb_ftc_cgd, *rb_ftc_zfd, *rb_ftc_yld, *rb_ftc_ylzfd, *rb_ftc_wsd, *rb_ftc_ysd;
  combo_box* cb_ftc_ysd;
  radio_button *rb_ftc_sjd, *rb_ftc_jod, *rb_ftc_zhd, *rb_ftc_dxd;
  combo_box* cb_ftc_dxd;
  combo_box* cb_ftc_showstyle;
  button* b_ftc_filter;
  check_box* cb_ftc_limit_y;
  combo_box* cb_ftc_y_max;
  string_grid* sg_ftc_signal;

  kline_kind kind() const;
  signal_kind signal() const;
  std::int32_t divisor() const;
  const signal_grid& grid() const { return grid_; }

  void ts_ftcShow();
  void refresh_signal_tab();
  void build_kline_chart();
  void build_signal_grid();
  void b_ftc_filterClick();
  // One step of automatic scrolling (+1 / -1).
  void scroll_step(int step);

 private:
  bool active() const;
  void kline_choice(bool divisor_enabled, std::int32_t threshold);
  void set_threshold(std::int32_t t);
  void signal_choice(bool threshold_enabled);
  // 限制y轴最大值: the window's high bound from cb_ftc_y_max; a bound below
  // the low one is refused (with the message when `say`).
  void apply_y_limit(bool say);
  void cb_ftc_limit_yClick();
  void draw_signal_cell(int c, int r, const tesmira::rect& cell, canvas& cv);

  Tf_zbpxz& w_;
  chart_view* view_;
  signal_grid grid_;
  bool syncing_ = false;
};

}  // namespace tesmira
