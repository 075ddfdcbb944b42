#pragma once
// The analysis window on a context of its own: a random history of the 6 of
// 33 + 1 of 16 kind with its test column filled, scripted boxes, and a plain
// widget standing in for the main window's sheet ts_zbpxz, in which the window
// is shown embedded as the main window shows it.
//
// A test file derives its fixture and passes what its tabs need otherwise;
// the two hooks place its dialogs and settings at the point of the set-up
// where the window would meet them in the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>

#include "charts/chart_render.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/qt/controls.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/recording_canvas.h"
#include "platform/temp_folder.h"
#include "platform_qt/page_fixture.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira::test {

struct analysis_window_setup {
  int draws = 200;
  // The value the test column takes on each draw; empty leaves the column as
  // the history made it, for a window whose opener computes the series.
  std::function<std::int32_t(t_s_dm&)> series = [](t_s_dm& ds) { return ds.field(1); };
  // False leaves the window unshown and the sheet's host calls unset, for a
  // test that opens it through its own opener.
  bool embedded = true;
  QSize sheet_size{1200, 800};
  analysis_handover handover{.caption = "红一", .range_low = 1, .range_high = 33};
  // A folder of its own as app_dir, so that the files a tab writes stay out
  // of the working folder.
  bool own_app_dir = false;
};

struct analysis_window_fixture : ::testing::Test, testing::with_qt_app {
  // First, so that the folder outlives everything that may hold a file in it.
  std::optional<testing::temp_folder> dir;
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  QWidget sheet;  // stands in for the main window's ts_zbpxz
  std::unique_ptr<Tf_zbpxz> a;

  explicit analysis_window_fixture(analysis_window_setup s = {}) : how(std::move(s)) {}

  void SetUp() override {
    ctx.messages = &sink;
    if (how.own_app_dir) ctx.app_dir = dir.emplace().dir();
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
    before_history();
    test::fill_history(ctx, test::random_rows(ctx, how.draws));
    if (how.series) set_series(how.series);
    a = std::make_unique<Tf_zbpxz>(ctx, shell, boxes);
    before_show();
    if (HasFatalFailure() || !how.embedded) return;
    a->host.show_sheet = [this](const std::string&) { return &sheet; };
    sheet.resize(how.sheet_size);
    sheet.show();
    a->show_embedded(how.handover);
    testing::process_events();
  }
  void TearDown() override { EXPECT_TRUE(boxes.all_answered()); }

  // The kind and the shell as the window finds them, before the history is made.
  virtual void before_history() {}
  // The window made, not yet shown: its dialogs and the hooks to its opener.
  virtual void before_show() {}

  // Fills the test column and puts the cursor 36 draws before the last: a
  // view from there has draws on both sides to scroll to.
  void set_series(const std::function<std::int32_t(t_s_dm&)>& value_of) {
    t_s_dm& ds = ctx.draw_store;
    for (int r = 1; r <= ds.count(); ++r) {
      ds.go_to(r);
      ds.set_work_field(test_column, value_of(ds));
    }
    ds.go_to(std::max(ds.count() - 36, 1));
  }
  template <class T>
  T* control(const char* name) {
    T* c = a->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  void show_tab(int tab) {
    a->pc_zbpxz->setCurrentIndex(tab);
    testing::process_events();
  }
  // The scene the tab's view would draw now.
  chart_scene scene(int tab) {
    chart_view* v = a->views[static_cast<std::size_t>(tab)];
    return v->scene_for({1000, 500}, v->shown());
  }
  // The same scene on the recording canvas.
  recording_canvas drawn(int tab) {
    recording_canvas cv;
    render(cv, scene(tab));
    return cv;
  }
  // Whether anything but white is in the image, looked for on a sparse grid.
  static bool drawn(image_control* image) { return test::image_drawn(image); }

 private:
  analysis_window_setup how;
};

}  // namespace tesmira::test
