#pragma once
// The comprehensive page on a context of its own: the 6 of 33 + 1 of 16 kind
// with a random history (or the real 双色球 history of tests/data), a fresh
// folder as app_dir (with database/ and save/, so the list files the page
// creates stay out of the working folder), settings in that folder, scripted
// boxes, the two dialogs of 设置 of the common combination lists
// (f_regularzbzhset with its entry dialog, 辅助输入 unset) wired as the
// program wires them, and a plain widget standing in for the main window's
// sheet ts_fxd, into which the page is embedded and shown as the main window
// does it.
//
// A test file derives its fixture (or uses fxd_fixture as it stands) and
// passes what it needs in fxd_setup; the two hooks place its files and boxes
// at the point of the set-up where the page would meet them in the program:
//
//   struct my_tab : test::fxd_fixture {
//     my_tab() : fxd_fixture({.draws = 120}) {}
//     void before_create() override { write_save_file("zbzhfx.txt", {"a        z_num1"}); }
//   };
//   TEST_F(my_tab, ...) { show_tab(fxd_zbzhfx); auto* b = control<button>("b_zbzhfx_set"); ... }

#include <QSize>

#include "analysis/fxd_frame.h"
#include "analysis/qt/tf_fxd.h"
#include "analysis/qt/tf_regularzbzh.h"
#include "platform/qt/controls.h"
#include "platform_qt/page_fixture.h"

namespace tesmira::test {

struct fxd_setup {
  // Draws of the random history (0: an empty history); ignored with real_history.
  int draws = 200;
  unsigned seed = 12345;
  // The 2,054 draws of tests/data/ssq-6of33-1of16.txt in place of random ones.
  bool real_history = false;
  // False leaves the page made but neither embedded nor shown, for a test
  // that shows it itself (or looks at creation alone).
  bool shown = true;
  QSize sheet_size{1400, 900};
};

struct fxd_fixture : page_fixture<Tf_fxd, fxd_setup> {
  Tf_regularzbzhset lists_dialog{boxes};
  Tf_regularzbzh entry_dialog{boxes};

  explicit fxd_fixture(fxd_setup s = {}) : page_fixture(std::move(s)) {}

  void show_tab(int tab) {
    w->pc_redfxd->setCurrentIndex(tab);
    testing::process_events();
  }

 protected:
  void page_made() override {
    w->f_regularzbzhset = &lists_dialog;
    lists_dialog.f_regularzbzh = &entry_dialog;
  }
};

}  // namespace tesmira::test
