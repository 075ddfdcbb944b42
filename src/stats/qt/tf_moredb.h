#pragma once
// The more-charts page f_moredb 更多图表: six tabs of pattern grids and
// charts over the draw history. The frame is here: creation, what every show
// refills, the close back to the first tab, the mouse wheel. Each tab's
// builder adds its controls to its sheet and plugs its steps into the hooks.

#include <array>
#include <functional>

#include <QMenu>
#include <QTabWidget>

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

  // --- hooks of the tabs ------------------------------------------------------------
  // The tab's show step: run when it becomes active (the page's show runs
  // 综合形态's).
  std::array<std::function<void()>, moredb_tab_count> tab_show;
  // What a tab refills on every show of the page, before 综合形态 is drawn.
  std::array<std::function<void()>, moredb_tab_count> page_shown;
  // One notch of the wheel while the tab is active (+1 later, -1 earlier).
  std::array<std::function<void(int)>, moredb_tab_count> tab_wheel;

  app_context& context() { return ctx_; }
  shell_state& shell() { return shell_; }
  settings_store& settings() { return settings_; }
  int active_tab() const { return pc_moredb->currentIndex(); }

  QTabWidget* pc_moredb;
  std::array<QWidget*, moredb_tab_count> sheets{};
  // The popup menu of the three chart images (their tabs fill it).
  QMenu* pm_zsd;

 private:
  app_context& ctx_;
  shell_state& shell_;
  settings_store& settings_;
  bool in_show_ = false;
};

}  // namespace tesmira
