// Where windows stand on a real X server with a window manager, read from
// the window manager's frames: offscreen a window has no frame, and the
// faults of placing one by its inside where its frame belongs (a title bar
// of 20 pixels) cannot be seen there.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "analysis/qt/tf_regularzbzh.h"
#include "combine/condition_model.h"
#include "conditions/qt/tf_getchoiceextend.h"
#include "core/app_context.h"
#include "core/shell_state.h"
#include "core/test_history.h"
#include "formulas/qt/tf_bh.h"
#include "formulas/qt/tf_collectgs.h"
#include "formulas/qt/tf_tdsh.h"
#include "indicators/qt/tf_fqfw.h"
#include "indicators/qt/tf_tyzsd_modify.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/qt/text_viewer.h"
#include "platform/temp_folder.h"
#include "shell/scheme_files.h"
#include "platform_qt/qt_test_app.h"
#include "window_ready.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::box;
using testing::run_events_until;
using testing::session;

struct real_x_place : ::testing::Test {
  void SetUp() override {
    if (!session->ok()) GTEST_SKIP() << session->why();
    ASSERT_TRUE(screen.ok());
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
  }
  // The frame of w once the window manager has framed it and it stood still
  // for a while (it reports a move in steps): 600 ms by the clock, which a
  // count of looks is not on a loaded machine. A loaded machine (every test
  // program starting its own server at once) may take seconds to map it.
  box settled_frame(QWidget& w) {
    const auto id = static_cast<std::uint32_t>(w.winId());
    box last{};
    QElapsedTimer t, still;
    t.start();
    still.start();
    while (t.elapsed() < testing::hang_bound_ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(20);
      const box now = screen.viewable(id) ? screen.frame_of(id) : box{};
      if (now != last || now.width == 0) still.start();
      last = now;
      if (now.width > 0 && still.elapsed() >= 600) break;
    }
    return last;
  }
  // Runs events until the window manager has taken w off the screen.
  void gone(QWidget& w) {
    const auto id = static_cast<std::uint32_t>(w.winId());
    run_events_until([&] { return !screen.viewable(id); }, testing::hang_bound_ms);
  }
  testing::screen_reader screen{session ? session->display() : std::string()};
  scripted_dialogs boxes;
};

// 收集公式 moved by the user, closed and opened again (by 收集当前公式)
// stands where the user left it, at every reopening.
TEST_F(real_x_place, the_formula_collection_opened_again_stands_where_the_user_left_it) {
  testing::temp_folder dir;
  app_context ctx;
  ctx.app_dir = dir.path() + "/";
  test::use_kind(ctx, 6, 1, 33, 2, 1, 12);
  test::fill_history(ctx, test::random_rows(ctx, 60, 3));
  kind_schemes schemes = load_kind_schemes(ctx.app_dir, 0);
  Tf_tdsh page(ctx, boxes);
  Tf_collectgs c(ctx, boxes);
  page.attach_schemes(schemes);
  page.f_collectgs = &c;
  page.setGeometry(100, 80, 900, 600);
  page.show_window();
  settled_frame(page);
  auto collect = [&] { page.tab(scheme_tab::fqtd).collectgs->click(); };

  collect();
  const box first = settled_frame(c);
  ASSERT_GT(first.width, 0) << "收集公式 did not come on screen";
  screen.move_window(static_cast<std::uint32_t>(c.winId()), first.x + 150, first.y + 90);
  const box moved = settled_frame(c);
  ASSERT_NE(moved, first) << "the window manager did not move the window";
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(c.close_window());
    gone(c);
    collect();
    EXPECT_EQ(settled_frame(c), moved);
  }
  c.hide_window();
  page.hide_window();
}

