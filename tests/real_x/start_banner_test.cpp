// The start's wait banner on a real X server, with a window manager and
// without: the main window is maximised by the window manager some time
// after the program asks (or by the program itself where none is), and
// drawn at its new size after that. A banner gone before left the window at
// its first size and empty for a while, and clicks aimed at the page went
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
#include "platform_qt/qt_test_app.h"
#include "window_ready.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::session;

// What the screen shows of the main window the moment the banner comes and
// the moment it goes.
struct at_banner : QObject {
  testing::screen_reader& screen;
  QWidget& banner;
  QWidget& main;
  bool shown = false, gone = false;
  testing::box frame_at_show, inside_at_show, banner_at_show;
  testing::box frame_at_gone, inside_at_gone;
  int dark_in_lower_half = 0;
  at_banner(testing::screen_reader& s, QWidget& b, QWidget& m) : screen(s), banner(b), main(m) {
    banner.installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != &banner) return false;
    const auto id = static_cast<std::uint32_t>(main.winId());
    if (e->type() == QEvent::Show && !shown) {
      shown = true;
      frame_at_show = screen.frame_of(id);
      inside_at_show = screen.inside_of(id);
      // Placed before it is shown: where the program asked it to stand.
      banner_at_show = {banner.x(), banner.y(), banner.width(), banner.height()};
    }
    if (e->type() == QEvent::Hide && shown && !gone) {
      gone = true;
      frame_at_gone = screen.frame_of(id);
      inside_at_gone = screen.inside_of(id);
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

// The start's banner (a notice page slow to come) stands over the main
// window maximised: with a window manager it maximises the window, without
// one the window takes the screen's free area itself. Before, the banner
// stood over the window at its first size (1028 x 578 in the top left
// corner, the banner off its centre), maximised only after the banner went;
// and with no window manager it stayed at that size for good, the pages
// drawn over each other in it.
class real_x_start : public ::testing::TestWithParam<bool> {};

TEST_P(real_x_start, the_main_window_stands_maximised_while_the_start_s_banner_stands_and_after) {
  if (!session->ok()) GTEST_SKIP() << session->why();
  const bool with_manager = GetParam();
  const testing::desktop_for_test desktop(with_manager);
  ASSERT_TRUE(desktop.ready()) << "openbox did not end";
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
  at_banner seen(screen, banner, main);
  shell.screen_width = 1280;
  main.show_window();
  ASSERT_TRUE(fetched);
  ASSERT_TRUE(seen.shown) << "the banner never came";
  ASSERT_TRUE(seen.gone) << "the banner never went";
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const testing::box whole{area.x(), area.y(), area.width(), area.height()};
  // With a window manager its frame fills the area, without one the window itself.
  const testing::box& at_show = with_manager ? seen.frame_at_show : seen.inside_at_show;
  const testing::box& at_gone = with_manager ? seen.frame_at_gone : seen.inside_at_gone;
  EXPECT_EQ(at_show, whole) << "as the banner came";
  EXPECT_EQ(at_gone, whole) << "as the banner went";
  const testing::box& b = seen.banner_at_show;
  EXPECT_NEAR(b.x + b.width / 2, at_show.x + at_show.width / 2, 1) << "the banner stood at " << b;
  EXPECT_NEAR(b.y + b.height / 2, at_show.y + at_show.height / 2, 1) << "the banner stood at " << b;
  EXPECT_LT(seen.dark_in_lower_half, area.width() * 20) << "the main window was not drawn at its size";
  EXPECT_FALSE(banner.isVisible());
  // And it stays so once the start is over.
  testing::process_events();
  testing::program_requests_carried_out();
  const auto id = static_cast<std::uint32_t>(main.winId());
  EXPECT_EQ(with_manager ? screen.frame_of(id) : screen.inside_of(id), whole) << "after the start";
}

INSTANTIATE_TEST_SUITE_P(window_manager, real_x_start, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return std::string(i.param ? "with_openbox" : "without_one");
                         });

}  // namespace
}  // namespace tesmira
