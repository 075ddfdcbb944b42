#pragma once
// 形态走势 (ts_zbzhxt) and 形态图表 (ts_zhxtdb): two or three indicators of a
// draw classified by a shape, charted over the draws with a filter export to
// the combination page, and tabled over an issue range with all seven
// ordered shapes. The builder puts the tabs' object on the 形态走势 sheet
// ("shape_tabs"); the program plugs in the dialogs and pages it hands to.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QObject>

#include "analysis/shape_trend.h"
#include "core/value_lists.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

class Tf_fxd;
class Tf_xtqz;
class chart_view;

class shape_tabs : public QObject {
  Q_OBJECT
 public:
  shape_tabs(Tf_fxd& w, QWidget* trend_sheet, QWidget* table_sheet);

  // --- 形态走势 ---------------------------------------------------------------
  radio_button *rb_zbzhxt_2, *rb_zbzhxt_3;
  std::array<edit*, 3> e_zbzhxt_zb{};
  button *b_zbzhxt_refresh, *b_zbzhxt_zbpx, *b_zbzhxt_filterset, *b_zbzhxt_set;
  memo* m_zbzhxt;
  std::array<radio_button*, shape_kind_count> kind_radios{};  // rb_dxjo .. rb_zxlgc
  radio_button* rb_morezhzb;
  combo_box* cb_morezhzb;
  combo_box* cb_zbzhxt_style;
  chart_view* view;  // i_zbzhxt, sb_zbzhxt_h, cb_zbzhxt_qs

  // --- 形态图表 ---------------------------------------------------------------
  string_grid* sg_zhxtdb;
  combo_box *cb_zhxtdb_startfrom, *cb_zhxtdb_to;
  radio_button *rb_zhxtdb_2zb, *rb_zhxtdb_3zb;
  std::array<edit*, 3> e_zhxtdb_zb{};
  button *b_zhxtdb_refresh, *b_zhxtdb_set;
  combo_box* cb_zhxtdb_style;
  shape_table table;  // what the grid shows: the last fill

  // --- what the program plugs in ---------------------------------------------
  // 辅助输入 (Tf_fzsr) for a click on an indicator edit: the formula typed,
  // or nothing when cancelled. Unset, a click does nothing.
  std::function<std::optional<std::string>()> formula_input;
  // 指标剖析 on the indicator management page: the formula and its name.
  std::function<void(const std::string& formula, const std::string& name)> analyse;
  // Closes the indicator analysis window before the value dialog opens.
  std::function<void()> close_analysis;
  // The shape value dialog; unset, 过滤设置 of a shape does nothing.
  Tf_xtqz* f_xtqz = nullptr;
  std::function<modal_result(form&)> show_dialog = [](form& f) { return f.show_modal(); };
  // The combination page's custom indicators: a new entry (false when the
  // page refused it, after its message).
  std::function<bool(const std::string& formula, bool tolerance, const tseqlist& values)> append_custom;
  // A value kind: the combination page shown on its custom-indicator tab
  // with the formula in its edit, for the user to give the values.
  std::function<void(const std::string& formula)> edit_custom;

  // --- handlers --------------------------------------------------------------
  int values() const;  // 2 or 3 indicators on 形态走势
  int kind() const;    // 0 .. 13, or 14 + the 更多组合指标 item
  std::vector<std::string> trend_codes() const;
  void draw_shape_charts();
  void ts_zbzhxtShow();
  void rb_zbzhxt_2Click();
  void rb_zbzhxt_3Click();
  void rb_morezhzbClick();
  void b_zbzhxt_zbpxClick();
  void b_zbzhxt_filtersetClick();
  void cb_zbzhxt_styleChange();
  void cb_zhxtdb_styleChange();
  void ts_zhxtdbShow();
  void fill_shape_table();
  void edit_click(edit* e);
  // Refills both shape-combination lists from the page's lines.
  void refill_styles();

 private:
  void build_trend(QWidget* sheet);
  void build_table(QWidget* sheet);
  void draw_table_cell(int c, int r, const rect& cell, canvas& cv);
  void pick_style(combo_box* style, std::array<edit*, 3>& edits, button* refresh);
  void copy_edit(edit* from, edit* to);

  Tf_fxd& w_;
  bool copying_ = false;
};

}  // namespace tesmira