// 取值选择 is centred on the screen by its frame at every showing, so it
// stands at one place however often it is opened.
TEST_F(real_x_place, the_value_choice_stands_centred_at_every_showing) {
  app_context ctx;
  shell_state shell;
  condition_model model;
  const QRect whole = QGuiApplication::primaryScreen()->geometry();
  shell.screen_width = whole.width();
  shell.screen_height = whole.height();
  Tf_getchoiceextend dlg(ctx, shell, boxes);
  dlg.lists = &model;
  dlg.choice_set_range(0, 33);
  std::vector<box> shown;
  for (int round = 0; round < 4; ++round) {
    QTimer::singleShot(0, &dlg, [&] {
      shown.push_back(settled_frame(dlg));
      dlg.set_modal_result(modal_result::cancel);
    });
    dlg.show_modal();
    gone(dlg);
  }
  ASSERT_EQ(shown.size(), 4u);
  const box& f = shown.front();
  EXPECT_NEAR(f.x, (whole.width() - f.width) / 2, 1) << f;
  EXPECT_NEAR(f.y, (whole.height() - f.height) / 2, 1) << f;
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], f) << "showing " << i + 1;
}

// The dialogs that centre themselves as they open (分区范围, the groups of
// 田野走势图, 常用指标组合设置 over the page) stand centred by their frames,
// not a title bar's height off, at every showing; the text viewer stands
// so over the page at its first showing and comes back there.
TEST_F(real_x_place, the_self_centring_dialogs_stand_centred_by_their_frames) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  form owner(boxes);
  owner.setGeometry(area.left() + 40, area.top() + 60, 700, 500);
  owner.show_window();
  const box over = settled_frame(owner);
  ASSERT_GT(over.width, 0);
  const QRect owner_frame(over.x, over.y, over.width, over.height);

  // The frame a modal showing settles at; the showing is then cancelled.
  auto modal_frame = [&](form& w, const std::function<void()>& open) {
    box f;
    QTimer::singleShot(0, &w, [&] {
      f = settled_frame(w);
      w.set_modal_result(modal_result::cancel);
    });
    open();
    return f;
  };
  Tf_fqfw range(boxes);
  Tf_tyzsd_modify groups(boxes);
  Tf_regularzbzhset combinations(boxes);
  text_viewer viewer(boxes);
  struct dialog {
    const char* what;
    QRect centred_on;
    std::function<box()> open;
  };
  const dialog cases[] = {
      {"分区范围", area, [&] { return modal_frame(range, [&] { range.pick_range(3, 9); }); }},
      {"田野走势图的组", area, [&] { return modal_frame(groups, [&] { groups.edit_lines({}); }); }},
      {"常用指标组合设置", owner_frame,
       [&] { return modal_frame(combinations, [&] { combinations.edit_lines({"a b"}); }); }},
      {"the text viewer", owner_frame,
       [&] {
         viewer.show_lines("text", {"one", "two"});
         const box f = settled_frame(viewer);
         viewer.close_window();
         return f;
       }},
  };
  for (const dialog& d : cases) {
    SCOPED_TRACE(d.what);
    std::vector<box> shown;
    // Each opening once the owner has the focus, the one before gone.
    const auto owner_active = [&] {
      return run_events_until([&] { return QGuiApplication::focusWindow() == owner.windowHandle(); },
                              testing::hang_bound_ms);
    };
    for (int round = 0; round < 2; ++round) {
      owner.activateWindow();
      owner_active();
      shown.push_back(d.open());
      owner_active();
    }
    const box& f = shown.front();
    ASSERT_GT(f.width, 0) << "the dialog did not come on screen";
    // Centred, and whole on the screen (the viewer is wider than its page).
    const QRect& c = d.centred_on;
    const int x = std::clamp(c.left() + (c.width() - f.width) / 2, area.left(), area.right() + 1 - f.width);
    const int y = std::clamp(c.top() + (c.height() - f.height) / 2, area.top(), area.bottom() + 1 - f.height);
    EXPECT_NEAR(f.x, x, 1) << f;
    EXPECT_NEAR(f.y, y, 1) << f;
    EXPECT_EQ(shown[1], f) << "showing 2";
  }
  owner.hide_window();
}

