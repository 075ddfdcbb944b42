#pragma once
// The banker/kill page f_tdsh 定胆杀号 (caption "提胆与杀号"): a tab per scheme
// family, each with the back-test grid of its current scheme, the editing of
// one formula at a time, the export of a run and the formula sets. The
// schemes are the kind's tables that the main window holds and the kind
// switch reloads.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include "platform/qt/tab_pages.h"

#include "formulas/backtest.h"
#include "formulas/scheme_page.h"
#include "formulas/self_kill.h"
#include "shell/scheme_files.h"
#include "platform/qt/controls.h"
#include "platform/qt/form.h"
#include "platform/qt/string_grid.h"

namespace tesmira {

struct app_context;
struct kind_schemes;
struct scheme_table;

class Tf_tdsh : public form {
  Q_OBJECT
 public:
  Tf_tdsh(app_context& ctx, dialogs& d);

  // The kind's scheme tables (the main window's); set before the page is
  // first shown.
  void attach_schemes(kind_schemes& schemes);
  // 辅助输入: the formula typed in the formula input dialog, or nothing when
  // it was cancelled.
  std::function<std::optional<std::string>()> input_formula;
  // The formula search window of 单个公式搜索 and 优化当前方案.
  class Tf_scfa* f_scfa = nullptr;
  // The formula collection window of 收集当前公式 (副区定胆).
  class Tf_collectgs* f_collectgs = nullptr;

  struct scheme_tab_controls {
    scheme_tab tab{};
    QWidget* sheet = nullptr;
    string_grid* grid = nullptr;
    QGroupBox* gb = nullptr;
    combo_box* gsgs = nullptr;    // formula count C
    combo_box* number = nullptr;  // the formula shown for editing
    edit* formula = nullptr;
    combo_box* qsq = nullptr;     // start issue
    combo_box* fa = nullptr;      // scheme
    combo_box* lbxs = nullptr;    // list display
    memo* hm = nullptr;
    QProgressBar* pb = nullptr;
    button* start = nullptr;
    button* save = nullptr;
    button* input = nullptr;
    button* rebuildfa = nullptr;
    button* gsss = nullptr;
    button* dcshsj = nullptr;
    button* sort_1 = nullptr;
    button* collectgs = nullptr;
    button* dr = nullptr;
    button* savegsz = nullptr;
    button* convtocond = nullptr;
    button* filter = nullptr;
    button* jq = nullptr;
    backtest_grid last;  // what the grid shows
  };
  std::array<scheme_tab_controls, 6> tabs;
  // 自定义杀号: what the last loaded file gave, shown read-only, and the
  // tab's own controls.
  self_kill_set self_kill;
  std::string self_kill_file_name;
  button* b_selfsh_load = nullptr;
  button* b_selfgs_gene = nullptr;
  edit* e_selfsh_zb = nullptr;
  edit* e_qzfrom = nullptr;
  edit* e_qzto = nullptr;
  void b_selfsh_loadClick();
  scheme_tab_controls& tab(scheme_tab t) { return tabs[static_cast<std::size_t>(index_of(t))]; }

  // --- handlers ---------------------------------------------------------------
  void FormShow();
  // What the kind switch leaves to the page: every formula number list at
  // "1", every edit at formula 1 of the tab's scheme, the special tabs by
  // the new kind.
  void kind_switched();
  // Another history: every back-test grid, its progress and its row line
  // belong to the old draws and go.
  void history_changed() override;
  void run_backtest_of(scheme_tab t);
  void number_changed(scheme_tab t);
  void count_changed(scheme_tab t);
  void save_formula(scheme_tab t);   // 确认修改
  void input_clicked(scheme_tab t);  // 辅助输入
  void grid_mouse_down(scheme_tab t, int x, int y);
  void export_clicked(scheme_tab t);    // 导出杀号数据 / 导出定胆数据
  void save_set_clicked(scheme_tab t);  // 保存公式组
  void import_clicked(scheme_tab t);    // 导入公式文件
  // 单个公式搜索 (副区定胆) and 优化当前方案 (every tab) through f_scfa.
  void search_clicked(scheme_tab t, bool whole_scheme);

  tab_pages* pc_tdsh;
  QMenu* pm;

 private:
  static int index_of(scheme_tab t);
  // The label a conversion error box names for one of the tab's lists.
  std::string label_text(const combo_box* box);
  scheme_table& table_of(scheme_tab t);
  void load_edit(scheme_tab t, int scheme, int formula);
  void write_scheme_file(scheme_tab t);
  void fill_grid(scheme_tab_controls& c);
  void draw_cell(const scheme_tab_controls& c, int col, int row, const tesmira::rect& cell, canvas& cv);
  void show_special_tabs();

  app_context& ctx_;
  kind_schemes* schemes_ = nullptr;
  scheme_table self_table_{self_kill_formulas, std::vector<std::string>(10 * self_kill_formulas)};
};

}  // namespace tesmira
