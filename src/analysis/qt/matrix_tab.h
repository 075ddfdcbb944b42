#pragma once
// The 行列式 tab of the comprehensive page: the image i_hns with a page of
// matrix blocks, and the sub page control pc_hns with 行列式操作 (paging,
// layouts, the editor) and the three filter sub-tabs that export to the
// combination page or hand a series to the analysis window.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QTabWidget>

#include "analysis/matrix_filters.h"
#include "analysis/matrix_page.h"
#include "analysis/number_matrix.h"
#include "core/hand_over.h"
#include "core/value_lists.h"
#include "platform/qt/controls.h"
#include "platform/qt/image_control.h"

namespace tesmira {

class Tf_fxd;
class Tf_jzset;
class Tf_hns_save;
class form;

class matrix_tab : public QObject {
 public:
  explicit matrix_tab(Tf_fxd& w);

  // --- what the program plugs in (unset: the buttons stop after their checks) ---
  Tf_jzset* f_jzset = nullptr;
  Tf_hns_save* f_hns_save = nullptr;
  // Shows a dialog modally (tests answer here instead).
  std::function<modal_result(form&)> show_dialog;
  // The combination page's appends (false when it refused, with its message).
  std::function<bool(const std::vector<int>& numbers, const tseqlist& counts, bool tolerance)> append_self_condition;
  std::function<bool(const std::string& formula, bool tolerance, const tseqlist& values)> append_custom_indicator;
  // The formulas of its main-zone custom indicators.
  std::function<std::vector<std::string>()> custom_formulas;
  // The combination page opened on its custom-indicator editor with the key.
  std::function<void(const std::string& key)> edit_custom_indicator;
  analysis_window_port analysis_window;

  // --- state ------------------------------------------------------------------------
  // matrix_layout and matrix_geometry's size: the layout in force.
  number_matrix layout = natural_matrix(6, 6);
  // matrix_picks, by number (99: the empty cell).
  matrix_pick_table picks{};
  std::optional<rect> pick_block_rect;
  matrix_geometry geometry;

  // --- handlers -----------------------------------------------------------------------
  void ts_hnsShow();
  void draw_matrix();
  void Button3Click();   // 跳转
  void Button4Click();   // 上一页
  void Button5Click();   // 下一页
  void Button13Click();  // 上一条
  void Button14Click();  // 下一条
  void rb_66Click();
  void rb_selfsizeClick();
  void cb_sortChange();
  void b_genrandsxClick();
  void b_modrandsxClick();
  void i_hnsMouseDown(mouse_button b, int x, int y);
  void clear_picks();
  void pc_hnsChange();
  void b_dcfilterClick();
  void b_resetClick();
  void b_hns_glzsClick();
  void b_hns_filter2_historyClick();
  void b_hns_filter2_dcClick();
  void b_hns_filter2_resetClick();
  void b_hns_filter3_glzsClick();
  void b_hns_filter3_tofilterClick();

  // --- controls -------------------------------------------------------------------------
  image_control* i_hns;
  QTabWidget* pc_hns;
  QWidget *ts_hns_oper, *ts_hns_filter1, *ts_hns_filter2, *ts_hns_filter3;
  edit* e_hnsqs;
  button *Button3, *Button4, *Button5, *Button13, *Button14;
  combo_box *cb_hns_showqs, *cb_hns_x_count, *cb_sort, *cb_selfsize_col, *cb_selfsize_row;
  radio_button *rb_66, *rb_selfsize, *rb_75, *rb_49, *rb_94, *rb_311, *rb_113, *rb_57;
  button *b_genrandsx, *b_modrandsx, *b_saverandsx, *b_loadrandsx;
  radio_button *rb_xs_zh, *rb_xs_fh, *rb_xs_zfh;
  edit *e_hns_qm, *e_hns_c, *e_hns_r;
  check_box* cb_hns_wh;
  // 行列式出号个数过滤设置
  std::array<check_box*, matrix_line_boxes> cb_r{}, cb_c{};
  edit* e_chgs;
  check_box *cb_hns_rc, *cb_onlyone;
  button *b_dcfilter, *b_reset, *b_hns_glzs;
  // 空行空列过滤设置
  memo* Memo1;
  edit *e_hns_filter2, *e_hns_filter2_n, *e_hns_filter2_h;
  radio_button *rb_khgs, *rb_kngs, *rb_khkngs;
  check_box* cb_hns_filter2_rc;
  button *b_hns_filter2_history, *b_hns_filter2_dc, *b_hns_filter2_reset;
  // 行列形态过滤设置
  memo* Memo2;
  radio_button *rb_hzhxt, *rb_nzhxt, *rb_hnzhxt;
  edit *e_hns_filter3_n, *e_hns_filter3_h;
  button *b_hns_filter3_glzs, *b_hns_filter3_tofilter;

 protected:
  // A resized image shows the page again at its new size.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  Tf_fxd& w_;
  bool drawn_ = false;
  // The layout in force came from the random order or the editor
  // (cb_sort shows 自定义行列式).
  bool custom_ = false;

  int per_page() const;
  int per_row() const;
  matrix_shows shows() const;
  void show_size();
  void load_builtin(int k);
  void apply_design(const matrix_design& d);
  bool save_design(const matrix_design& d);
  modal_result run(form& f);
  matrix_line_choice ticked(const std::array<check_box*, matrix_line_boxes>& boxes) const;
  void hand_over_values(const std::string& caption, const std::vector<std::int32_t>& values,
                        std::optional<range_override> range);
  void export_layout(const std::string& key);
};

// The tab's object (made by build_matrix_tab).
matrix_tab* matrix_tab_of(Tf_fxd& w);

}  // namespace tesmira
