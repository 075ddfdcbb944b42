// The wait banner on a real X server with a window manager: the work that
// follows a banner holds the user-interface thread, so whatever the screen
// shows of the banner when the work starts is what the user sees until it
// ends. The screen is read through a connection of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <QApplication>

#include "combine/combination_engine.h"
#include "combine/result_list.h"
#include "combine/result_store.h"
#include "conditions/qt/result_list_view.h"
#include "core/app_context.h"
#include "core/test_history.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform/temp_folder.h"
#include "shell/qt/banner_windows.h"
#include "x_session.h"

namespace tesmira {
namespace {

using testing::session;

constexpr std::uint32_t aqua = 0x00FFFF;

struct real_x : ::testing::Test {
  void SetUp() override {
    if (!session->ok()) GTEST_SKIP() << session->why();
  }
};

// Painted: mostly the banner's own colour, with the dark strokes of its text.
::testing::AssertionResult painted_with_text(const testing::screen_pixels& p) {
  if (p.rgb.empty()) return ::testing::AssertionFailure() << "the banner is not on screen";
  const int all = p.width * p.height;
  const int background = testing::count_colour(p, aqua);
  const int text = testing::count_dark(p);
  if (background * 2 < all)
    return ::testing::AssertionFailure() << "blank banner: " << background << " of " << all << " pixels in its colour";
  if (text < 40) return ::testing::AssertionFailure() << "no text on the banner: " << text << " dark pixels";
  return ::testing::AssertionSuccess();
}

TEST_F(real_x, the_banner_is_on_screen_with_its_text_before_the_work_starts) {
  qt_dialogs boxes;
  Tf_showpic banner(boxes);
  testing::screen_reader screen(session->display());
  ASSERT_TRUE(screen.ok());
  // Shown again after a hide, and with a longer text (a new size).
  for (const char* text : {"正在过滤中，请稍候...", "正在对奖中，请稍候...", "正在载入组号，请稍候... 1234567890"}) {
    SCOPED_TRACE(text);
    banner.show_text(text);
    // From here on the thread would be busy: nothing of Qt runs any more.
    EXPECT_TRUE(painted_with_text(screen.read_window(static_cast<std::uint32_t>(banner.winId()))));
    banner.show_text({});
    QCoreApplication::processEvents();
  }
}

// A real long step of the combination page: 载入组号 of a big result file,
// the screen read from another thread while the load holds this one.
TEST_F(real_x, the_combination_list_s_load_shows_a_painted_banner_while_it_reads) {
  testing::temp_folder dir;
  {
    result_store rows;
    rows.clear(6);
    std::uint8_t row[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 1'500'000; ++i) {
      row[5] = static_cast<std::uint8_t>(6 + i % 28);
      rows.append(row);
    }
    save_results(dir.file("big.txt"), rows);
  }
  app_context ctx;
  test::use_kind(ctx, 6, 1, 33, 1, 1, 16);
  combination_engine engine{7u};
  engine.main_results.clear(6);
  scripted_dialogs script;
  qt_dialogs boxes;
  Tf_showpic banner(boxes);
  const auto window = static_cast<std::uint32_t>(banner.winId());
  result_list_view view(ctx, engine, script);
  std::atomic<bool> done{false};
  std::mutex m;
  int viewable_samples = 0;
  int painted_samples = 0;
  std::atomic<int> samples{0};
  // The load goes on once the screen was read with the banner shown: a
  // loaded machine let the banner come and go before the reading thread
  // ran at all.
  view.show_wait_banner = [&](const std::string& t) {
    if (t.empty()) {
      banner.hide_window();
      return;
    }
    banner.show_text(t);
    const int before = samples;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(testing::hang_bound_ms);
    while (samples <= before + 1 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  std::thread sampler([&] {
    testing::screen_reader screen(session->display());
    while (!done.load()) {
      if (screen.viewable(window)) {
        const bool painted = painted_with_text(screen.read_window(window));
        const std::lock_guard<std::mutex> lock(m);
        ++viewable_samples;
        if (painted) ++painted_samples;
      }
      ++samples;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  script.expect_open_file(dir.file("big.txt"));
  const auto started = std::chrono::steady_clock::now();
  view.N2Click();
  const auto took = std::chrono::steady_clock::now() - started;
  done = true;
  sampler.join();
  EXPECT_EQ(engine.main_results.count(), 1'500'000);
  EXPECT_TRUE(script.all_answered());
  ASSERT_GT(viewable_samples, 0) << "the banner never came on screen ("
                                 << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms)";
  // Only the moment between mapping and drawing may show it blank.
  EXPECT_GT(painted_samples, 0);
  EXPECT_GE(painted_samples * 5, viewable_samples * 4) << painted_samples << " of " << viewable_samples;
}

}  // namespace
}  // namespace tesmira
