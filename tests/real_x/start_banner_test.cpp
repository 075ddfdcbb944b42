// The start's wait banner on a real X server with a window manager: the main
// window is maximised by the window manager some time after the program asks,
// and drawn at its new size after that. A banner gone before left the window
// at its first size and empty for a while, and clicks aimed at the page went
// elsewhere.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>

#include "core/app_context.h"
#include "core/shell_state.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/settings_store.h"
#include "platform/temp_folder.h"
#include "shell/qt/banner_windows.h"
#include "shell/qt/main_window.h"
#include "shell/web_update.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::session;

// What the screen shows of the main window the moment the banner goes.
struct at_banner_gone : QObject {
  testing::screen_reader& screen;
  QWidget& banner;
  QWidget& main;
  bool seen = false;
  testing::box frame;
  int dark_in_lower_half = 0;
  at_banner_gone(testing::screen_reader& s, QWidget& b, QWidget& m) : screen(s), banner(b), main(m) {
    banner.installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &banner && e->type() == QEvent::Hide && !seen) {
      seen = true;
      const auto id = static_cast<std::uint32_t>(main.winId());
      frame = screen.frame_of(id);
      testing::screen_pixels p = screen.read_window(id);
      // The status bar's text and the tab row's lines, or black where
      // nothing was drawn yet: the lower half holds little dark when drawn.
      if (!p.rgb.empty())
        for (int y = p.height / 2; y < p.height; ++y)
          for (int x = 0; x < p.width; ++x)
            if (p.at(x, y) == 0) ++dark_in_lower_half;
    }
    return false;
  }
};

TEST(real_x_start, the_start_s_banner_goes_once_the_main_window_stands_maximised_and_drawn) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  testing::temp_folder dir;
  settings_store settings(dir.path() + "/config");
  settings.open_key(settings_key, true);
  settings.write_string(notice_address_value, "http://notice.test/");
  settings.close_key();
  app_context ctx;
  shell_state shell;
  scripted_dialogs boxes;
  Tf_main main(ctx, shell, boxes, settings, dir.path() + "/");
  Tf_showpic banner(boxes);
  main_pages pages;
  pages.f_showpic = &banner;
  main.attach_pages(pages);
  main.end_application = [] {};
  // A notice server slow to answer: the event loop runs behind the banner.
  bool fetched = false;
  main.fetch_page = [&](const std::string&) {
    QEventLoop loop;
    QTimer::singleShot(800, &loop, &QEventLoop::quit);
    loop.exec();
    fetched = true;
    return std::optional<std::string>();
  };
  testing::screen_reader screen(session->display());
  ASSERT_TRUE(screen.ok());
  at_banner_gone gone(screen, banner, main);
  shell.screen_width = 1280;
  main.show_window();
  ASSERT_TRUE(fetched);
  ASSERT_TRUE(gone.seen) << "the banner never went";
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(gone.frame, (testing::box{area.x(), area.y(), area.width(), area.height()}))
      << "at the banner's going the main window's frame stood at " << gone.frame.x << "," << gone.frame.y << " "
      << gone.frame.width << "x" << gone.frame.height;
  EXPECT_LT(gone.dark_in_lower_half, area.width() * 20) << "the main window was not drawn at its size";
  EXPECT_FALSE(banner.isVisible());
}

}  // namespace
}  // namespace tesmira
