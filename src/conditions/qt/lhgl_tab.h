#pragma once
// The blue-number tab ts_lhgl of the combination page: the 13 conditions,
// the band and the custom indicators of the one special number, the run
// 开始过滤, the result list lb_bluefilter with its manual 添加 / 删除 and its
// forecast-row menu, and the *.lzh condition files. Every control edits the
// page's condition model; show_model() shows the model again after a reset
// or a loaded file.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include "conditions/qt/special_zone_tab.h"

namespace tesmira {

class lhgl_tab : public special_zone_tab {
  Q_OBJECT
 public:
  lhgl_tab(app_context& ctx, shell_state& shell, condition_model& model, special_zone_state& zones, dialogs& d,
           QWidget* parent = nullptr);

  // One row of the tab's conditions by *.lzh slot 1 .. 13.
  struct row {
    check_box* cb = nullptr;
    combo_box* combo = nullptr;  // slots 1 .. 3
    edit* e = nullptr;           // slots 4 .. 8: the values
    button* b = nullptr;         // slots 4 .. 8: "..."
    edit* from = nullptr;        // slots 9 .. 13
    edit* to = nullptr;
    check_box* rc = nullptr;
  };
  std::array<row, blue_condition_count + 1> rows{};

  QTabWidget* pc_lhgl;
  QWidget *ts_lhgl_cgtj, *ts_lhgl_selfzb;
  check_box* cb_bluercnum;
  combo_box *combo_bluercnum_from, *combo_bluercnum_to;
  QListWidget* lb_bluefilter;
  QMenu* pm_lhgl_result;
  QLabel* l_lhgl_tzresult;
  button *b_bluefilter, *b_lhgl_reset, *b_spec_add, *b_spec_delete, *b_lhgl_savecond, *b_lhgl_loadcond;
  combo_box* cb_spec_add;

  // --- handlers ----------------------------------------------------------------
  void b_bluefilterClick();
  void condition_click(int slot);  // cb_bluejoClick … cb_bluetenjzClick
  void pick(int slot);             // b_bluec3ysClick … b_blueylClick
  void cb_bluercnumClick();
  void b_lhgl_resetClick();
  void b_spec_addClick();
  void b_spec_deleteClick();
  void n_lhgl_1Click();
  void b_lhgl_savecondClick();
  void b_lhgl_loadcondClick();

  // Tf_zh.reset_blue_conditions: the model's reset, then the controls.
  void reset_blue_conditions();
  // The page's show: cb_spec_add offers 1 .. special_max.
  void page_shown();
  void show_model();
  // lb_bluefilter from special_results ("03" after a run, "3" after an edit).
  void show_results(bool two_digits);

 private:
  void sync_row(int slot);
};

}  // namespace tesmira
