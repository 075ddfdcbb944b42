#pragma once
// The red result list of the combination page as one widget: the grid
// sg_zqresult (10,000 rows a page), the page buttons and labels, the button
// b_result "结果处理" and its popup menu pm_result with every result command.
// The page (Tf_zh) places it and wires the hooks below; the view works on
// the engine's main_results, hits_valid and page_number.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "platform/qt/controls.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/string_grid.h"
#include "platform/qt/text_viewer.h"

class QLabel;
class QMenu;
class QAction;

namespace tesmira {

struct app_context;
class combination_engine;

// What the combination-edit dialog (Tf_xgzh) is asked to do.
// The cell painting of every result grid of the page (the red list and the
// special-zone grids look alike): header, first column, body.
void paint_zone_cell(const string_grid& grid, int c, int r, const tesmira::rect& cell, canvas& cv);

struct combination_edit_request {
  std::string caption;    // "添加组号" / "修改组号"
  std::string initial;    // e_zh's text
};

class result_list_view : public QWidget {
  Q_OBJECT
 public:
  result_list_view(app_context& ctx, combination_engine& engine, dialogs& d, QWidget* parent = nullptr);

  // Tf_zh.show_result_page: texts, page label, grid rows of the page.
  void show_result_page();

  // --- hooks set by the page ------------------------------------------------
  // Panel 0 of the main window's status bar.
  std::function<void(const std::string&)> set_status_text;
  // Closes the indicator analysis window before the forecast-row commands.
  std::function<void()> close_analysis_window;
  // After 载入组号 (b_contfilter is enabled).
  std::function<void()> on_results_loaded;
  // The wait banner's text and showing (empty text: hide).
  std::function<void(const std::string&)> show_wait_banner;
  // Tf_xgzh shown modally: e_zh's text after OK, nothing after cancel.
  std::function<std::optional<std::string>(const combination_edit_request&)> edit_combination;
  // Tf_zq_lczh shown modally: the lines of m_delete after OK.
  std::function<std::optional<std::vector<std::string>>()> pick_exclude_lines;
  // The issue picker f_qh shown modally: cb_qh's text after OK.
  std::function<std::optional<std::string>()> pick_issue;
  // The printable list is handed to the desktop's text viewer; false when
  // none opened it, and the list is shown in a window of our own.
  std::function<bool(const std::string&)> open_text_file;
  text_viewer* print_viewer() const { return viewer_.get(); }

  // --- commands (the popup menu's handlers) -----------------------------------
  void b_zh_firstpageClick();
  void b_zh_priorpageClick();
  void b_zh_nextpageClick();
  void b_zh_lastpageClick();
  void N1Click();            // 保存组号
  void N2Click();            // 载入组号
  void N5Click();            // 加到预测区
  void n_clearpredictClick();
  void N6Click();            // 添加组号
  void N7Click();            // 删除组号
  void n_xgzhClick();        // 修改组号
  void n_zq_lczhClick();     // 滤除组号
  void N9Click();            // 打印投注结果
  void n_returntoysjgClick();
  void n_zqrewardClick();    // 对奖

  // The selected result (0: none): (page − 1) × 10,000 + grid row.
  std::int32_t selected_result() const;

  string_grid* sg_zqresult;
  button *b_zh_firstpage, *b_zh_priorpage, *b_zh_nextpage, *b_zh_lastpage, *b_result;
  QLabel *l_zh_pageinfo, *l_zhgl_tzresult;
  QMenu* pm_result;

 private:
  struct wait_banner;
  void sg_zqresultDrawCell(int c, int r, const tesmira::rect& cell, canvas& cv);
  // The numbers typed into 添加组号 / 修改组号, or nothing after the box
  // telling why they make no ticket.
  std::optional<std::vector<std::int32_t>> typed_combination(const std::string& text);
  void status(const std::string& text);

  app_context& ctx_;
  combination_engine& engine_;
  dialogs& dialogs_;
  std::unique_ptr<text_viewer> viewer_;
};

}  // namespace tesmira
