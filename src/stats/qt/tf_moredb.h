#pragma once
// The more-charts page f_moredb 更多图表: six tabs of pattern grids and
// charts over the draw history. The frame is here: creation, what every show
// refills, the close back to the first tab, the mouse wheel. Each tab's
// builder adds its controls to its sheet and plugs its steps into the hooks.

#include <array>
#include <functional>

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "charts/qt/page_host.h"
#include "platform/canvas.h"
#include "platform/qt/form.h"
#include "stats/moredb_frame.h"

namespace tesmira {

struct app_context;
struct shell_state;
class settings_store;

class Tf_moredb : public form {
  Q_OBJECT
 public:
  Tf_moredb(app_context& ctx, shell_state& shell, dialogs& d, settings_store& settings);

  void FormShow();
  void FormClose();
  void pc_moredbChange();
  // delta > 0 when the wheel turns away from the user.
  void FormMouseWheel(int delta);

  // pm_zsd: automatic scrolling of the active chart tab and 清除选号区.
  void mi_zsd_startClick() { scrolling.start(0); }
  void mi_zsd_stopClick() { scrolling.stop(0); }
  void n_clearClick();
  // A tick of a chart tab's timer: one draw on while its tab is active, else
  // the timer stops and the menu says so.
  void chart_timer_tick(int tab);

  // --- hooks of the tabs ------------------------------------------------------------
  // The tab's show step: run when it becomes active (the page's show runs
  // 综合形态's).
  std::array<std::function<void()>, moredb_tab_count> tab_show;
  // What a tab refills on every show of the page, before 综合形态 is drawn.
  std::array<std::function<void()>, moredb_tab_count> page_shown;
  // One notch of the wheel while the tab is active (+1 later, -1 earlier);
  // automatic scrolling steps the chart tabs through it too.
  std::array<std::function<void(int)>, moredb_tab_count> tab_wheel;
  // 清除选号区 on the active chart tab.
  std::array<std::function<void()>, moredb_tab_count> tab_clear_picks;
  // What a tab drops when the history changed as a whole: its positions,
  // picks and results of the old draws.
  std::array<std::function<void()>, moredb_tab_count> tab_history_changed;
  void history_changed() override;

  app_context& context() { return ctx_; }
  shell_state& shell() { return shell_; }
  settings_store& settings() { return settings_; }
  int active_tab() const { return pc_moredb->currentIndex(); }

  QTabWidget* pc_moredb;
  std::array<QWidget*, moredb_tab_count> sheets{};
  // The popup menu of the three chart images.
  QMenu* pm_zsd;
  QAction* mi_zsd_start = nullptr;
  QAction* mi_zsd_stop = nullptr;
  QAction* n_scroll_down = nullptr;
  QAction* n_scroll_up = nullptr;
  QAction* mi_zsd_slow = nullptr;
  QAction* mi_zsd_mid = nullptr;
  QAction* mi_zsd_quick = nullptr;
  QAction* mi_zsd_veryquick = nullptr;
  QAction* n_clear = nullptr;
  // The menu's choices and the timers T_whfb, t_extend and t_tyzsd.
  page_scroll_host scrolling;

  // Background of a code cell of 综合形态, by the code 0 .. 9.
  const std::array<color, 10>& code_colors() const { return code_colors_; }

 protected:
  // Another main page came to the front or the page closed: a chart nobody
  // sees scrolls no further, and its menu says so.
  void hideEvent(QHideEvent* e) override;

 private:
  app_context& ctx_;
  shell_state& shell_;
  settings_store& settings_;
  bool in_show_ = false;
  std::array<color, 10> code_colors_{};
};

}  // namespace tesmira
