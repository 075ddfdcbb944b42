#pragma once
// The comprehensive analysis page f_fxd 综合分析 (caption "走势分析"), the page
// the program opens at start: one page control pc_redfxd whose sheets each
// analyse the draw history. The frame is here: creation with the user's
// list files, what every show refills and redraws, the mouse wheel, and the
// state the tabs share. Each tab's builder adds its controls to its sheet and
// plugs its steps into the hook arrays.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QMenu>
#include <QTabWidget>

#include "analysis/fxd_frame.h"
#include "platform/qt/form.h"

namespace tesmira {

struct app_context;
struct shell_state;
class settings_store;

class Tf_fxd : public form {
  Q_OBJECT
 public:
  Tf_fxd(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings);

  // --- handlers -------------------------------------------------------------------
  void FormShow();
  void pc_redfxdChange();
  // delta > 0 when the wheel turns away from the user.
  void FormMouseWheel(int delta);

  // --- state the tabs share -----------------------------------------------------
  std::uint8_t display_mode = 0;  // 0 球+数字, 1 球, 2 方块+数字, 3 方块

  // What creation read from the user's list files, before any tab was built
  // (the tabs fill their lists from these).
  std::vector<std::string> common_combinations;  // save/zbzhfx.txt: lb_zbzhfx_style
  std::vector<std::string> shape_combinations;   // save/zbzhxt.txt: cb_zbzhxt_style, cb_zhxtdb_style
  std::vector<std::string> layout_names;         // save/hnssort.txt: cb_sort
  std::vector<std::string> jigsaw_lines;         // the default indicator combination file
  std::string jigsaw_file;                       // its path: database/zbzh.zbz

  // 设置 of the two common lists: the dialogs edit the page's lines; on OK
  // the lines are replaced, the file is rewritten and the hook below tells
  // the tabs to refill their lists. False when nothing changed.
  bool edit_common_combinations();
  bool edit_shape_combinations();
  // What the series tabs hand on, plugged in by the program: a key or formula
  // analysed in 指标剖析 under a name (the management page's 选择系统已有指标
  // and 开始剖析), and a custom filter indicator of the combination page whose
  // values are picked from low .. high (its addforselfzb). Unset, the
  // buttons do nothing.
  std::function<void(const std::string& formula, const std::string& name)> analyse_indicator;
  std::function<void(const std::string& formula, std::int32_t low, std::int32_t high)> add_custom_indicator;
  // 辅助输入 (Tf_fzsr): the formula typed, or nothing when cancelled.
  std::function<std::optional<std::string>()> formula_input;
  // 指标剖析 of a series the page computed itself (a column of 转换法杀号's
  // conversion table): one value per record from the first, shown embedded
  // under the caption with the default range, naming neither code nor
  // formula. Wired by the program; unset, the button does nothing.
  std::function<void(const std::vector<std::int32_t>& values, const std::string& caption)> analyse_values;
  std::function<void()> on_common_combinations_changed;
  std::function<void()> on_shape_combinations_changed;

  // The map's side of the pick menu pm2 (set by the map tab): its picked
  // numbers in column order, clearing its pick row, and its refresh.
  std::function<std::vector<std::int32_t>()> map_picks;
  std::function<void()> map_clear_picks;
  std::function<void()> map_refresh;

  // --- hooks of the tabs ------------------------------------------------------------
  // A tab's show step: run when the tab becomes active, and by the page's
  // show for the tabs that redraw then.
  std::array<std::function<void()>, fxd_tab_count> tab_show;
  // What a tab refills on every show of the page, before the active tab is
  // drawn (its lists of issues and parameters, its tree).
  std::array<std::function<void()>, fxd_tab_count> page_shown;
  // One notch of the mouse wheel over the page while the tab is active
  // (+1 towards later draws, -1 towards earlier ones).
  std::array<std::function<void(int)>, fxd_tab_count> tab_wheel;
  // One step of the tab's automatic scrolling (+1 down or right, -1 up or
  // left); the four timers of the display menu call it.
  std::array<std::function<void(int)>, fxd_tab_count> tab_scroll;
  // What a change of the display mode redraws (the omission tables, the map).
  std::array<std::function<void()>, fxd_tab_count> tab_refresh;

  app_context& context() { return ctx_; }
  shell_state& shell() { return shell_; }
  settings_store& settings() { return settings_; }

  int active_tab() const { return pc_redfxd->currentIndex(); }

  // --- controls -------------------------------------------------------------------
  QTabWidget* pc_redfxd;
  std::array<QWidget*, fxd_tab_count> sheets{};
  // The display menu (omission tables, map, indicator trend) and the pick
  // menu (the pick rows of the red omission table and the map); they exist
  // before any tab is built, so a tab can open them.
  QMenu* pm1;
  QMenu* pm2;

 private:
  app_context& ctx_;
  shell_state& shell_;
  settings_store& settings_;
  bool in_show_ = false;
};

}  // namespace tesmira