// A window the user asks to make smaller than the program lets it be, or
// one whose least size the program raises, keeps its whole frame on the
// screen; a move of the user's own may leave part of it off.
TEST_F(real_x_place, a_window_brought_to_its_least_size_keeps_its_frame_on_the_screen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct step {
    const char* what;
    std::function<void(form&, std::uint32_t)> act;
  };
  const step steps[] = {
      {"the user asks for less than the least size",
       [&](form&, std::uint32_t id) { screen.resize_window(id, 300, 200); }},
      {"the program raises the least size",
       [&](form& w, std::uint32_t) { w.setMinimumSize(area.width() - 300, 300); }},
  };
  for (const step& s : steps) {
    SCOPED_TRACE(s.what);
    form w(boxes);
    w.setMinimumSize(area.width() - 400, 300);
    w.resize(area.width() - 350, 500);
    w.show_window();
    const auto id = static_cast<std::uint32_t>(w.winId());
    settled_frame(w);
    // Dragged by the user half off the right edge: it stays there.
    screen.move_window(id, area.right() - (area.width() - 350) / 2, area.top() + 40);
    const box dragged = settled_frame(w);
    ASSERT_GT(dragged.right(), area.right() + 1) << dragged;
    s.act(w, id);
    const box after = settled_frame(w);
    EXPECT_EQ(after.width - dragged.width, w.minimumWidth() - (area.width() - 350)) << after;
    EXPECT_LE(after.right(), area.right() + 1) << after;
    EXPECT_GE(after.x, area.left()) << after;
    EXPECT_EQ(after.y, dragged.y) << after;
    w.hide_window();
  }
}

// 数据变换 shown the first time fills the comprehensive page's place below
// the main menu by its frame. Shown while the window manager was slow to
// frame it, it was placed by a frame the toolkit reported before there was
// one (the window's old size, or a frame not sized yet), and stood for good
// two pixels wider than the screen with its bottom edge off it.
TEST_F(real_x_place, a_window_framed_late_stands_by_its_frame_on_the_screen) {
  testing::temp_folder dir;
  app_context ctx;
  ctx.app_dir = dir.path() + "/";
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  test::fill_history(ctx, test::random_rows(ctx, 60, 3));
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The page's place in the maximised main window: the screen's width,
  // below the title bar and the menu, above the status bar.
  const QRect page(area.left(), area.top() + 39, area.width(), area.height() - 59);
  Tf_bh bh(ctx, boxes);
  bh.modal_area = [&] { return page; };
  // The window manager has made the frame and put the window in it, and is
  // slow to go on.
  const auto id = static_cast<std::uint32_t>(bh.winId());
  testing::program_hears heard(id, screen.mark_atom());
  const std::uint32_t frame = screen.put_in_unsized_frame(id);
  // Shown only once the program has heard of the frame and of its place in
  // it (the mark comes behind both).
  screen.mark(id);
  ASSERT_TRUE(run_events_until([&] { return heard.marks > 0; }, testing::hang_bound_ms));
  ASSERT_EQ(heard.reparented, 1) << "the program did not hear of the frame";
  testing::process_events();
  bh.show_window();
  // Mapped in the frame, not on the screen; and the program has heard back
  // of all it asked at its showing (the map, its placement) before the
  // window manager takes the window.
  testing::program_requests_carried_out();
  screen.mark(id);
  ASSERT_TRUE(run_events_until([&] { return heard.marks > 1; }, testing::hang_bound_ms));
  ASSERT_TRUE(screen.mapped(id));
  ASSERT_FALSE(screen.viewable(id)) << "the window came on screen before the window manager framed it";
  ASSERT_EQ(heard.mapped, 1) << "the program did not hear of its map";
  testing::process_events();
  screen.take_out_of_frame(id, frame);
  const box f = settled_frame(bh);
  ASSERT_GT(f.width, 0) << "数据变换 did not come on screen";
  EXPECT_EQ(f.x, page.left()) << f;
  EXPECT_EQ(f.y, page.top()) << f;
  EXPECT_LE(f.right(), area.right() + 1) << f;
  EXPECT_LE(f.bottom(), area.bottom() + 1) << f;
  bh.hide_window();
}

}  // namespace
}  // namespace tesmira
