#pragma once
// The comprehensive analysis page f_fxd 综合分析 (caption "走势分析"), the page
// the program opens at start: one page control pc_redfxd whose sheets each
// analyse the draw history. The frame is here: creation with the user's
// list files, what every show refills and redraws, the mouse wheel, and the
// state the tabs share. Each tab's builder adds its controls to its sheet and
// plugs its steps into the hook arrays. 行列式, the tab the page opens on, is
// built with the page; every other tab (with the tabs its builder makes
// together) when it first becomes the active tab, so the start pays only for
// the tab it shows.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include "platform/qt/tab_pages.h"

#include "analysis/fxd_frame.h"
#include "analysis/qt/forecast_menu.h"
#include "charts/auto_scroll.h"
#include "charts/qt/page_host.h"
#include "platform/qt/form.h"

class QHideEvent;

namespace tesmira {

struct app_context;
struct shell_state;
class settings_store;
struct scratch_row;
class Tf_largerset;
class Tf_zsdset;
class image_control;
class timer;
class Tf_regularzbzhset;

class Tf_fxd : public form {
  Q_OBJECT
 public:
  Tf_fxd(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings);

  // --- handlers -------------------------------------------------------------------
  void FormShow();
  void pc_redfxdChange();
  // delta > 0 when the wheel turns away from the user.
  void FormMouseWheel(int delta);
  // The display menu pm1 (its items' handlers) and one tick of its timers.
  void pm_item_ballnumClick() { scrolling.set_display_mode(0); }
  void pm_item_ballClick() { scrolling.set_display_mode(1); }
  void pm_item_squarenumClick() { scrolling.set_display_mode(2); }
  void pm_item_squareClick() { scrolling.set_display_mode(3); }
  void pm_item_startmoveClick() { scrolling.start(0); }
  void N_stopmoveClick() { scrolling.stop(0); }
  void N_scroll_downClick() { scrolling.set_direction(0, true); }
  void n_scroll_upClick() { scrolling.set_direction(0, false); }
  void pm_item_slowClick() { scrolling.set_speed(0, speed_slow); }
  void pm_item_midClick() { scrolling.set_speed(0, speed_mid); }
  void pm_item_quickClick() { scrolling.set_speed(0, speed_quick); }
  void pm_item_veryquickClick() { scrolling.set_speed(0, speed_very_quick); }
  void n_selfcondClick();
  void scroll_timer_tick(fxd_scroll_timer t) { scrolling.tick(t); }
  // Every timer off and the menu back on "停止滚动": the page hid (another
  // main tab, the draw-data window), and nothing may move the shared cursor
  // behind it.
  void stop_scrolling() { scrolling.stop_all(); }
  // What a display-mode change redraws: the tab_refresh of the active tab
  // when it is an omission table or the map.
  void refresh_active_table();

  // --- state the tabs share -----------------------------------------------------
  std::uint8_t display_mode = 0;  // 0 球+数字, 1 球, 2 方块+数字, 3 方块

  // What creation read from the user's list files, before any tab was built
  // (the tabs fill their lists from these).
  std::vector<std::string> common_combinations;  // save/zbzhfx.txt: lb_zbzhfx_style
  std::vector<std::string> shape_combinations;   // save/zbzhxt.txt: cb_zbzhxt_style, cb_zhxtdb_style
  std::vector<std::string> layout_names;         // save/hnssort.txt: cb_sort
  std::vector<std::string> jigsaw_lines;         // the default indicator combination file
  std::string jigsaw_file;                       // its path: database/zbzh.zbz
  // The start's read of database/zbzh.zbz: 将当前组合设为默认 never replaces
  // a default it could not take.
  file_read_state default_jigsaw;
  // Creation's read of save/hnssort.txt: names it never had are never
  // written over it.
  file_read_state layout_names_file;

