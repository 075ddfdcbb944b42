#pragma once
// The indicator analysis window f_zbpxz 指标剖析: fifteen tabs over the series
// an opener handed over in the test column, shown embedded in the main
// window's sheet ts_zbpxz, modally over a dialog, or modally on a scratch
// history. The frame is here: what every show resets (the crosshairs of the
// chart images among it), the status texts, the two popup menus with their seven
// scroll timers, and the close back into the hidden state. Each tab's builder
// plugs in through tab_show (and tab_scroll for the timers).

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QLabel>
#include <QMenu>
#include <QRect>
#include <QStatusBar>
#include <QTabWidget>

#include "charts/qt/chart_view.h"
#include "charts/qt/page_host.h"
#include "indicators/analysis_frame.h"
#include "indicators/analysis_scroll.h"
#include "core/hand_over.h"
#include "platform/qt/desktop.h"
#include "platform/qt/form.h"
#include "platform/qt/image_control.h"

class QAction;

namespace tesmira {

struct app_context;
struct shell_state;

// What the window needs of the main window; set once all windows exist.
struct analysis_host {
  // Panel 0 of the main status bar.
  std::function<void(const std::string&)> set_main_status;
  // ts_zbpxz made visible by the tab rule (counted once), activated and
  // captioned; returns the sheet the window goes into.
  std::function<QWidget*(const std::string& sheet_caption)> show_sheet;
  // ts_zbpxz hidden, the tab count lowered only when it was visible.
  std::function<void()> hide_sheet;
  // Screen place and client size of ts_fxd, where the window shows unparented.
  std::function<QRect()> modal_area;
  // The wait banner f_showpic with a text, and its hiding.
  std::function<void(const std::string&)> show_banner;
  std::function<void()> hide_banner;
};

class Tf_tyzsd_modify;
class Tf_zj1;

class Tf_zbpxz : public form {
  Q_OBJECT
 public:
  Tf_zbpxz(app_context& ctx, shell_state& shell, dialogs& d);

  analysis_host host;
  // 田野走势图修改, the dialog of 修改田野图 (the tab makes one of its own when
  // none is given).
  Tf_tyzsd_modify* f_tyzsd_modify = nullptr;
  // 组件, the component dialog of 特性图表 (the tab makes one of its own when
  // none is given).
  Tf_zj1* f_zj1 = nullptr;
  // The range dialog 取值范围及分区: shown with the window's range, it
  // returns the range it holds when it closes. Unset, the range stays.
  std::function<std::pair<std::int32_t, std::int32_t>(std::int32_t low, std::int32_t high)> pick_range;

  // --- what the hand-over sets and the tabs read --------------------------------
  std::int32_t range_low = 0;
  std::int32_t range_high = 0;
  std::uint8_t display_mode = 0;  // 0 球+数字, 1 球, 2 方块+数字, 3 方块
  analysis_show_state show_state;
  // 显示次数 (rather than 显示百分比例) of 出现次数统计图, which
  // 遗漏层数统计图 follows.
  bool show_counts = true;
  // Every issue of the store, refilled on every show, for the tabs' issue
  // lists (start at start_issue_index, end at the last).
  std::vector<std::int32_t> issues;

  // The three show modes. The embedded and the modal one take a series
  // already in the test column; the scratch one swaps the history for the
  // rows while the window is open and puts it back exactly afterwards.
  void show_embedded(const analysis_handover& h);
  // The 过滤助手 of the value dialogs: the caller has set the analysed code or
  // formula itself, so only caption and range are taken. `entry_issue` is
  // the draw the opener stood on (the cursor goes back there on the close).
  modal_result show_modal_over(const std::string& caption, std::int32_t low, std::int32_t high,
                               std::optional<std::int32_t> entry_issue = {});
  modal_result show_scratch(const std::vector<scratch_row>& rows, const std::string& caption,
                            std::optional<range_override> range = {});
  // This window as the openers' hand-over shows it (the modal show over a
  // value dialog), with the shared analysed code and formula.
  analysis_window_port port();

  // What the condition editors and the main window do before a modal dialog
  // or a change of the history: the close step when the window is showing or
  // embedded, nothing otherwise.
  void close_analysis() { close_if_shown(); }

  std::string caption() const { return windowTitle().toStdString(); }
  std::string status_text() const { return status_panel0_->text().toStdString(); }
  void set_status_text(const std::string& text);
  int active_tab() const { return pc_zbpxz->currentIndex(); }

