/*
 * Checks the link between a map controller and two plain Qt scroll bars. Syncing copies the
 * controller's ranges and places to the bars silently; afterwards a moved bar writes its value to
 * the controller and calls the redraw. Wheel turns and steps take the same route by moving the
 * vertical bar. A second fixture makes the redraw throw, to show who reports the failure: the
 * caller of a step or wheel turn, or a message box when the bar itself was moved.
 */
#include "charts/qt/map_bars.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <QScrollBar>

#include "platform/qt/form.h"
#include "platform/qt/scripted_dialogs.h"
#include "platform_qt/qt_test_app.h"

namespace tesmira {
namespace {

struct map_bars_fixture : ::testing::Test, testing::with_qt_app {
  map_bars_fixture() {
    map.set_layout(2054, 2, 38);
    map.set_widths(1500, 900);
    map.first_record();
    bars.sync();
  }
  map_controller map;
  QScrollBar vertical{Qt::Vertical};
  QScrollBar horizontal{Qt::Horizontal};
  int redraws = 0;
  // Declared last because it is built from the map and both bars: they exist before it and outlive
  // it.
  map_bars bars{map, vertical, horizontal, [this] { ++redraws; }};
};

TEST_F(map_bars_fixture, sync_shows_the_controller_without_redrawing) {
  EXPECT_EQ(vertical.minimum(), 1);
  EXPECT_EQ(vertical.maximum(), 2054);
  // 38 rows hold 37 draws and the pick row, so the last window starts at 2054 - 38 + 2 = 2018.
  EXPECT_EQ(vertical.value(), 2018);
  EXPECT_EQ(vertical.pageStep(), 10);
  // The content is 1500 wide in a view of 900, with 30 pixels to spare: 1500 - 900 + 30 = 630.
  EXPECT_EQ(horizontal.maximum(), 630);
  EXPECT_EQ(horizontal.singleStep(), 10);
  EXPECT_EQ(horizontal.pageStep(), 50);
  EXPECT_EQ(redraws, 0);
}

TEST_F(map_bars_fixture, a_moved_bar_moves_the_map_and_redraws_once) {
  vertical.setValue(1000);
  EXPECT_EQ(map.first_record(), 1000);
  EXPECT_EQ(redraws, 1);
  horizontal.setValue(120);
  EXPECT_EQ(map.scroll_x(), 120);
  EXPECT_EQ(redraws, 2);
}

TEST_F(map_bars_fixture, wheel_and_steps_go_through_the_bar_and_stop_at_its_end) {
  EXPECT_TRUE(bars.wheel(-120));
  EXPECT_EQ(map.first_record(), 2019);
  EXPECT_EQ(vertical.value(), 2019);
  EXPECT_EQ(redraws, 1);
  vertical.setValue(2054);
  // Moving the bar to its end redrew once, so the count starts again before the refused step.
  redraws = 0;
  EXPECT_FALSE(bars.step(1));
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(bars.wheel(0));
  EXPECT_TRUE(bars.step(-1));
  EXPECT_EQ(map.first_record(), 2053);
}

// The bars on a form whose boxes are scripted, with a redraw that fails.
struct failing_map_bars : ::testing::Test, testing::with_qt_app {
  failing_map_bars() {
    boxes.on_failure = [](const std::string& why) { ADD_FAILURE() << why; };
    map.set_layout(2054, 2, 38);
    map.set_widths(1500, 900);
    map.first_record();
    bars.sync();
  }
  ~failing_map_bars() override { EXPECT_TRUE(boxes.all_answered()); }
  scripted_dialogs boxes;
  form w{boxes};
  map_controller map;
  // The bars are members and also children of the form. Declared after it, they are destroyed
  // first and leave its child list; in the other order the form would delete them itself.
  QScrollBar vertical{Qt::Vertical, &w};
  QScrollBar horizontal{Qt::Horizontal, &w};
  map_bars bars{map, vertical, horizontal, [] { throw std::runtime_error("重画失败"); }};
};

TEST_F(failing_map_bars, a_step_that_fails_to_redraw_raises_to_its_caller_without_a_box) {
  // The caller (a timer's tick, the wheel's handler) is the one guard that
  // reports it; a box here would leave the timer running on.
  EXPECT_THROW(bars.step(-1), std::runtime_error);
  EXPECT_THROW(bars.wheel(-120), std::runtime_error);
  EXPECT_TRUE(boxes.shown().empty());
  // One step back and one wheel notch forward cancel out, so the start value 2018 is expected
  // again.
  EXPECT_EQ(map.first_record(), 2018) << "the map stands where the bar does";
  EXPECT_EQ(vertical.value(), 2018);
}

TEST_F(failing_map_bars, a_move_of_the_bar_itself_shows_its_failure_once) {
  // One box is expected for each bar moved below. They are queued first, since an unexpected box
  // fails the test.
  boxes.expect_error("重画失败").expect_error("重画失败");
  vertical.setValue(1000);
  horizontal.setValue(120);
  EXPECT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(map.first_record(), 1000);
}

}  // namespace
}  // namespace tesmira
