/*
 * Checks the text an exception gets in an error box, and what a timer does when its handler
 * throws. The first test calls error_box_text directly. The timer tests run the event loop for a
 * short while and read the timer's state and the scripted boxes afterwards. An expected error is
 * queued before the loop runs, and the fixture's destructor requires that it was answered.
 */
#include "platform/qt/guarded.h"

#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/conversion.h"
#include "platform/qt/desktop.h"
#include "platform/qt/form.h"
#include "platform/qt/scripted_dialogs.h"
#include "qt_test_app.h"

namespace tesmira {
namespace {

constexpr const char* lead = "程序发生意外错误，本次操作没有完成。";

TEST(error_box_text, the_program_s_own_chinese_errors_show_as_they_are_and_others_get_a_chinese_lead) {
  const std::runtime_error chinese("方案文件无法读取");
  EXPECT_EQ(error_box_text(chinese), "方案文件无法读取");
  EXPECT_EQ(error_box_text(conversion_error("x", "回溯期数")), "回溯期数：'x' 不是有效的整数值");

  const std::length_error vector_too_long("cannot create std::vector larger than max_size()");
  const std::out_of_range library_at("vector::_M_range_check: __n (which is 7) >= this->size() (which is 3)");
  const std::runtime_error english("settings_store: no key is open");
  // Holds a Chinese character and still expects the lead, so Chinese somewhere in a message is not
  // enough to show it bare.
  const std::out_of_range library_with_chinese_path("文件 /tmp/中 out of range");
  for (const std::exception* e : std::vector<const std::exception*>{&vector_too_long, &library_at, &english,
                                                                     &library_with_chinese_path}) {
    const std::string text = error_box_text(*e);
    EXPECT_EQ(text, std::string(lead) + "\n详细信息：" + e->what());
  }
  // rfind from position 0 can match only at the start, so a result of 0 means the text begins with
  // these words; what follows is left open.
  EXPECT_EQ(error_box_text(std::bad_alloc()).rfind("内存不足", 0), 0u);
}

// Scripted boxes that also tell what the timer was doing when one opened.
struct watching_dialogs : scripted_dialogs {
  std::function<void()> at_box;
  void box_error(const std::string& text) override {
    // Runs before the base class handles the box, so the hook sees the state at the moment of
    // opening.
    if (at_box) at_box();
    scripted_dialogs::box_error(text);
  }
};

struct tick_fixture : ::testing::Test, testing::with_qt_app {
  watching_dialogs boxes;
  form w{boxes};
  tick_fixture() { boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; }; }
  ~tick_fixture() override { EXPECT_TRUE(boxes.all_answered()); }
  // Runs the event loop for `ms` milliseconds.
  static void run_for(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
};

TEST_F(tick_fixture, a_tick_that_fails_stops_its_timer_before_its_one_box) {
  timer t(&w, 5);
  int ticks = 0;
  t.on_timer = [&] {
    ++ticks;
    throw std::length_error("cannot create std::vector larger than max_size()");
  };
  // Were the box shown first, every later tick would open another behind it.
  bool running_at_box = true;
  // The flag starts out true, so the check below also fails if no box opens.
  boxes.at_box = [&] { running_at_box = t.enabled(); };
  boxes.expect_error(std::string(lead) + "\n详细信息：cannot create std::vector larger than max_size()");
  t.set_enabled(true);
  // At 5 ms a tick, 100 ms leaves room for about twenty, so a count of one shows the timer
  // stopped.
  run_for(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(t.enabled());
  EXPECT_FALSE(running_at_box);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(tick_fixture, a_tick_that_works_goes_on_and_shows_nothing) {
  timer t(&w, 5);
  int ticks = 0;
  t.on_timer = [&] { ++ticks; };
  t.set_enabled(true);
  run_for(60);
  EXPECT_GT(ticks, 1);
  EXPECT_TRUE(t.enabled());
  EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
}  // namespace tesmira
