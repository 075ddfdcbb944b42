// A chart after the window manager maximised its window and restored it:
// offscreen no window manager changes a window's size, and the picture left
// from the maximised window (cut at the restored image's edges) cannot be
// seen there.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <QWidget>

#include "charts/qt/chart_view.h"
#include "core/app_context.h"
#include "core/draw_store.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "indicators/analysis_frame.h"
#include "indicators/qt/tf_zbpxz.h"
#include "platform/message_sink.h"
#include "platform/qt/image_control.h"
#include "platform/qt/scripted_dialogs.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::session;

// Pumps events until `done` holds (a loaded machine may take seconds to
// have the window manager act; the bound only catches a hang); then until
// `size` has stood still for half a second by the clock, so that the
// resizes the window manager reports in steps have all arrived.
bool pump_until(const std::function<bool()>& done, const std::function<int()>& size) {
  QElapsedTimer t;
  t.start();
  bool held = false;
  while (t.elapsed() < testing::hang_bound_ms && !(held = done())) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  QElapsedTimer still;
  still.start();
  int last = size();
  while (still.elapsed() < 500 && t.elapsed() < testing::hang_bound_ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
    if (size() != last) {
      last = size();
      still.start();
    }
  }
  return held;
}

// 信号图 in the window maximised, then restored: the chart is drawn for the
// restored image, as a fresh drawing at that size is, not the maximised
// picture cut at its right and bottom.
TEST(real_x_chart, the_signal_chart_fits_its_image_after_the_window_is_restored) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  app_context ctx;
  shell_state shell;
  recording_message_sink sink;
  scripted_dialogs boxes;
  boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  ctx.messages = &sink;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::random_rows(ctx, 200));
  t_s_dm& ds = ctx.draw_store;
  for (int r = 1; r <= ds.count(); ++r) {
    ds.go_to(r);
    ds.set_work_field(test_column, ds.field(1) + ds.field(2));
  }
  ds.go_to(ds.count() - 36);

  QWidget top;  // the window the analysis window is embedded in
  top.resize(900, 640);
  Tf_zbpxz a(ctx, shell, boxes);
  a.host.show_sheet = [&top](const std::string&) { return &top; };
  top.show();
  a.show_embedded({.caption = "红一加红二", .range_low = 3, .range_high = 65, .formula = "z_num1+z_num2"});
  a.pc_zbpxz->setCurrentIndex(tab_ftc);
  image_control* image = a.images[tab_ftc];
  const auto width = [image] { return image->width(); };
  ASSERT_TRUE(pump_until([image] { return image->isVisible() && image->width() > 100; }, width));
  const int restored_width = image->width();

  top.showMaximized();
  ASSERT_TRUE(pump_until([&] { return image->width() > restored_width + 200; }, width)) << image->width();
  const int maximised_width = image->width();
  top.showNormal();
  ASSERT_TRUE(pump_until([&] { return image->width() < maximised_width - 200; }, width)) << image->width();

  const auto on_screen = [image] { return image->picture().copy(0, 0, image->width(), image->height()); };
  const QImage shown = on_screen();
  a.views[tab_ftc]->redraw();
  EXPECT_EQ(shown, on_screen());
  a.close_window();
}

}  // namespace
}  // namespace tesmira