  // --- handlers -------------------------------------------------------------------
  void FormShow();
  void FormClose();
  void pc_zbpxzChange();
  void refresh_active_grid();
  // 分区及范围 of 特性图表 and 分项统计: the range dialog's range becomes the
  // window's (the caller rebuilds its tab).
  void b_fqfwClick();
  void pm_item_ballnumClick() { scrolling.set_display_mode(0); }
  void pm_item_ballClick() { scrolling.set_display_mode(1); }
  void pm_item_squarenumClick() { scrolling.set_display_mode(2); }
  void pm_item_squareClick() { scrolling.set_display_mode(3); }
  void pm_item_startmoveClick() { scrolling.start(scroll_menu_grid); }
  void N_stopmoveClick() { scrolling.stop(scroll_menu_grid); }
  void N_scroll_downClick() { scrolling.set_direction(scroll_menu_grid, true); }
  void n_scroll_upClick() { scrolling.set_direction(scroll_menu_grid, false); }
  void pm_item_slowClick() { scrolling.set_speed(scroll_menu_grid, speed_slow); }
  void pm_item_midClick() { scrolling.set_speed(scroll_menu_grid, speed_mid); }
  void pm_item_quickClick() { scrolling.set_speed(scroll_menu_grid, speed_quick); }
  void pm_item_veryquickClick() { scrolling.set_speed(scroll_menu_grid, speed_very_quick); }
  void mi_zsd_startClick() { scrolling.start(scroll_menu_chart); }
  void mi_zsd_stopClick() { scrolling.stop(scroll_menu_chart); }
  void mi_zsd_rightClick() { scrolling.set_direction(scroll_menu_chart, true); }
  void mi_zsd_leftClick() { scrolling.set_direction(scroll_menu_chart, false); }
  void mi_zsd_slowClick() { scrolling.set_speed(scroll_menu_chart, speed_slow); }
  void mi_zsd_midClick() { scrolling.set_speed(scroll_menu_chart, speed_mid); }
  void mi_zsd_quickClick() { scrolling.set_speed(scroll_menu_chart, speed_quick); }
  void mi_zsd_veryquickClick() { scrolling.set_speed(scroll_menu_chart, speed_very_quick); }
  void scroll_timer_tick(scroll_timer_id t) { scrolling.tick(t); }
  // Every timer off and both menus back on "停止滚动": the window closed, hid
  // or the kind changed, and nothing may move the shared cursor behind it.
  void stop_scrolling() { scrolling.stop_all(); }

  // Each tab's builder, run when the tab is shown (and by every show of the
  // window for 均值走势图 and 信号图); one timer step of a tab (+1 / -1).
  std::array<std::function<void()>, analysis_tab_count> tab_show;
  std::array<std::function<void(int)>, analysis_tab_count> tab_scroll;
  // What a tab resets or counts on every show of the window, before the
  // first tabs are drawn.
  std::array<std::function<void()>, analysis_tab_count> tab_window_shown;

  app_context& context() { return ctx_; }
  shell_state& shell() { return shell_; }

  // --- controls -------------------------------------------------------------------
  QTabWidget* pc_zbpxz;
  std::array<QWidget*, analysis_tab_count> sheets{};
  std::array<image_control*, analysis_tab_count> images{};  // null on the grid tabs
  std::array<chart_view*, analysis_tab_count> views{};      // the views of those images
  QStatusBar* StatusBar1;
  QMenu* pm1;
  QMenu* pm_zsd;
  QAction *pm_item_ballnum, *pm_item_ball, *pm_item_squarenum, *pm_item_square;
  QAction *pm_item_startmove, *N_stopmove, *N_scroll_down, *n_scroll_up;
  QAction *pm_item_slow, *pm_item_mid, *pm_item_quick, *pm_item_veryquick;
  QAction *mi_zsd_start, *mi_zsd_stop, *mi_zsd_right, *mi_zsd_left;
  QAction *mi_zsd_slow, *mi_zsd_mid, *mi_zsd_quick, *mi_zsd_veryquick;
  std::array<timer*, scroll_timer_count> timers{};
  // The two menus' choices and the seven timers.
  page_scroll_host scrolling;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void take_series(const std::string& caption, std::int32_t low, std::int32_t high);
  void place_unparented();
  void close_if_shown();
  // The shared cursor is the window's own while the window is on screen
  // (its charts and timers scroll it). Whenever it leaves the screen (closed
  // in any way, its sheet hidden or left for another tab) the cursor goes
  // back to where the opener, or the page shown meanwhile, had it; back on
  // screen without a new show, the window takes up its own place again.
  void begin_cursor_scope(std::optional<std::int32_t> entry_issue);
  void leave_screen();
  void enter_screen();
  std::optional<std::int32_t> current_issue() const;
  void go_to_issue(std::int32_t issue);

  app_context& ctx_;
  shell_state& shell_;
  QLabel* status_panel0_;
  bool in_show_ = false;
  bool on_screen_ = false;
  std::optional<std::int32_t> outside_issue_;  // where the cursor goes when the window leaves
  std::optional<std::int32_t> own_issue_;      // where the window left it
};

}  // namespace tesmira
