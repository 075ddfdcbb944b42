#pragma once
// The comprehensive page inside the whole program, over the real 双色球
// history: its tests drive the page and the windows it opens.

#include <gtest/gtest.h>

#include "analysis/qt/tf_fxd.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform_qt/qt_test_app.h"
#include "program_fixture.h"

namespace tesmira::test {

struct fxd_program_fixture : program_fixture {
  void SetUp() override {
    build_windows();
    load_ssq_history();
  }
  void TearDown() override { close_windows(); }
  Tf_fxd& page() { return w->window<Tf_fxd>("f_fxd"); }
  Tf_zbpxz& analysis() { return w->window<Tf_zbpxz>("f_zbpxz"); }
  // The page's tab made current, as a click on it does (a tab is built at
  // its first showing).
  void show_tab(int tab) {
    page().pc_redfxd->setCurrentIndex(tab);
    testing::process_events();
  }
  // A control of the page by its object name; a missing one fails the test.
  template <class T>
  T* control(const char* name) {
    T* c = page().findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
};

}  // namespace tesmira::test