  // 设置 of the two common lists: the dialogs edit the page's lines; on OK
  // the lines are replaced, the file is rewritten and the hook below tells
  // the tabs to refill their lists. False when nothing changed.
  bool edit_common_combinations();
  bool edit_shape_combinations();
  // The dialog of 设置 (the program's f_regularzbzhset); unset, 设置 does nothing.
  Tf_regularzbzhset* f_regularzbzhset = nullptr;
  // Rewrite the two files whole from the page's lines (false after the
  // error box of a file that could not be written).
  bool save_common_combinations();
  bool save_common_shapes();
  // "过滤条件" of pm1: the combination page's self-set condition (its
  // Tf_zh.addforselfcond), wired by the program.
  std::function<void()> add_self_condition;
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
  // The red omission table's side of pm2 (set by the omission tabs).
  red_table_side red_side;

  // What the omission trend of one number and the indicator trend use, wired
  // by the program: its own rows (issue, omission) shown modally in 指标剖析
  // over a scratch history, the history as it was afterwards; the management
  // page's ten lists, whose items the indicator tree shows; the two dialogs
  // of the line charts. Unset, the buttons do nothing and the tree is the
  // built-in catalogue.
  std::function<void(const std::vector<scratch_row>& rows, const std::string& caption, std::int32_t low,
                     std::int32_t high)>
      analyse_scratch_rows;
  std::function<std::vector<std::vector<std::string>>()> indicator_lists;
  Tf_largerset* f_largerset = nullptr;
  Tf_zsdset* f_zsdset = nullptr;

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
  // What a tab drops when the history changed as a whole (its positions,
  // picks and results of the old draws).
  std::array<std::function<void()>, fxd_tab_count> tab_history_changed;

  // Every tab's tab_history_changed; the next show redraws the tab in
  // front whichever it is, so no picture of the old draws stays on screen.
  void history_changed() override;

  // --- the tabs built on first use --------------------------------------------------
  // Builds the tab (and the tabs its builder makes with it) unless it is built:
  // the builder, the steps the program asked for with when_built, then the
  // tabs' refills of a page show. True when it was built now.
  bool build_tab(int tab);
  bool tab_built(int tab) const;
  // A step of the program's on the tab's parts (its dialogs, its hand-overs):
  // run once the tab is built, at once when it is.
  void when_built(int tab, std::function<void()> step);

  app_context& context() { return ctx_; }
  shell_state& shell() { return shell_; }
  settings_store& settings() { return settings_; }

  int active_tab() const { return pc_redfxd->currentIndex(); }

  // --- controls -------------------------------------------------------------------
  tab_pages* pc_redfxd;
  std::array<QWidget*, fxd_tab_count> sheets{};
  // The display menu (omission tables, map, indicator trend) and the pick
  // menu (the pick rows of the red omission table and the map); they exist
  // before any tab is built, so a tab can open them.
  QMenu* pm1;
  QMenu* pm2;
  QAction *pm_item_ballnum, *pm_item_ball, *pm_item_squarenum, *pm_item_square;
  QAction *pm_item_startmove, *N_stopmove, *N_scroll_down, *n_scroll_up;
  QAction *pm_item_slow, *pm_item_mid, *pm_item_quick, *pm_item_veryquick;
  QAction* n_selfcond;
  // t_zhyltb_scroll, t_ws_zqyltb_scroll, t_redfbd_scroll, t_zbzs_scroll.
  std::array<timer*, fxd_scroll_timer_count> timers{};
  // The display menu's choices and the four timers.
  page_scroll_host scrolling;

 protected:
  void hideEvent(QHideEvent* e) override;

 private:
  app_context& ctx_;
  shell_state& shell_;
  settings_store& settings_;
  bool in_show_ = false;
  bool history_changed_ = false;
  // Whether creation could read the two combination files: one it could not
  // is read again before a 设置, never overwritten unread.
  file_read_state common_file_;
  file_read_state shapes_file_;

  struct tab_group {
    void (*build)(Tf_fxd&);
    std::vector<int> tabs;
    bool built = false;
    std::vector<std::function<void()>> then;
  };
  std::vector<tab_group> groups_;
  tab_group* group_of(int tab);
  const tab_group* group_of(int tab) const;

  void build_display_menu();
  bool reread_if_unread(file_read_state& state, const std::string& path, std::vector<std::string>& lines);
};

}  // namespace tesmira
