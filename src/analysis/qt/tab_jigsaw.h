#pragma once
// 指标拼图 (ts_zbzhdb): a table of one row per draw of an issue range and one
// column per line of the current jigsaw, the jigsaw edited, created, loaded
// and made the default. The builder puts the tab's object on its sheet
// ("jigsaw_tab"); the program plugs in the editor dialog and 辅助输入.

#include <functional>
#include <string>

#include <QGroupBox>
#include <QObject>

#include "analysis/jigsaw.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

class Tf_fxd;
class Tf_zbzh_set;

class jigsaw_tab : public QObject {
  Q_OBJECT
 public:
  jigsaw_tab(Tf_fxd& w, QWidget* sheet);

  string_grid* sg_zbzhdb;
  QGroupBox* gb_zbzhdb;
  combo_box *cb_zbzhdb_cellwidth, *cb_zbzh_from, *cb_zbzh_to;
  button *b_zbzhdb_refresh, *b_zbzhdb_set, *b_saveas, *b_load, *b_mr;

  // What the grid shows: the last fill.
  jigsaw_table table;

  // The program's 指标组合设置; unset, 修改 and 创建 do nothing.
  Tf_zbzh_set* f_zbzh_set = nullptr;
  // Shows the editor modally (tests answer here instead).
  std::function<modal_result(form&)> show_dialog = [](form& f) { return f.show_modal(); };

  void ts_zbzhdbShow();
  void fill_jigsaw();
  void b_zbzhdb_setClick();
  void b_saveasClick();
  void b_loadClick();
  void b_mrClick();

 private:
  void draw_cell(int c, int r, const rect& cell, canvas& cv);
  bool run_editor();

  Tf_fxd& w_;
};

}  // namespace tesmira
